# Writes the service worker: the site's files with their SHA-256, and a version that
# changes with their contents. FILES are kept at install; ON_USE ones (the other
# language's texts, icons only an installed app shows) when the page has fetched them.
# The page itself, index.html, is kept as './'.
# cmake -DSITE=dir -DFILES="a|b" -DON_USE="c|d" -DTEMPLATE=sw.js.in -DOUT=sw.js -P this
cmake_policy(SET CMP0057 NEW)
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" on_use "${ON_USE}")
set(digest "")
set(list "")
foreach(f IN LISTS files on_use)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND digest "${f} ${h}\n")
  set(name "${f}")
  if(f STREQUAL "index.html")
    set(name "./")
  endif()
  if(f IN_LIST on_use)
    set(always false)
  else()
    set(always true)
  endif()
  string(APPEND list "\n  ['${name}', '${h}', ${always}],")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 TS_SITE_VERSION)
set(TS_SITE_FILES "${list}\n")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
