# Writes the page's script SOURCE to OUTPUT without its comments and
# spaces (cmake -P), by emscripten's own JavaScript minifier (OPTIMIZER,
# run by NODE), as the link writes the module's loader: every visitor
# downloads the page's scripts, and no browser reads their comments. A
# first line that is a hint to the browser ("//# ...") stays. SOURCE may
# name several scripts, joined by commas: they go into OUTPUT in turn.
string(REPLACE "," ";" sources "${SOURCE}")
set(written)
foreach(source IN LISTS sources)
  execute_process(COMMAND ${NODE} ${OPTIMIZER} ${source} minifyWhitespace
                  OUTPUT_VARIABLE minified RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${source}: the minifier failed (${failed})")
  endif()
  file(STRINGS ${source} first LIMIT_COUNT 1)
  if(first MATCHES "^//# ")
    set(minified "${first}\n${minified}")
  endif()
  string(APPEND written "${minified}")
endforeach()
file(WRITE ${OUTPUT} "${written}")
