# Bakes the atlases and builds the line-break and shader-text tools in a host build beside
# the web build (the tools need FreeType, libpng and ICU, which the browser build has not).
#   cmake -DSOURCE=dir -DHOST=dir -P this
if(NOT EXISTS "${HOST}/build.ninja")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${HOST}" -G Ninja
            -DCMAKE_BUILD_TYPE=Release -DTS_BUILD_TESTS=OFF -DTS_BUILD_BENCH=OFF
    RESULT_VARIABLE result)
  if(result)
    message(FATAL_ERROR "web: cannot configure the host build for the atlases in ${HOST}")
  endif()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${HOST}" --target ts_assets ts_break_tool ts_shader_text
                RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "web: baking the atlases in ${HOST} failed")
endif()
