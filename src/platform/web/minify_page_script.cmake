# Writes the page's script SOURCE to OUTPUT without its comments and
# spaces (cmake -P), by emscripten's own JavaScript minifier (OPTIMIZER,
# run by NODE), as the link writes the module's loader: every visitor
# downloads the page's scripts, and no browser reads their comments. A
# first line that is a hint to the browser ("//# ...") stays.
execute_process(COMMAND ${NODE} ${OPTIMIZER} ${SOURCE} minifyWhitespace
                OUTPUT_VARIABLE minified RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${SOURCE}: the minifier failed (${failed})")
endif()
file(STRINGS ${SOURCE} first LIMIT_COUNT 1)
if(first MATCHES "^//# ")
  set(minified "${first}\n${minified}")
endif()
file(WRITE ${OUTPUT} "${minified}")
