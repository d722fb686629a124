# The processes a script has started, and the signals it sends them when it
# ends. Sourced, not run.
#
# Process ids are reused: where pid_max is 32768, a full test run goes round
# it more than once, so an id noted a minute ago may now name another test's
# X server or window manager. A noted id is therefore signalled only while it
# still names the process that was noted, the one with the same start time.
#
#   own PID [SIGNAL]   notes a process, to get SIGNAL (TERM) at the end
#   still_own PID      true while PID names the noted process
#   end_own            signals every noted process that still runs

declare -A own_since=() own_signal=()

# started_at PID: the process's start time, in clock ticks since boot.
started_at() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  # The command name may hold blanks; the fields after it start at the
  # third, so the start time (the 22nd) is the 20th of them.
  stat=${stat##*) }
  set -- $stat
  echo "${20}"
}

own() {
  own_since[$1]=$(started_at "$1") || return 0
  own_signal[$1]=${2:-TERM}
}

still_own() {
  [ -n "${own_since[$1]:-}" ] &&
    [ "$(started_at "$1" 2>/dev/null)" = "${own_since[$1]}" ]
}

end_own() {
  local pid
  for pid in "${!own_since[@]}"; do
    still_own "$pid" && kill "-${own_signal[$pid]}" "$pid" 2>/dev/null
  done
  return 0
}
