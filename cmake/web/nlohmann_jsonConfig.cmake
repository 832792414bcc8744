# nlohmann-json for the web build: its headers copied by cmake/VynWeb.cmake.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VYN_WEB_INCLUDE})
endif()
set(nlohmann_json_FOUND TRUE)
