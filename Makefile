# The two commands of the README. Both install what the machine is missing first.
# `make install` puts the game under PREFIX (DESTDIR honoured); `make package` makes the Debian
# package build/release/bloxen_VERSION_ARCH.deb.
.PHONY: run test sanitize deps release install package clean

PREFIX ?= /usr/local

deps:
	@scripts/install-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

package: release
	cd build/release && cpack

run: release
	./build/release/bloxen

test: deps
	cmake --preset default >/dev/null
	cmake --build --preset default
	ctest --preset default

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

clean:
	rm -rf build
