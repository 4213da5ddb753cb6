# Writes the service worker: the site's files, and a version that changes with their
# contents. cmake -DSITE=dir -DFILES="a|b|c" -DTEMPLATE=sw.js.in -DOUT=sw.js -P this
string(REPLACE "|" ";" files "${FILES}")
set(digest "")
set(list "'./'")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND digest "${f} ${h}\n")
  string(APPEND list ", '${f}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 TS_SITE_VERSION)
set(TS_SITE_FILES "${list}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
