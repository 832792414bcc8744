/*
 * Finds the running program's file, from VYN_PROGRAM_FILE when defined or else the /proc/self/exe
 * link, and gets or sets the working folder.
 */
#include "display/Sys.h"

namespace gfx {

std::filesystem::path Sys::executablePath() {
#ifdef VYN_PROGRAM_FILE
    return VYN_PROGRAM_FILE;
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

void Sys::setCwd(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }

std::filesystem::path Sys::getCwd() { return std::filesystem::current_path(); }

}  // namespace gfx
