#!/usr/bin/env bash
# Builds the Debian package of the build tree as `make package` does and checks it: its name, the
# files it holds, a dependency on the package of every library its programs link, no error or
# warning from lintian, and apt's consent to install it (simulated: the machine is left alone).
#   debian_package.sh BUILD_DIR
. "$(dirname "$0")/../support/shell_test.sh"
begin_test
build=$1

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
version=$("$build/bloxen" --version | sed -n 's/^BLOXEN! version //p')
deb=$work/bloxen_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || stop "no $(basename "$deb"); cpack made: $(cd "$work" && ls ./*.deb)"

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
expected=(
  ./usr/games/bloxen ./usr/games/bloxen-classic
  ./usr/share/man/man6/bloxen.6.gz ./usr/share/man/man6/bloxen-classic.6.gz
  ./usr/share/applications/bloxen.desktop ./usr/share/metainfo/bloxen.metainfo.xml
  ./usr/share/doc/bloxen/copyright ./usr/share/doc/bloxen/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/bloxen.png")
done
if [ -f "$build/bloxen-window.so" ]; then
  moduledir=$(sed -n 's/^BLOXEN_INSTALL_MODULEDIR:STRING=//p' "$build/CMakeCache.txt")
  expected+=("./usr/$moduledir/bloxen-window.so")
fi
for path in "${expected[@]}"; do
  grep -qx -- "$path" "$work/contents" || fail "the package does not hold $path"
done

# Every library that a program of the package links, by the package that holds it.
depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, one a line.
dependencies=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
dpkg-deb -x "$deb" "$work/root"
while read -r program; do
  readelf -h "$program" >/dev/null 2>&1 || continue  # ELF files only: programs and modules
  for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owners=$(dpkg -S "*/$library" 2>/dev/null | sed 's/[:,].*//' | sort -u)
    [ -n "$owners" ] || fail "no installed package holds $library, which $program links"
    found=0
    for owner in $owners; do
      grep -qxF -- "$owner" <<<"$dependencies" && found=1
    done
    [ $found = 1 ] || fail "Depends ($depends) names none of" $owners "(which hold $library)"
  done
done < <(find "$work/root" -type f)
# And the one the programs load only when they need it.
grep -qxF libpng16-16 <<<"$dependencies" || fail "Depends ($depends) lacks libpng16-16"

output=$(lintian --fail-on error,warning "$deb" 2>&1) ||
  fail "lintian: $(grep -v 'running with root' <<<"$output")"

if ! output=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1); then
  fail "apt would not install the package: $output"
fi
finish
