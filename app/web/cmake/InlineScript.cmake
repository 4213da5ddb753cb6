# Writes the page with its script inside it, in place of <script src="shell.js">, the
# sizes of the files the script fetches (SIZED, under SITE) in place of
# @TS_FETCHED_SIZES@, for its loading indicator, and the characters of each string table
# (the file GLYPHS, from glyph_text.py) in place of @TS_GLYPH_TEXT@; the number of strips
# the picture atlas comes in (STRIPS) in place of @TS_PICTURE_STRIPS@, and in the page a
# preload of each in place of @TS_PICTURE_PRELOADS@; the UI program's shaders (the file
# SHADERS, from ts_shader_text) in place of @TS_UI_SHADERS@, and the picture atlas's size
# (the first line of SITE/assets/pictures.csv) in place of @TS_PICTURE_ATLAS@.
#   cmake -DPAGE=index.html -DSCRIPT=shell.js -DSITE=dir -DSIZED="a|b" -DGLYPHS=file
#         -DSTRIPS=n -DSHADERS=file -DOUT=out.html -P this
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
string(REPLACE "|" ";" sized "${SIZED}")
set(sizes "")
foreach(f IN LISTS sized)
  file(SIZE "${SITE}/${f}" n)
  string(APPEND sizes "'${f}': ${n}, ")
endforeach()
string(REPLACE "@TS_FETCHED_SIZES@" "{${sizes}}" script "${script}")
file(READ "${GLYPHS}" glyphs)
string(REPLACE "@TS_GLYPH_TEXT@" "${glyphs}" script "${script}")
string(REPLACE "@TS_PICTURE_STRIPS@" "${STRIPS}" script "${script}")
file(READ "${SHADERS}" shaders)
string(REPLACE "@TS_UI_SHADERS@" "${shaders}" script "${script}")
file(STRINGS "${SITE}/assets/pictures.csv" atlas LIMIT_COUNT 1)
if(NOT atlas MATCHES "^atlas,([0-9]+),([0-9]+)$")
  message(FATAL_ERROR "${SITE}/assets/pictures.csv: its first line is not atlas,WIDTH,HEIGHT")
endif()
string(REPLACE "@TS_PICTURE_ATLAS@" "[${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}]" script "${script}")
set(preloads "")
math(EXPR last "${STRIPS} - 1")
foreach(i RANGE 0 ${last})
  if(i GREATER 0)
    string(APPEND preloads "\n")
  endif()
  string(APPEND preloads "<link rel=\"preload\" href=\"assets/pictures-${i}.webp\" as=\"fetch\" crossorigin>")
endforeach()
string(REPLACE "@TS_PICTURE_PRELOADS@" "${preloads}" page "${page}")
set(tag "<script src=\"shell.js\"></script>")
string(FIND "${page}" "${tag}" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE}: no ${tag} to replace")
endif()
string(SUBSTRING "${page}" 0 ${at} before)
string(LENGTH "${tag}" taglen)
math(EXPR rest "${at} + ${taglen}")
string(SUBSTRING "${page}" ${rest} -1 after)
# The note that follows the tag in the page is about the tag only.
string(REGEX REPLACE "^<!--[^>]*-->" "" after "${after}")
file(WRITE "${OUT}" "${before}<script>\n${script}</script>${after}")
