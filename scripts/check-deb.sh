#!/usr/bin/env bash
# Tries the Debian package on this machine as a user would, and removes it again: lintian on the
# .deb (no errors); `apt-get install` of it; the installed desktop entry and AppStream data
# through their validators, the manual page through `man` and the bash completion through
# `complete -p` (each when the package has it); `quillpix -v`; a console conversion of a sample
# PNG with /usr/bin/quillpix; the desktop start of the installed program on a private X server,
# which must find the installed themes and close on Alt+X; its start from the desktop entry with
# a PNG file, which it must list; then `apt-get remove` and `dpkg --purge`, after which none of
# the package's files may remain.
#
#   scripts/check-deb.sh [folder holding the one quillpix_*.deb]      (default: dist)
#
# Needs root (it installs into the system) and the tools of scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
package=quillpix
shopt -s nullglob
debs=("${1:-dist}/${package}"_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
  echo "check-deb: expected one ${package}_*.deb in ${1:-dist}/, found ${#debs[@]}" >&2
  exit 1
fi
deb=$(realpath "${debs[0]}")
if [ "$(id -u)" -ne 0 ]; then
  echo "check-deb: run as root: the package is installed into the system" >&2
  exit 1
fi

step() { echo "check-deb: $*"; }
fail() {
  echo "check-deb: FAILED: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/quill-check-deb.XXXXXX)
xvfb_pid=
app_pid=
installed=
cleanup() {
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive dpkg --purge "$package" >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step "lintian ${deb#"$top/"}"
lintian --fail-on error "$deb" || fail "lintian reports errors"

step "installing with apt-get"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get install"; }
version=$(dpkg-query -W -f='${Version}' "$package")
# What the package put on this machine: its files, and its own folders (those named after it).
# Paths that the system's dpkg excludes (manual pages on slim images) are not there to begin with.
owned=()
while IFS= read -r path; do
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == */$package ]]; }; then
    owned+=("$path")
  fi
