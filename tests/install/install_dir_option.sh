#!/usr/bin/env bash
# The install folders in a build folder configured again: a folder the user chose stays, one
# that was the default follows a new default, and one cached by the sources before the default
# was kept beside it (the earlier default) follows it too.
#   install_dir_option.sh SOURCE_DIR
. "$(dirname "$0")/../support/shell_test.sh"
begin_test
source_dir=$1
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(install_dir_option NONE)
include($source_dir/cmake/InstallDirOption.cmake)
bloxen_install_dir(MODULEDIR \${TEST_DEFAULT} "Folder of the modules" lib/earlier)
CMAKE

# configure BUILD ARGS...: configures the project in BUILD, the cached MODULEDIR on stdout.
configure() {
  local build=$work/$1
  shift
  cmake -S "$work/project" -B "$build" "$@" >"$build.log" 2>&1 || { cat "$build.log" >&2; return 1; }
  sed -n 's/^MODULEDIR:STRING=//p' "$build/CMakeCache.txt"
}
# expect WHAT GOT WANTED
expect() {
  [ "$2" = "$3" ] || fail "$1: MODULEDIR is '$2', expected '$3'"
}

expect "the default" "$(configure plain -DTEST_DEFAULT=lib/a)" lib/a
expect "a new default" "$(configure plain -DTEST_DEFAULT=lib/b)" lib/b
expect "the user's" "$(configure chosen -DTEST_DEFAULT=lib/a -DMODULEDIR=lib/mine)" lib/mine
expect "the user's, a new default" "$(configure chosen -DTEST_DEFAULT=lib/b)" lib/mine
expect "the user's, the earlier default" \
  "$(configure chosen-earlier -DTEST_DEFAULT=lib/a -DMODULEDIR=lib/earlier)" lib/earlier
expect "the user's, the earlier default, again" \
  "$(configure chosen-earlier -DTEST_DEFAULT=lib/b)" lib/earlier

# A folder configured by the sources before: the earlier default cached alone, as a string.
mkdir "$work/old"
echo "MODULEDIR:STRING=lib/earlier" >"$work/old/CMakeCache.txt"
expect "the earlier default" "$(configure old -DTEST_DEFAULT=lib/b)" lib/b
mkdir "$work/old-chosen"
echo "MODULEDIR:STRING=lib/mine" >"$work/old-chosen/CMakeCache.txt"
expect "the user's, from before" "$(configure old-chosen -DTEST_DEFAULT=lib/b)" lib/mine
finish
