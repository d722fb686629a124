#!/usr/bin/env bash
# The report of a processor fault, with the real program on a headless X
# server: the copy of the program that shows "Application Error" over the
# frozen dialog, one report per run (a fault while a report shows, in the
# program or in its copy, ends the run with exit code 1 and no further box),
# the copy ending with the program, the report's text on standard error
# when the copy cannot start, and a fresh start that only claims to be a
# copy getting the normal dialog.
#
#   fault_report_test.sh PROGRAM TEST_HOOKS_PROGRAM
#
# The test-hooks build raises the fault that ZELVORA_TEST_FAULT names on
# "Go".
set -uo pipefail

program=$1
hooks_program=$2
. "$(dirname "$0")/real_window_lib.sh"
need_program "$hooks_program" "cmake --build --preset linux-testhooks"
need python3
need readelf
start_x_session

report_text="Приозошла ошибка. Убедитесь, что код введён и состоит из десяти цифр."

# fault: starts the test-hooks program and has it fault on "Go"; sets app,
# dialog, box and copy (the process showing the box), or fails the check.
fault() {  # fault DESCRIPTION [SIGNAL_NAME]
  start ZELVORA_TEST_FAULT="${2:-segv}" "$hooks_program"
  xdotool key Return
  box=
  copy=
  report_box "$1" || return 1
  copy=$(xdotool getwindowpid "$box")
  # Not the test's child, and it may outlive the program: killed at the end
  # if it is still there.
  [ -n "$copy" ] && own "$copy" KILL
  check "$1: the report comes from a copy of the program" \
    eval '[ -n "$copy" ] && [ "$copy" != "$app" ]'
}

# ends_with_one DESCRIPTION: the run is over with exit code 1 and has left
# no report on the screen.
ends_with_one() {
  wait_exit "$app"
  check "$1: exit code 1" [ $? -eq 1 ]
  check "$1: no report left on the screen" \
    wait_until no_window "Application Error"
  if [ -n "${copy:-}" ]; then
    check "$1: the copy has ended" wait_until gone "$copy"
  fi
}

# --- faults during the dialog ------------------------------------------------
for fault_name in segv fpe; do
  if fault "$fault_name fault" "$fault_name"; then
    check "$fault_name fault: the dialog stays on the screen behind the report" \
      eval '[ -n "$(visible_window Zelvora)" ]'
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
  fi
  ends_with_one "$fault_name fault, report closed"
  check "$fault_name fault: nothing on standard error" [ ! -s "$work/stderr" ]
done

# --- one report per run ------------------------------------------------------
# A fault while the program shows its own report (a code it cannot read).
start "$program"
type_unreadable_code
copy=
report_box "fault during the report" && kill -SEGV "$app"
ends_with_one "fault during the report"

# A fault in the program while its copy shows the report.
fault "fault while the copy reports" && kill -SEGV "$app"
ends_with_one "fault while the copy reports"

# A fault in the copy while it shows the report.
fault "fault in the copy" && kill -SEGV "$copy"
ends_with_one "fault in the copy"

# The report destroyed by another client counts as closed.
fault "report destroyed" && xdotool windowclose "$box"
ends_with_one "report destroyed"

# The program ends (SIGTERM) while its copy shows the report: the copy and
# its box go with it.
if fault "program ended during the report"; then
  kill -TERM "$app"
  check "program ended during the report: the copy has ended" \
    wait_until gone "$copy"
  check "program ended during the report: no report left on the screen" \
    wait_until no_window "Application Error"
fi
wait "$app" 2>/dev/null

