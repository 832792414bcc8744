#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace editor {

// A small level to start editing from: the start cell free on the ground
// line, which is the floor under it however far the player runs; steps and
// a ledge of blocks; the four shards a win needs, one on the ground and
// three up where a jump or the blocks lead.
[[nodiscard]] std::string newLevelText();

// Writes newLevelText to path, a name nothing has yet: anything there (a
// file, a folder, a link, even one leading nowhere) is left as it is and
// the write refused. Throws std::runtime_error naming the path.
void createNewLevel(const std::string& path);

// Creates an empty file at path if nothing is there (not even a link
// leading nowhere); false if something is. Throws std::runtime_error
// naming the path when it cannot be created for another reason.
bool claimName(const std::string& path);

// Whether anything is at path: a file, a folder, a link (even one leading
// nowhere).
[[nodiscard]] bool nameTaken(const std::filesystem::path& path);

// The first of "<name>.json", "<name> 2.json", "<name> 3.json", … in folder
// that `take` takes (and claims, if it will). The folder is made if it is
// missing; throws std::runtime_error naming it when it cannot be.
[[nodiscard]] std::filesystem::path firstFreeName(const std::filesystem::path& folder, const std::string& name,
                                                  const std::function<bool(const std::filesystem::path&)>& take);

// Claims the first free name of a level in folder, as firstFreeName counts
// them, whose recovery file is free too (a new level never takes up edits
// kept for another), and returns its path; throws as claimName does.
[[nodiscard]] std::string claimFreeName(const std::filesystem::path& folder, const std::string& name);

}  // namespace editor
