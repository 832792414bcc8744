// Moving a file to a name only if nothing has that name yet.
#pragma once

#include <filesystem>

namespace base {

// Renames from to to unless something is at to (a file, a folder, a link,
// even one leading nowhere), which is never replaced: 0, or the errno of the
// failure (EEXIST when the name is taken). Where the file system can refuse
// by itself the check and the move are one step; otherwise a file moves by a
// hard link, which refuses too, and only what cannot be linked (a folder)
// is looked for first and then renamed.
[[nodiscard]] int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace base
