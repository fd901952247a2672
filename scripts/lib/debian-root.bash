# A throwaway Debian 12 root for the check scripts (fresh-check,
# package-check, plugin-check): made with debootstrap from this machine's apt
# mirror, checked in timed steps, always taken down at the end. Sourced, not run.
#
# The script that sources it sets, before it calls anything here:
#   check            its name, for messages ("fresh-check")
#   planned_steps    the names of all its steps, for the report
#   report_header    the first line of the report (commit, mirror…)
#   keep             1: keep the root afterwards (unmounted)
#   root_dir         the root's folder, or empty for a new one under /var/tmp
# then runs, in this order: find_debian_mirror, start_root_checks,
# make_debian_root; then its own steps, each between begin_step and end_step.
# The traps print the report and take the root down, after calling the
# script's cleanup_host, when it defines one, for what it started outside.
# The teardown runs from traps (SC2317); check, keep, planned_steps and
# report_header come from the sourcing script (SC2154).
# shellcheck shell=bash disable=SC2317,SC2154

die() {
  echo "$check: $*" >&2
  exit 2
}

# ---------------------------------------------------------------------------
# The Debian mirror, from this machine's apt sources.

# Prints "uri suite components..." for every enabled `deb` entry of the
# one-line (*.list) and deb822 (*.sources) apt source files.
apt_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" |
      awk '$1 == "deb" && NF >= 3 { $1 = ""; sub(/^ /, ""); print }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush(   u, s, nu, ns, us, ss, i, j) {
        if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no") {
          nu = split(uris, us, " "); ns = split(suites, ss, " ")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print us[i], ss[j], comps
        }
        types = uris = suites = comps = enabled = ""; field = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { value = $0; sub(/^[ \t]+/, "", value)
                 if (field == "uris") uris = uris " " value
                 else if (field == "suites") suites = suites " " value
                 else if (field == "components") comps = comps " " value
                 next }
      { name = tolower($0); sub(/:.*/, "", name)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value); field = name
        if (name == "types") types = value
        else if (name == "uris") uris = value
        else if (name == "suites") suites = value
        else if (name == "components") comps = value
        else if (name == "enabled") enabled = value }
      END { flush() }
    ' "$f"
  done
}

# Sets `mirror` (where debootstrap fetches from) and `root_sources` (the
# root's apt sources: the machine's bookworm entries, as a fresh install has them).
find_debian_mirror() {
  local entries
  entries=$(apt_entries | awk '$1 !~ /^(cdrom|mirror)/' || true)
  # A bookworm entry first; else the archive of another Debian release.
  mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$entries")
  if [ -z "$mirror" ]; then
    mirror=$(awk '$2 ~ /^(trixie|forky|sid|bullseye|buster|stable|testing|unstable|oldstable)$/ { print $1; exit }' \
      <<<"$entries")
  fi
  [ -n "$mirror" ] || die "found no Debian mirror in /etc/apt/sources.list or /etc/apt/sources.list.d/ (*.list, *.sources)"
  root_sources=$(awk '$2 ~ /^bookworm(-updates|-security)?$/ {
                    line = "deb " $1 " " $2; for (i = 3; i <= NF; i++) line = line " " $i
                    if (NF < 3) line = line " main"
                    if (!seen[line]++) print line }' <<<"$entries")
  [ -n "$root_sources" ] || root_sources="deb $mirror bookworm main"
}

# ---------------------------------------------------------------------------
# Steps, their times and the report.

step_names=()
step_secs=()
step_states=()
current_step=""
current_start=0
failed_step=""

begin_step() {
  current_step=$1
  current_start=$(date +%s)
  echo
  echo "=== $check: $1"
}

end_step() { # state
  step_names+=("$current_step")
  step_secs+=($(($(date +%s) - current_start)))
  step_states+=("$1")
  current_step=""
}

skip_step() {
  step_names+=("$1")
  step_secs+=(0)
  step_states+=("skipped")
}

fmt_secs() {
  printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
}

# ---------------------------------------------------------------------------
# The root and its teardown.

mounted=()

mount_in_root() { # type source target [options]
  mkdir -p "$3"
  mount -t "$1" ${4:+-o "$4"} "$2" "$3"
  mounted+=("$3")
}

# Every mount point at or under the root, innermost last (mount order).
mounts_under_root() {
  findmnt -rn -o TARGET | awk -v r="$root_dir" '$0 == r || index($0, r "/") == 1'
}

