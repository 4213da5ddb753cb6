# Writes the page with its script inside it, in place of <script src="shell.js">, and
# the sizes of the files the script fetches (SIZED, under SITE) in place of
# @TS_FETCHED_SIZES@, for its loading indicator.
#   cmake -DPAGE=index.html -DSCRIPT=shell.js -DSITE=dir -DSIZED="a|b" -DOUT=out.html -P this
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
string(REPLACE "|" ";" sized "${SIZED}")
set(sizes "")
foreach(f IN LISTS sized)
  file(SIZE "${SITE}/${f}" n)
  string(APPEND sizes "'${f}': ${n}, ")
endforeach()
string(REPLACE "@TS_FETCHED_SIZES@" "{${sizes}}" script "${script}")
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
