#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace frontend {

// The player's own level files as the title changes them: a free name for
// a new level, a rename that never replaces a file, a removal that takes
// the level's recovery file with it. Every failure is a std::runtime_error
// whose message is one line for the title, naming the file whole.
class LevelFiles {
public:
    // The longest name a level may be given, in characters.
    static constexpr std::size_t longestName = 60;
    static constexpr const char* newLevelName = "My level";

    // Why a level cannot be named `name` (as typed, without ".json"): empty,
    // a '/', a leading '.', a control character, or longer than
    // longestName; nullopt when it can.
    [[nodiscard]] static std::optional<std::string> nameProblem(const std::string& name);

    // The file of a level named `name` in `folder`.
    [[nodiscard]] static std::filesystem::path fileOf(const std::filesystem::path& folder, const std::string& name);
    // The recovery file kept beside a level file.
    [[nodiscard]] static std::filesystem::path recoveryOf(const std::filesystem::path& file);

    // "My level.json" in folder, else "My level 2.json", "My level 3.json",
    // …: the first that nothing has (a file, a folder or a link, even one
    // leading nowhere). The folder is made if it is missing.
    [[nodiscard]] static std::filesystem::path freeNewLevel(const std::filesystem::path& folder);

    // Gives the level file the name `name` in its folder and returns its new
    // path; its recovery file, if any, follows it. Refuses a name of
    // nameProblem, and one another level has (or its recovery file): the
    // rename is exclusive, so that a file that appears meanwhile stays too.
    // The name it already has leaves it as it is.
    static std::filesystem::path rename(const std::filesystem::path& file, const std::string& name);

    // Removes the level file and its recovery file, if any.
    static void remove(const std::filesystem::path& file);
};

}  // namespace frontend
