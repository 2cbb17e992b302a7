# The two commands of the README. Both install what the machine is missing first.
# `make install` puts the game under PREFIX (DESTDIR honoured); `make package` makes the Debian
# package build/release/bloxen_VERSION_ARCH.deb.
# `make web` builds the browser's game into build/web/, `make web-run` serves it on 127.0.0.1,
# `make web-test` runs its tests in headless Chromium; `make test` runs them too where emscripten
# and chromium are installed (scripts/install-deps --web installs them).
.PHONY: run test sanitize deps release install package clean default web web-deps web-run web-test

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

default: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

test: default
	ctest --preset default
	@if command -v emcc >/dev/null && command -v chromium >/dev/null; then \
	  $(MAKE) --no-print-directory web-test; \
	else \
	  echo "make test: LEFT OUT the web host's build and browser tests: emscripten or chromium is not installed (scripts/install-deps --web installs them)"; \
	fi

web-deps:
	@scripts/install-deps --web

web: web-deps
	cmake --preset web >/dev/null
	cmake --build --preset web
	rm -rf build/web
	cmake --install build/wasm --prefix build/web >/dev/null
	@echo "make web: the game's site is in build/web/, for any static web server (make web-run serves it)"

web-run: web
	scripts/serve-web.js build/web

# The browser tests compare with the headless program, so they need the default build too.
web-test: web default
	node --test tests/web/

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	ctest --preset sanitize

clean:
	rm -rf build