# --- the copy cannot start ----------------------------------------------------
# Started through the dynamic loader, the program's own executable is the
# loader, which cannot run the copy; without /proc there is nothing to run.
copy_cannot_start() {  # copy_cannot_start DESCRIPTION COMMAND...
  local what=$1
  shift
  start ZELVORA_TEST_FAULT=segv "$@"
  xdotool key Return
  wait_exit "$app"
  check "$what: exit code 1" [ $? -eq 1 ]
  check "$what: the report's text on standard error" \
    grep -qx "zelvora: $report_text" "$work/stderr"
  check "$what: no report on the screen" no_window "Application Error"
}
loader=$(readelf -l "$hooks_program" |
  sed -n 's/.*Requesting program interpreter: \(.*\)]/\1/p')
copy_cannot_start "started through the loader" "$loader" "$hooks_program"
if unshare --mount true 2>/dev/null; then
  copy_cannot_start "no /proc" unshare --mount --propagation private \
    sh -c 'mount -t tmpfs none /proc && exec "$0"' "$hooks_program"
elif [ "${CI:-}" = true ]; then
  check "no /proc: unshare --mount works here" false
else
  echo "SKIP: no /proc (unshare --mount is refused here)"
fi

# --- the report mode is not reachable from outside ---------------------------
# normal_dialog DESCRIPTION COMMAND...: the program, however started, shows
# its dialog and no report, and Esc ends it with exit code 0.
normal_dialog() {
  local what=$1
  shift
  start "$@"
  check "$what: no report" no_window "Application Error"
  xdotool key Escape
  wait_exit "$app"
  check "$what: the normal dialog, ended with exit code 0" [ $? -eq 0 ]
}
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# The variables alone, naming this shell (the program's parent) and a
# window, or a descriptor the program inherits.
normal_dialog "variables naming the parent" \
  ZELVORA_FAULT_REPORT=$$ ZELVORA_FAULT_OWNER=$((root)) "$program"
normal_dialog "a variable naming standard input" \
  ZELVORA_FAULT_REPORT=0 "$program"
# A socket from the parent itself, which answers whatever it is asked: the
# parent is not the program.
cat >"$work/socket_parent.py" <<'PARENT'
import os, socket, subprocess, sys, threading
ours, theirs = socket.socketpair()
os.environ["ZELVORA_FAULT_REPORT"] = str(theirs.fileno())
child = subprocess.Popen([sys.argv[1]], pass_fds=[theirs.fileno()])
theirs.close()
def answer():
    while ours.recv(1):
        ours.send(b"Y")
threading.Thread(target=answer, daemon=True).start()
sys.exit(child.wait())
PARENT
normal_dialog "a socket from a parent that is not the program" \
  python3 "$work/socket_parent.py" "$program"
# A socket from a parent that is the program, but is not waiting for a copy:
# it runs its own dialog. The claimed copy starts once its parent has become
# the program, asks, gets no answer, and shows the normal dialog too.
cat >"$work/program_parent.py" <<'PARENT'
import os, socket, sys, time
program = sys.argv[1]
ours, theirs = socket.socketpair()
parent = os.getpid()
if os.fork() == 0:
    ours.close()
    os.set_inheritable(theirs.fileno(), True)
    os.environ["ZELVORA_FAULT_REPORT"] = str(theirs.fileno())
    for _ in range(200):
        if os.path.samefile("/proc/%d/exe" % parent, program):
            break
        time.sleep(0.05)
    os.execv(program, [program])
theirs.close()
os.set_inheritable(ours.fileno(), True)
os.execv(program, [program])
PARENT
python3 "$work/program_parent.py" "$program" >/dev/null 2>&1 &
own $!
two_dialogs() {
  [ "$(xdotool search --onlyvisible --name '^Zelvora$' 2>/dev/null | wc -l)" -eq 2 ]
}
wait_until two_dialogs || wait_until two_dialogs
check "a socket from the program not waiting for it: the normal dialog" \
  two_dialogs
check "a socket from the program not waiting for it: no report" \
  no_window "Application Error"
for dialog in $(xdotool search --onlyvisible --name '^Zelvora$'); do
  xdotool windowactivate --sync "$dialog" 2>/dev/null && xdotool key Escape
done

finish
