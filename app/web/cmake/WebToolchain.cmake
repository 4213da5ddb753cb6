# Debian's Emscripten, plus what it needs on this system: node must find the JS
# optimiser's modules when a program is linked.
set(TS_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Emscripten installation")
include(${TS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Size first: a phone downloads every byte. The link step must optimise too, since that is
# where Emscripten shrinks the wasm and minifies its JavaScript; link-time optimisation
# drops what the game never calls across libraries.
# Not the _INIT variables: CMake appends its own "-Os" to those, which would win.
set(CMAKE_C_FLAGS_MINSIZEREL "-Oz -flto -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -flto -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Oz -flto")

set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
