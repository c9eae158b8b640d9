# Sourced by the scripts' tests: check NAME COMMAND... runs the command, prints "ok NAME" or
# "FALLA NAME" and counts the failures in $failures (the test ends with exit $((failures > 0))).
failures=0

check() {
  local name=$1; shift
  if "$@"; then
    echo "ok $name"
  else
    echo "FALLA $name"
    failures=$((failures + 1))
  fi
}
