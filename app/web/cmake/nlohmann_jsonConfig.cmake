# nlohmann-json for the web build: the host's header-only library, seen through a folder
# that holds nothing else.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_ts_json_root ${CMAKE_BINARY_DIR}/web-json-include)
  if(NOT EXISTS ${_ts_json_root}/nlohmann)
    file(MAKE_DIRECTORY ${_ts_json_root})
    file(CREATE_LINK /usr/include/nlohmann ${_ts_json_root}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_ts_json_root})
endif()
set(nlohmann_json_FOUND TRUE)
