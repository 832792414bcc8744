// The loader of a build whose module is linked into the program (the web
// build): the module "gfxrt" is the table of gfxrt_linked.h, looked up by the
// same names and checked for the same interface version as a module loaded
// by name (see Loader.h). No other module exists.
#include <cstring>
#include <stdexcept>
#include <string>

#include "display/Loader.h"
#include "display/ModuleChecks.h"
#include "runtime/contract/gfxrt.h"
#include "runtime/contract/gfxrt_linked.h"

namespace gfx {

namespace {

constexpr const char* linkedModule = "gfxrt";

rt_linked_function find(const char* symbol) {
    for (const rt_linked_symbol* entry = rt_linked_symbols; entry->name != nullptr; ++entry) {
        if (std::strcmp(entry->name, symbol) == 0) return entry->address;
    }
    return nullptr;
}

// Why the linked module cannot be used: empty when it was built for this
// program's interface version.
std::string refusal() {
    auto version = reinterpret_cast<decltype(&rt_interface_version__0)>(
        find(Loader::symbolName("rt_interface_version", 0).c_str()));
    return interfaceRefusal("the linked display module", version);
}

// The table, once checked; nullptr for any other module's name.
void* openModule(const std::string& module) {
    if (module != linkedModule) return nullptr;
    static const std::string refused = [] {
        std::string why = refusal();
        if (why.empty()) {
            if (auto setLoader = reinterpret_cast<decltype(&rt_set_loader__1)>(
                    find(Loader::symbolName("rt_set_loader", 1).c_str()))) {
                setLoader(&loaderCallbacks);
            }
        }
        return why;
    }();
    if (!refused.empty()) throw std::runtime_error(refused);
    return const_cast<rt_linked_symbol*>(rt_linked_symbols);
}

const rth_api* driverIn() { return acceptedDriver(reinterpret_cast<rth_get_api_fn>(find("rth_get_api"))); }

}  // namespace

void* Loader::module(const std::string& module) { return openModule(module); }

const rth_api* Loader::headlessDriver(const std::string& module) {
    return openModule(module) != nullptr ? driverIn() : nullptr;
}

const rth_api* Loader::headlessDriverOf(void* openedModule) {
    return openedModule == rt_linked_symbols ? headlessDriver(linkedModule) : nullptr;
}

void* Loader::load(const std::string& module, const std::string& name, int argCount) {
    if (openModule(module) == nullptr) throw std::runtime_error("Could not load module " + module + "@" + name);
    const std::string symbol = symbolName(name, argCount);
    return reportedIfMissing(reinterpret_cast<void*>(find(symbol.c_str())), symbol);
}

}  // namespace gfx
