# The shell tests' tally. Sourced, not run.
#
#   check DESCRIPTION COMMAND...   runs the command: a pass when it succeeds,
#                                  else "FAIL: DESCRIPTION" and a failure
#   finish                         prints "N passed, N failed"; returns 1
#                                  if anything failed
failures=0
passes=0
check() {
  local what=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
