# The web build (configured with emcmake, see README): the game compiled to
# WebAssembly with its display module linked in (runtime/web), for a page.
# The desktop's tests, benchmarks, packages and its native modules are not
# part of it.

# nlohmann-json is a header-only library of the system, whose folder holds
# the system's C headers too: only its own headers are copied where the web
# compiler looks, so that nothing else of the system's is ever included.
find_path(VYN_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${VYN_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
set(nlohmann_json_DIR ${CMAKE_SOURCE_DIR}/cmake/web CACHE PATH "" FORCE)
set(VYN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include CACHE INTERNAL "")

# C++ exceptions are part of the program (a bad file is reported by one).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
