# Writes the service worker (cmake -P): TEMPLATE with its version, the list
# of files it keeps from its install (FILES, names under SITE joined by
# commas, "./" for the page's directory), those it keeps once first asked
# for (LATER, the same way, each written with its SHA-256; may be empty) and
# a digest of the contents of both, to OUTPUT. Run at build time, after the files it digests are made.
cmake_policy(SET CMP0054 NEW)  # "LATER" below is a word, not a variable
set(digested)
foreach(list FILES LATER)
  string(REPLACE "," ";" names "${${list}}")
  set(quoted)
  foreach(name IN LISTS names)
    if(NOT name STREQUAL "./")
      file(SHA256 ${SITE}/${name} sum)
      string(APPEND digested "${name} ${sum}\n")
    endif()
    if(list STREQUAL "LATER")
      list(APPEND quoted "['${name}', '${sum}']")
    else()
      list(APPEND quoted "'${name}'")
    endif()
  endforeach()
  list(JOIN quoted ", " ZELVORA_WEB_${list})
endforeach()
string(SHA256 digest "${digested}")
string(SUBSTRING ${digest} 0 16 ZELVORA_WEB_DIGEST)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
