#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR and checks the installation as a user meets it: the
# files where the system looks for them, the installed program converting a sample (also after
# its prefix is moved elsewhere), the man page and the desktop files passing their checkers, and
# the bash completion answering Tab.
#
#   install_test.sh <build folder> <source folder> <application id> <version text>
set -uo pipefail

build=$1 source=$2 app_id=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A private home for the program, as every end-to-end test gives it.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

prefix=/opt/quillmere-test
stage=$work/stage
if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
root=$stage$prefix

# Everything the system and the program look for, under the prefix.
expected=(
  bin/quillpix
  lib/quillpix/libquill_desktop.so
  lib/quillpix/libquill_drawing.so
  share/quillpix/gfx/handdrawn.zip
  share/quillpix/gfx/flat.zip
  share/doc/quillpix/manual/index.html
  share/doc/quillpix/manual/manual.css
  share/man/man1/quillpix.1
  share/bash-completion/completions/quillpix
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [[ -s $root/$file ]] || fail "not installed: $file"
done
[[ -x $root/bin/quillpix ]] || fail "bin/quillpix is not executable"
for size in 16 48 256; do
  png=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
  if command -v identify >/dev/null && [[ -s $png ]]; then
    [[ $(identify -format '%wx%h' "$png") == "${size}x$size" ]] || fail "icon $size has another size"
  fi
done
# Nothing is written outside DESTDIR's prefix.
outside=$(find "$stage" -mindepth 1 -maxdepth 3 -not -path "$stage/opt*" | head -1)
[[ -z $outside ]] || fail "installed outside the prefix: $outside"

# The installed program, from wherever its prefix lies: the version, and a conversion with a text
# watermark, which needs the drawing module from lib/quillpix/.
check_program() {
  local top=$1 where=$2
  local out=$work/out-$where
  mkdir -p "$out"
  local said
  said=$("$top/bin/quillpix" -v 2>&1)
  [[ $said == "$version" ]] || fail "$where: quillpix -v said '$said', not '$version'"
  if ! (cd "$source/samples/photos" &&
        "$top/bin/quillpix" -i sunset.png -o "$out" -q --wm-text=Installed \
          </dev/null >"$work/run-$where.log" 2>&1); then
    cat "$work/run-$where.log" >&2
    fail "$where: the conversion failed"
  fi
  [[ $(head -c 3 "$out/sunset.jpg" 2>/dev/null | od -An -tx1 | tr -d ' ') == ffd8ff ]] ||
    fail "$where: sunset.jpg is not a JPEG file"
  # The desktop finds its themes and manual from the program's folder as ../share/...
  ls "$top/bin/../share/quillpix/gfx/"*.zip >/dev/null 2>&1 || fail "$where: no themes from bin/"
  [[ -s $top/bin/../share/doc/quillpix/manual/index.html ]] || fail "$where: no manual from bin/"
}
check_program "$root" installed
mkdir -p "$work/elsewhere"
mv "$root" "$work/elsewhere/moved"
check_program "$work/elsewhere/moved" moved
root=$work/elsewhere/moved

# Every option and keyword that the completion offers is one that the program knows: a run given
# all of them at once warns about none.
completion=$root/share/bash-completion/completions/quillpix
options=$(bash --norc --noprofile -c 'set -f; source "$0" && printf "%s\n" $_quillpix_options' \
  "$completion")
# The values to try with an option: every keyword of a keyword option, else one that fits.
values_of() {
  local kind
  kind=$(bash --norc --noprofile -c 'source "$0" && _quillpix_value "$1"' "$completion" "${1%=}")
  case $1 in
    --shard=) echo 1/1 ;;
    --profile=) echo "$work/empty.ini" ;;
    *-color=) echo FFFFFF ;;
    *)
      if [[ $kind == words\ * ]]; then
        printf '%s\n' ${kind#words }
      else
        echo 1
      fi
      ;;
  esac
}
: >"$work/empty.ini"
arguments=()
set -f  # "-?" is an option here, not a pattern
for option in $options; do
  case $option in
    -h | -\? | --help | -v | --version | -i | --input= | -o | -c | -p | --pause) continue ;;
    *=)
      while read -r value; do
        arguments+=("$option$value")
      done < <(values_of "$option")
      ;;
    *) arguments+=("$option") ;;
  esac
done
set +f
for option in -i --input= -o --profile= --shard= --jpg-quality= --wm-text-position= --no-subfolders; do
  [[ $'\n'$options$'\n' == *$'\n'$option$'\n'* ]] || fail "the completion does not offer $option"
done
mkdir -p "$work/all"
"$root/bin/quillpix" -i "$work/all/none.png" "${arguments[@]}" </dev/null >/dev/null 2>"$work/all.log"
if grep -q 'Warning' "$work/all.log"; then
  grep 'Warning' "$work/all.log" >&2
  fail "the program does not know options that the completion offers"
fi

# Tab after these words gives these replies (the words as bash splits them, "=" apart).
mkdir -p "$work/tab/photos" "$work/tab/profiles"
: >"$work/tab/photos/a.png"
: >"$work/tab/profiles/web.ini"
complete_words() {
  (cd "$work/tab" && bash --norc --noprofile -c '
    source "$0"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _quillpix
    printf "%s\n" "${COMPREPLY[@]}" | sort' "$completion" "$@")
}
check_tab() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@" | tr '\n' ' ')
  [[ $got == "$want " ]] || fail "Tab after '$*' gave '$got', not '$want'"
}
check_tab "--jpg-quality=" quillpix --jpg-qu
check_tab "--flip-horizontal --flip-vertical" quillpix --flip
check_tab "progressive" quillpix -i a.png --jpg-save-as = PRO
check_tab "optimized progressive simple standard" quillpix --jpg-save-as =
check_tab "jpg" quillpix -c ""
check_tab "photos/a.png" quillpix -i photos/
check_tab "photos profiles" quillpix -o ""
check_tab "profiles/web.ini" quillpix --profile = profiles/
check_tab "photos profiles" quillpix --output = ""
# Where "=" does not break words the reply keeps the option in front of the keyword.
check_tab "--jpg-save-as=progressive" quillpix --jpg-save-as=pro

# The man page renders without a warning.
page=$root/share/man/man1/quillpix.1
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
  [[ -z $warnings ]] || fail "groff warns about the man page: $warnings"
fi
if command -v mandoc >/dev/null; then
  warnings=$(mandoc -T lint -W warning "$page" 2>&1)
  [[ -z $warnings ]] || fail "mandoc warns about the man page: $warnings"
fi
# It describes every option that the completion offers.
if command -v groff >/dev/null; then
  text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null | sed 's/\xe2\x80\x90/-/g')
  set -f
  for option in $options; do
    [[ $text == *"${option%=}"* ]] || fail "the man page does not describe $option"
  done
  set +f
fi
if command -v lexgrog >/dev/null; then
  lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog finds no NAME section in the man page"
fi

# The desktop entry and the AppStream data pass their checkers.
if command -v desktop-file-validate >/dev/null; then
  said=$(desktop-file-validate "$root/share/applications/$app_id.desktop" 2>&1)
  [[ -z $said ]] || fail "desktop-file-validate: $said"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log" >&2
    fail "appstreamcli validate"
  }
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installation checked under $prefix and moved"
