#!/usr/bin/env bash
# Builds the Debian binary package dist/quillpix_<version>_<arch>.deb: a Release build for the
# prefix /usr, installed into a staging folder by `cmake --install`, stripped, with its control
# file (dependencies from the libraries the binaries link), copyright, changelog and md5sums.
#
#   scripts/make-deb.sh [build folder] [output folder]      (default: build-deb dist)
#
# The version is the CMake project's. Whatever the project's install rules install goes into the
# package as it is; only what Debian wants different is changed (manual pages compressed,
# permissions made plain). JOBS sets the build's parallel jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=$(realpath -m "${1:-build-deb}")
dist=$(realpath -m "${2:-dist}")
jobs=${JOBS:-2}
package=quillpix

for tool in cmake ninja dpkg-buildflags dpkg-shlibdeps dpkg-gencontrol dpkg-deb strip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make-deb: $tool is missing; scripts/install-deps.sh installs it" >&2
    exit 1
  fi
done

# Debian's hardening flags, without -g: the binaries are stripped anyway, and debug information
# only makes the build slower. The Release build's own -O3 comes after them and wins.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
flag() { dpkg-buildflags --get "$1"; }
cflags="$(flag CPPFLAGS) $(flag CFLAGS)"
cxxflags="$(flag CPPFLAGS) $(flag CXXFLAGS)"
ldflags=$(flag LDFLAGS)

# A distribution updates the program itself, so this build asks no update question at start.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUILL_TESTS=OFF -DQUILL_SCHEDULED_UPDATE_CHECK=OFF -DQUILL_WERROR=ON \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "$jobs"

# The manual's screenshots come from the real program on a private X server; without the tools
# for that the package carries the manual without them.
if command -v python3 >/dev/null && command -v Xvfb >/dev/null && command -v xdotool >/dev/null \
  && command -v import >/dev/null; then
  cmake --build "$build" -j "$jobs" --target manual
else
  echo "make-deb: warning: Xvfb, xdotool, ImageMagick or Python 3 is missing;" \
    "the manual goes into the package without its screenshots" >&2
fi

cache_value() {
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}
version=$(cache_value CMAKE_PROJECT_VERSION)
homepage=$(cache_value QUILL_HOME_PAGE)
maintainer=${DEB_MAINTAINER:-"Brackwater <$(cache_value QUILL_SUPPORT_EMAIL)>"}
debversion="$version-1"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
if [ -z "$version" ]; then
  echo "make-deb: no project version in $build/CMakeCache.txt" >&2
  exit 1
fi

# The changelog's date and every file's time are those of the commit the package is built from,
# not the time of the build.
if revision=$(git -C "$top" rev-parse --short HEAD 2>/dev/null); then
  : "${SOURCE_DATE_EPOCH:=$(git -C "$top" log -1 --format=%ct)}"
  if [ -n "$(git -C "$top" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    revision="$revision with local changes"
  fi
else
  revision="an unversioned tree"
  : "${SOURCE_DATE_EPOCH:=$(date +%s)}"
fi
export SOURCE_DATE_EPOCH

# dpkg-gencontrol and dpkg-shlibdeps work in a source tree's debian/ folder; this one holds only
# what they read, and the package's files in debian/quillpix/.
work="$build/debian-package"
rm -rf "$work"
mkdir -p "$work/debian"
root="$work/debian/$package"
fill() {
  sed -e "s|@MAINTAINER@|$maintainer|g" -e "s|@HOMEPAGE@|$homepage|g" \
    -e "s|@DEBVERSION@|$debversion|g" -e "s|@REVISION@|$revision|g" \
    -e "s|@DATE@|$(date -R -u -d "@$SOURCE_DATE_EPOCH")|g" "$1"
}
fill packaging/debian/control.in >"$work/debian/control"
fill packaging/debian/changelog.in >"$work/debian/changelog"

DESTDIR="$root" cmake --install "$build" >/dev/null

doc="$root/usr/share/doc/$package"
mkdir -p "$doc"
fill packaging/debian/copyright >"$doc/copyright"
gzip -9n <"$work/debian/changelog" >"$doc/changelog.Debian.gz"
# The HTML manual registered with the system's documentation index, and the notes that say why
# two of lintian's findings do not apply.
if [ -f "$doc/manual/index.html" ]; then
  install -D -m 0644 packaging/debian/doc-base "$root/usr/share/doc-base/$package"
fi
install -D -m 0644 packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/$package"
# Manual pages are kept compressed.
if [ -d "$root/usr/share/man" ]; then
  find "$root/usr/share/man" -type f ! -name '*.gz' -exec gzip -9nf {} +
fi

# Plain permissions: folders and programs 0755, every other file (the modules too) 0644.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
find "$root/usr/bin" -type f -exec chmod 0755 {} +

# Stripped as Debian strips: programs keep their dynamic symbols, modules their exported ones.
elf_files=()
while IFS= read -r -d '' file; do
  if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
    elf_files+=("$file")
  fi
done < <(find "$root" -type f -print0 | sort -z)
for file in "${elf_files[@]}"; do
  case "$file" in
    *.so | *.so.*) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file" ;;
    *) strip --remove-section=.comment --remove-section=.note "$file" ;;
  esac
done

# The dependencies: the libraries that the program and the modules it opens link to.
mkdir -p "$root/DEBIAN"
(cd "$work" && dpkg-shlibdeps -Tdebian/substvars "${elf_files[@]#"$work/"}")
(cd "$work" && find "debian/$package/usr" -type f -print0 | sort -z |
  xargs -0 md5sum | sed "s| debian/$package/| |" >"debian/$package/DEBIAN/md5sums")
chmod 0644 "$root/DEBIAN/md5sums"
(cd "$work" && dpkg-gencontrol -p"$package" -Pdebian/"$package" -Tdebian/substvars \
  -fdebian/files)
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$dist"
rm -f "$dist/${package}"_*.deb
deb="$dist/${package}_${debversion}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "make-deb: wrote ${deb#"$top/"}"
