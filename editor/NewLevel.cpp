#include "editor/NewLevel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/FileWriter.h"
#include "base/InputFile.h"
#include "editor/RecoveryFile.h"
#include "world/MapFile.h"

namespace editor {

std::string newLevelText() {
    // The start cell is (0, -1); row 0 and below lie under the ground line.
    const game::MapFile::Entries steps = {{3, -1}, {4, -1}, {4, -2}, {5, -1}, {5, -2}, {5, -3}};
    const game::MapFile::Entries ledge = {{-7, -3}, {-6, -3}, {-5, -3}, {-4, -3}};
    game::MapFile::Entries blocks = steps;
    blocks.insert(blocks.end(), ledge.begin(), ledge.end());
    const game::MapFile::Entries shards = {{2, -1}, {-2, -2}, {5, -5}, {-6, -4}};
    return game::MapFile::format(blocks, shards);
}

bool claimName(const std::string& path) {
    // Creating the file new is the check and the claim in one step, so
    // nothing that appears there meanwhile is replaced, and a link is never
    // followed.
    const int claimed = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (claimed < 0) {
        const int error = errno;
        if (error == EEXIST) return false;
        throw std::runtime_error(path + ": cannot be created: " + std::strerror(error));
    }
    ::close(claimed);
    return true;
}

bool nameTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path firstFreeName(const std::filesystem::path& folder, const std::string& name,
                                    const std::function<bool(const std::filesystem::path&)>& take) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("Cannot make the folder " + base::wholePath(folder.string()) + ": " + error.message());
    }
    for (int number = 1;; ++number) {
        auto file = folder / (name + (number == 1 ? "" : " " + std::to_string(number)) + ".json");
        if (take(file)) return file;
    }
}

std::string claimFreeName(const std::filesystem::path& folder, const std::string& name) {
    return firstFreeName(folder, name,
                         [](const std::filesystem::path& file) {
                             return !nameTaken(RecoveryFile::pathFor(file.string())) && claimName(file.string());
                         })
        .string();
}

void createNewLevel(const std::string& path) {
    if (!claimName(path)) throw std::runtime_error(path + " exists; --new never overwrites a level");
    // The claimed empty file is then replaced whole, crash-safe, as every save is.
    try {
        base::writeWholeFile(path, newLevelText());
    } catch (...) {
        std::remove(path.c_str());
        throw;
    }
}

}  // namespace editor
