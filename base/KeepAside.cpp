/*
 * Moves a file out of the way under a new name beside it, trying numbered suffixes until one is
 * free, and returns the name it ended up with.
 */
#include "base/KeepAside.h"

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/InputFile.h"
#include "base/RenameNoReplace.h"

namespace base {

std::filesystem::path keepAside(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        auto aside = path;
        // For a.json the tries are a.json.unreadable, then a.json.unreadable-2,
        // a.json.unreadable-3 and so on; only EEXIST moves on to the next.
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        const int error = renameNoReplace(path, aside);
        if (error == 0) return aside;
        if (error == EEXIST) continue;
        throw std::runtime_error(wholePath(path.string()) + ": cannot be kept aside as " + wholePath(aside.string()) +
                                 ": " + std::system_category().message(error));
    }
}

}  // namespace base
