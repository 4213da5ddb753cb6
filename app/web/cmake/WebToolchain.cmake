# Debian's Emscripten, plus the two things it needs on this system: node must find the
# JS optimiser's modules when a program is linked, and packages must come from the
# host (nlohmann-json is header-only) although the toolchain only searches its sysroot.
set(TS_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Emscripten installation")
include(${TS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Size first: a phone downloads every byte. The link step must optimise too, since that is
# where Emscripten shrinks the wasm and minifies its JavaScript; link-time optimisation
# drops what the game never calls across libraries.
set(CMAKE_C_FLAGS_MINSIZEREL_INIT "-Oz -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Oz -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Oz -flto")

set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The package shim beside this file exposes only the nlohmann headers, not all of
# /usr/include, so the host's libc headers never shadow the sysroot's.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE PATH "nlohmann-json for the web build")
