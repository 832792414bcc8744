/*
 * Holds the version checks shared by the loaders. A module's reported interface version is
 * compared with RT_INTERFACE_VERSION, and a driver table's version with RTH_API_VERSION. A refusal
 * comes back as a message and a rejected table as null. Accepted modules receive loaderCallbacks,
 * whose log function writes each line to standard error.
 */
#include "display/ModuleChecks.h"

#include <cstdio>

namespace gfx {

namespace {

void logFromModule(const char* message) { std::fprintf(stderr, "%s\n", message); }

}  // namespace

const rt_loader_callbacks loaderCallbacks{1, &logFromModule};

std::string interfaceRefusal(const std::string& module, decltype(&rt_interface_version__0) version) {
    const std::string needs = ", this program needs " + std::to_string(RT_INTERFACE_VERSION);
    // A module exporting no version function is refused with the version it would need.
    if (version == nullptr) return module + " has no interface version" + needs;
    const int built = version();
    // An empty string means accepted; any mismatch names both versions.
    if (built == RT_INTERFACE_VERSION) return "";
    return module + " has interface version " + std::to_string(built) + needs;
}

const rth_api* acceptedDriver(rth_get_api_fn get) {
    if (get == nullptr) return nullptr;
    const rth_api* api = get();
    // A null table or one of another version both give null, which the loaders return as no
    // headless driver.
    return api != nullptr && api->version == RTH_API_VERSION ? api : nullptr;
}

void* reportedIfMissing(void* address, const std::string& symbol) {
    // The null address is still returned; the caller decides what a missing primitive means.
    if (address == nullptr) std::fprintf(stderr, "Could not find primitive %s.\n", symbol.c_str());
    return address;
}

}  // namespace gfx
