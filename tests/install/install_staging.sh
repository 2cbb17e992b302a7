#!/usr/bin/env bash
# Installs the build into a staging root (DESTDIR) under the default prefix, as `make install`
# does, and checks what stands there: both programs and the window host they find, both manual
# pages, the menu entry, the icon in every size and the AppStream file, each passing its own
# validator.
#   install_staging.sh BUILD_DIR
. "$(dirname "$0")/../support/shell_test.sh"
begin_test
build=$1
prefix=/usr/local
stage=$work
root=$stage$prefix

if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$stage/install.log" 2>&1; then
  cat "$stage/install.log"
  exit 1
fi

for program in bloxen bloxen-classic; do
  [ -x "$root/games/$program" ] || fail "no program $prefix/games/$program"
  "$root/games/$program" --version | grep -q "^BLOXEN! version " ||
    fail "$prefix/games/$program --version does not show the version"
done

# The installed programs find the window host in the library folder: without a display they get as
# far as trying to open the window.
moduledir=$(sed -n 's/^BLOXEN_INSTALL_MODULEDIR:STRING=//p' "$build/CMakeCache.txt")
if [ -f "$build/bloxen-window.so" ]; then
  [ -f "$root/$moduledir/bloxen-window.so" ] ||
    fail "no window host $prefix/$moduledir/bloxen-window.so"
  for program in bloxen bloxen-classic; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$root/games/$program" --window 2>&1 </dev/null)
    grep -q "^$program: cannot open a window: " <<<"$output" ||
      fail "$prefix/games/$program --window does not load the installed window host: $output"
  done
fi

man6=$root/share/man/man6
for page in bloxen bloxen-classic; do
  [ -f "$man6/$page.6.gz" ] || fail "no manual page $page.6.gz"
  output=$(zcat "$man6/$page.6.gz" | mandoc -T lint -W style 2>&1) || fail "mandoc: $output"
  [ -z "$output" ] || fail "mandoc on $page.6.gz: $output"
  output=$(zcat "$man6/$page.6.gz" | groff -t -ww -z -man 2>&1)
  [ -z "$output" ] || fail "groff on $page.6.gz: $output"
done
[ "$(readlink "$man6/bloxen-classic.6.gz")" = bloxen.6.gz ] ||
  fail "bloxen-classic.6.gz is not a link to bloxen.6.gz"

desktop=$root/share/applications/bloxen.desktop
if [ -f "$desktop" ]; then
  output=$(desktop-file-validate "$desktop" 2>&1)
  [ -z "$output" ] || fail "desktop-file-validate: $output"
  grep -qx "Exec=$prefix/games/bloxen --window" "$desktop" ||
    fail "the menu entry does not run $prefix/games/bloxen --window: $(grep ^Exec= "$desktop")"
  grep -qx "Categories=Game;BlocksGame;" "$desktop" || fail "the menu entry's categories are wrong"
else
  fail "no menu entry share/applications/bloxen.desktop"
fi

# Each icon's PNG header gives its width and height.
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/bloxen.png
  if [ -f "$icon" ]; then
    header=$(echo $(od -An -tx1 -N8 "$icon") $(od -An -tu4 --endian=big -j16 -N8 "$icon"))
    [ "$header" = "89 50 4e 47 0d 0a 1a 0a $size $size" ] ||
      fail "the ${size}x${size} icon is not a PNG of that size: $header"
  else
    fail "no ${size}x${size} icon"
  fi
done

# The component keeps the package's name as its identifier until the project has a domain of its
# own for a reverse-domain one; every other finding fails.
metainfo=$root/share/metainfo/bloxen.metainfo.xml
if [ -f "$metainfo" ]; then
  output=$(appstreamcli validate-tree --no-net --pedantic \
    --override=cid-desktopapp-is-not-rdns=info "$stage$prefix" 2>&1) ||
    fail "appstreamcli validate-tree: $output"
  grep -q '<launchable type="desktop-id">bloxen.desktop</launchable>' "$metainfo" ||
    fail "the AppStream file does not launch bloxen.desktop"
else
  fail "no AppStream file share/metainfo/bloxen.metainfo.xml"
fi
finish