done < <(dpkg-query -L "$package")
[ ${#owned[@]} -gt 0 ] || fail "the package installed no files"

for file in "${owned[@]}"; do
  case "$file" in
    /usr/share/applications/*.desktop)
      step "desktop-file-validate $file"
      desktop-file-validate "$file" || fail "desktop-file-validate $file"
      ;;
    /usr/share/metainfo/*.xml)
      step "appstreamcli validate $file"
      appstreamcli validate --no-net "$file" || fail "appstreamcli validate $file"
      ;;
    /usr/share/man/man1/"$package".1.gz)
      if command -v man >/dev/null; then
        step "man $package"
        [ "$(man -w "$package")" = "$file" ] || fail "man -w $package does not find $file"
        MANWIDTH=80 man "$package" 2>/dev/null | grep -q -- '-i' || fail "man $package shows no options"
      fi
      ;;
    /usr/share/bash-completion/completions/"$package")
      step "bash completion $file"
      bash -c "source '$file' && complete -p $package" >/dev/null ||
        fail "$file defines no completion for $package"
      ;;
  esac
done

step "quillpix -v"
[ "$(command -v quillpix)" = /usr/bin/quillpix ] || fail "quillpix is not /usr/bin/quillpix on PATH"
printed=$(quillpix -v) || fail "quillpix -v ended with $?"
echo "$printed"
shown=$(grep -o -m1 '[0-9][0-9.]*[0-9]' <<<"$printed" || true)
[[ -n "$shown" && "$version" == "$shown"* ]] ||
  fail "quillpix -v shows '$shown', the package is version $version"

# Console runs and the desktop each get a private home, configuration and runtime folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

step "console conversion with /usr/bin/quillpix"
mkdir "$work/photos" "$work/out"
cp samples/photos/sunset.png "$work/photos/"
(cd "$work" && /usr/bin/quillpix -i photos/sunset.png -o out/) || fail "the conversion ended with $?"
jpeg="$work/out/sunset.jpg"
[ -s "$jpeg" ] || fail "no $jpeg"
[ "$(head -c 3 "$jpeg" | od -An -tx1 | tr -d ' \n')" = ffd8ff ] || fail "$jpeg is no JPEG file"
if command -v djpeg >/dev/null; then
  djpeg "$jpeg" >/dev/null || fail "$jpeg does not decode"
fi

step "desktop start of /usr/bin/quillpix on a private X server"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb reported no display"; }
DISPLAY=":$(tr -d '\n' <"$work/display")"
export DISPLAY GDK_BACKEND=x11 NO_AT_BRIDGE=1
export GSETTINGS_BACKEND=memory LANG=C.UTF-8

# Waits at most 30 s for the main window of the program whose output goes to $work/$1.log and
# sets `window` to it.
wait_window() {
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmere( [0-9.]+)?$' |
    head -n 1) || true
  [ -n "$window" ] || { cat "$work/$1.log" >&2; fail "$1: no window within 30 s"; }
}

# Closes `window` with Alt+X and waits at most 20 s for the program $app_pid to end; ends the
# check when it stays open or, with a second argument "child" (the program is this shell's
# child), when it ends with another exit code than 0.
close_window() {
  for _ in 1 2 3 4; do
    timeout 10 xdotool windowfocus --sync "$window" key alt+x || true
    for _ in $(seq 50); do
      kill -0 "$app_pid" 2>/dev/null || break 2
      sleep 0.1
    done
  done
  kill -0 "$app_pid" 2>/dev/null && { cat "$work/$1.log" >&2; fail "$1: still open after Alt+X"; }
  local status=0
  if [ "${2:-}" = child ]; then
    wait "$app_pid" || status=$?
  fi
  [ "$status" -eq 0 ] || { cat "$work/$1.log" >&2; fail "$1: ended with $status"; }
  app_pid=
}

# Starts the given program with a configuration that names a theme no folder holds, closes its
# window and sets `theme` to the theme its configuration names afterwards. A program that finds
# its themes replaces the missing one by an installed theme and saves that at exit; one that
# finds none keeps the name. No question at start may stand in the way of Alt+X, since a
# distribution build asks none.
theme_after_start() {
  local program=$1 name=$2 config="$XDG_CONFIG_HOME/Brackwater/quillpix/config.ini"
  mkdir -p "$(dirname "$config")"
  printf '[Interface]\r\nUI Theme=no-such-theme\r\n' >"$config"
  "$program" >"$work/$name.log" 2>&1 &
  app_pid=$!
  wait_window "$name"
  close_window "$name" child
  theme=$(tr -d '\r' <"$config" | sed -n 's/^UI Theme *= *//p')
}

theme_after_start /usr/bin/quillpix installed
[[ -n "$theme" && -f "/usr/share/$package/gfx/$theme.zip" ]] ||
  fail "the installed program found no theme in /usr/share/$package/gfx (configuration names '$theme')"
step "the window opened, took the installed theme '$theme' and closed"
# The same program copied under a prefix without themes must keep the name: so the check above
# tells a program that found its themes from one that did not.
mkdir -p "$work/prefix/bin" "$work/prefix/lib"
cp /usr/bin/quillpix "$work/prefix/bin/"
cp -r "/usr/lib/$package" "$work/prefix/lib/"
theme_after_start "$work/prefix/bin/quillpix" without-themes
[ "$theme" = no-such-theme ] ||
  fail "a copy without themes changed the theme to '$theme': the check cannot tell"
step "a copy without themes kept the theme name, as it should"

# The desktop entry started with a PNG file, as a file manager opens it: the window must list
# that file. The list has the focus at start; Select All and Copy put its paths on the clipboard.
for entry in "${owned[@]}"; do
  [[ "$entry" == /usr/share/applications/*.desktop ]] || continue
  step "gio launch $entry with a PNG file"
  echo -n | xclip -selection clipboard
  gio launch "$entry" "$work/photos/sunset.png" >"$work/launch.log" 2>&1 ||
    { cat "$work/launch.log" >&2; fail "gio launch $entry"; }
  wait_window launch
  app_pid=$(xdotool getwindowpid "$window")
  listed=
  for _ in $(seq 20); do
    timeout 10 xdotool windowfocus --sync "$window" key ctrl+a ctrl+c || true
    listed=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
    [ "$listed" = "$work/photos/sunset.png" ] && break
    sleep 0.5
  done
  [ "$listed" = "$work/photos/sunset.png" ] ||
    fail "the window started from $entry lists '$listed', not $work/photos/sunset.png"
  close_window launch
  step "the window listed the PNG file and closed"
done
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

step "removing with apt-get remove and dpkg --purge"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$package" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt-get remove"; }
# A package without configuration files is gone after the removal; one with them is purged.
if dpkg-query -W "$package" >/dev/null 2>&1; then
  dpkg --purge "$package" >/dev/null || fail "dpkg --purge"
fi
installed=
if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^.[^n]'; then
  fail "dpkg still knows $package after the purge"
fi
for path in "${owned[@]}"; do
  [[ ! -e "$path" && ! -L "$path" ]] || fail "$path is left after the purge"
done
step "passed: $package $version installed, ran and was removed without a trace"
