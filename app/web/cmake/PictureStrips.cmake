# Cuts the picture atlas into COUNT strips of rows, each a lossless WebP of its own
# (OUT_DIR/pictures-N.webp, N from 0, top first): the page decodes them side by side, where
# one image of the whole atlas decodes on one thread. The atlas's size is the first line of
# its index.
#   cmake -DCWEBP=cwebp -DPNG=pictures.png -DCSV=pictures.csv -DCOUNT=4 -DOUT_DIR=dir -P this
file(STRINGS "${CSV}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^atlas,([0-9]+),([0-9]+)$")
  message(FATAL_ERROR "${CSV}: line 1: expected atlas,WIDTH,HEIGHT, got '${first}'")
endif()
set(width ${CMAKE_MATCH_1})
set(height ${CMAKE_MATCH_2})
math(EXPR rows "(${height} + ${COUNT} - 1) / ${COUNT}")
math(EXPR last "${COUNT} - 1")
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(i RANGE 0 ${last})
  math(EXPR y "${i} * ${rows}")
  math(EXPR h "${height} - ${y}")
  if(h GREATER rows)
    set(h ${rows})
  endif()
  if(h LESS 1)
    message(FATAL_ERROR "${CSV}: an atlas of ${height} rows cannot be cut into ${COUNT} strips")
  endif()
  execute_process(COMMAND "${CWEBP}" -quiet -lossless -exact -z 9 -crop 0 ${y} ${width} ${h}
                          "${PNG}" -o "${OUT_DIR}/pictures-${i}.webp"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${PNG}: cwebp could not write strip ${i}")
  endif()
endforeach()
