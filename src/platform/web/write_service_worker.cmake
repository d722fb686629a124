# Writes the service worker (cmake -P): TEMPLATE with its version, the list
# of files it keeps (FILES, names under SITE joined by commas, "./" for the
# page's directory) and a digest of their contents, to OUTPUT. Run at build
# time, after the files it digests are made.
string(REPLACE "," ";" FILES "${FILES}")
set(digested)
set(quoted)
foreach(name IN LISTS FILES)
  list(APPEND quoted "'${name}'")
  if(NOT name STREQUAL "./")
    file(SHA256 ${SITE}/${name} sum)
    string(APPEND digested "${name} ${sum}\n")
  endif()
endforeach()
string(SHA256 digest "${digested}")
string(SUBSTRING ${digest} 0 16 ZELVORA_WEB_DIGEST)
list(JOIN quoted ", " ZELVORA_WEB_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