root_processes() {
  local p link
  for p in /proc/[0-9]*; do
    link=$(readlink "$p/root" 2>/dev/null) || continue
    if [ "$link" = "$root_dir" ] || [[ $link == "$root_dir"/* ]]; then
      echo "${p#/proc/}"
    fi
  done
}

stop_root_processes() {
  local pids i
  pids=$(root_processes)
  [ -n "$pids" ] || return 0
  echo "$check: stopping processes left in the root: $(echo "$pids" | tr '\n' ' ')"
  # shellcheck disable=SC2086 # a list of process ids
  kill -TERM $pids 2>/dev/null || true
  for i in $(seq 1 50); do
    pids=$(root_processes)
    [ -n "$pids" ] || return 0
    sleep 0.2
  done
  # shellcheck disable=SC2086
  kill -KILL $pids 2>/dev/null || true
  sleep 0.5
}

# Stops a process group started with setsid, TERM first, then KILL.
stop_group() { # leader pid
  local i
  kill -0 "$1" 2>/dev/null || return 0
  kill -TERM -- "-$1" 2>/dev/null || true
  for i in $(seq 1 50); do
    kill -0 -- "-$1" 2>/dev/null || return 0
    sleep 0.2
  done
  kill -KILL -- "-$1" 2>/dev/null || true
}

teardown() {
  local i target left
  if [ -n "$long_pid" ] && kill -0 "$long_pid" 2>/dev/null; then
    echo "$check: stopping $long_pid and what it started"
    stop_group "$long_pid"
  fi
  # What the script started on this machine (cleanup_host, when it has one).
  if declare -F cleanup_host >/dev/null; then
    cleanup_host
  fi
  stop_root_processes
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || true
  done
  # Whatever is still mounted there (left by debootstrap, say), innermost first.
  for _ in 1 2 3; do
    left=$(mounts_under_root)
    [ -n "$left" ] || break
    while IFS= read -r target; do
      umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
    done < <(tac <<<"$left")
  done
  left=$(mounts_under_root)
  if [ -n "$left" ]; then
    echo "$check: still mounted, root NOT removed: $root_dir" >&2
    echo "$left" >&2
    return 1
  fi
  if [ "$keep" -eq 1 ]; then
    echo "$check: root kept in $root_dir (nothing mounted; chroot into it to look;"
    echo "             remove with: rm -rf --one-file-system $root_dir)"
  elif [ "$root_created" -eq 1 ]; then
    rm -rf --one-file-system -- "$root_dir"
  else
    find "$root_dir" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system -- {} +
  fi
}

finish() {
  local rc=$? i name state
  trap - EXIT INT TERM
  set +e
  if [ -n "$current_step" ]; then
    failed_step=${failed_step:-$current_step}
    end_step "FAILED"
  fi
  for name in "${planned_steps[@]}"; do
    [[ " ${step_names[*]} " == *" $name "* ]] && continue
    step_names+=("$name")
    step_secs+=(0)
    step_states+=("not reached")
  done
  if [ -n "${root_dir:-}" ] && [ "$root_ready" -eq 1 ]; then
    begin_step "teardown"
    if teardown; then
      end_step "ok"
    else
      failed_step=${failed_step:-teardown}
      end_step "FAILED"
    fi
  fi
  echo
  echo "=== $check: $report_header"
  for i in "${!step_names[@]}"; do
    state=${step_states[i]}
    printf '  %-20s %8s  %s\n' "${step_names[i]}" "$(fmt_secs "${step_secs[i]}")" "$state"
  done
  if [ -z "$failed_step" ] && [ "$rc" -eq 0 ]; then
    echo "$check: PASS"
    exit 0
  fi
  echo "$check: FAIL${failed_step:+ (in: $failed_step)}"
  [ "$rc" -ne 0 ] || rc=1
  exit "$rc"
}

on_signal() {
  echo
  echo "$check: interrupted"
  failed_step=${failed_step:-${current_step:-interrupted}}
  exit "$1"
}

# The plain environment of a fresh root login.
root_env=(/usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash LANG=C.UTF-8
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}")

# Runs a long command in a process group of its own and waits for it: a
# signal then reaches the traps at once, and the teardown stops the group.
long_pid=""
run_long() {
  setsid "$@" &
  long_pid=$!
  wait "$long_pid"
  long_pid=""
}

in_root() {
  chroot "$root_dir" "${root_env[@]}" "$@"
}

# ---------------------------------------------------------------------------
# Making the root.

# Installs debootstrap when missing, checks the other host tools and the
# root's folder, and sets the traps. From here on the report is printed and
# the root taken down however the script ends.
start_root_checks() { # extra host tools...
  local tool
  if ! command -v debootstrap >/dev/null 2>&1; then
    echo "$check: installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
  fi
  for tool in chroot findmnt mount umount "$@"; do
    command -v "$tool" >/dev/null 2>&1 || die "needs $tool"
  done

  root_ready=0
  root_created=0
  trap finish EXIT
  trap 'on_signal 130' INT
  trap 'on_signal 143' TERM

  if [ -z "$root_dir" ]; then
    root_dir=$(realpath -- "$(mktemp -d "/var/tmp/$check.XXXXXX")")
    root_created=1
  else
    root_dir=$(realpath -m -- "$root_dir")
    [ "$root_dir" != / ] || die "--root must not be /"
    [[ $root_dir != *[[:space:]\\]* ]] || die "--root must not contain blanks or backslashes"
    if [ -e "$root_dir" ]; then
      [ -d "$root_dir" ] || die "--root $root_dir is not a folder"
      [ -z "$(ls -A "$root_dir")" ] || die "--root $root_dir is not empty"
    else
      mkdir -p "$root_dir"
      root_created=1
    fi
  fi
  # It becomes the root's /: open to every user, as apt's _apt user expects.
  chmod 755 "$root_dir"
  root_ready=1
  echo "$check: root $root_dir, mirror $mirror"
}

# The step "debootstrap": a minimal bookworm in the root, with the machine's
# apt sources and name server, no services started by package scripts
# (policy-rc.d), and /proc, /sys, /dev/pts and /dev/shm mounted.
make_debian_root() {
  local include=() dev
  begin_step "debootstrap"
  [[ $mirror != https:* ]] || include=(--include=ca-certificates)
  run_long debootstrap --variant=minbase "${include[@]}" bookworm "$root_dir" "$mirror"
  printf '%s\n' "$root_sources" >"$root_dir/etc/apt/sources.list"
  cp /etc/resolv.conf "$root_dir/etc/resolv.conf"
  printf '#!/bin/sh\n# %s: start no services in this root\nexit 101\n' "$check" >"$root_dir/usr/sbin/policy-rc.d"
  chmod 755 "$root_dir/usr/sbin/policy-rc.d"
  mount_in_root proc proc "$root_dir/proc"
  mount_in_root sysfs sysfs "$root_dir/sys" ro
  mount_in_root devpts devpts "$root_dir/dev/pts" newinstance,ptmxmode=0666,mode=620,gid=5
  mount_in_root tmpfs tmpfs "$root_dir/dev/shm" mode=1777
  [ -e "$root_dir/dev/ptmx" ] || ln -s pts/ptmx "$root_dir/dev/ptmx"
  for dev in null zero full random urandom tty; do
    [ -c "$root_dir/dev/$dev" ] || die "the root has no /dev/$dev device"
  done
  end_step "ok"
}

# Installs Debian packages in the root, without recommends.
install_in_root() { # packages...
  in_root apt-get update -qq
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
}

# ---------------------------------------------------------------------------
# Programs with a window, under Xvfb in the root.

# A display number free on this machine: X servers in the root share its
# abstract sockets, which xvfb-run in the root cannot see.
free_display() {
  local n=187
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
  done
  echo "$n"
}

# Writes /tmp/window-check.bash into the root, for scripts that run there
# under xvfb-run (xdotool installed): `start_program CMD...` starts CMD in a
# session of its own; `wait_for_window SECONDS` waits for a visible window
# named PellixSMS and checks that the program is still up a moment later;
# `stop_program` stops it and all it started; `fail TEXT` stops it and exits 1.
write_window_check() {
  cat >"$root_dir/tmp/window-check.bash" <<CHECK
check=$check
CHECK
  cat >>"$root_dir/tmp/window-check.bash" <<'CHECK'
program_pid=""

start_program() {
  setsid "$@" &
  program_pid=$!
}

stop_program() {
  kill -TERM -- "-$program_pid" 2>/dev/null || kill -TERM "$program_pid" 2>/dev/null
  for _ in $(seq 1 50); do
    kill -0 -- "-$program_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL -- "-$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
}

fail() {
  echo "$check: $*" >&2
  stop_program
  exit 1
}

still_running() {
  if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    fail "exited (status $?) $1"
  fi
}

wait_for_window() { # seconds
  local shown=$SECONDS window
  until window=$(xdotool search --onlyvisible --name 'PellixSMS' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    still_running "before its window was shown"
    [ $((SECONDS - shown)) -lt "$1" ] || fail "no PellixSMS window within $1s"
    sleep 1
  done
  echo "$check: window \"$(xdotool getwindowname "$window")\" shown after $((SECONDS - shown))s"
  # Still up a moment later: it did not show the window only to crash.
  sleep 3
  still_running "right after showing its window"
}
CHECK
}
