# SPDX-License-Identifier: GPL-3.0-or-later
# make run: build the program and start it in this terminal.
# make check: the edit-build-test loop: build the optimised tree and run its
# unit and end-to-end tests (well under a minute).
# make test: build an optimised and an unoptimised tree and run every test in
# both and in a sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer),
# run every fuzzer for 30 seconds (all at once, scripts/run-fuzzers.sh),
# then the trees of 64-bit and 32-bit ARM, IBM Z, 64-bit RISC-V and 32-bit
# x86 (make cross), and the browser page, tested in Chromium, Firefox and WebKit
# against the optimised tree's program; last a plain Release-type tree
# (make plain).
# make cross: the number tests, the plan tests, the image's layout and
# record-format tests and whole plan-file runs built for 64-bit ARM
# (aarch64), 32-bit ARM (armhf), big-endian IBM Z (s390x) and 64-bit
# RISC-V (riscv64), each under qemu-user, and for 32-bit x86 with its x87
# arithmetic (i386), run directly; every image, and all that the options
# that read an image make of it, must equal what this machine's optimised
# tree makes, to the byte.
# make deb: the Debian package build-deb/kavolt_<version>_<arch>.deb (CPack),
# built with Debian's hardening flags (dpkg-buildflags, hardening=+all), its
# library dependencies computed by dpkg-shlibdeps; make test checks it and
# runs lintian on it.
# make plain: the tree a packager or a new user builds, a plain
# `cmake -B build-plain -DCMAKE_BUILD_TYPE=Release` outside the presets (so
# warnings are no errors there), and its tests.
# make web: build the browser page build-web/kavolt.html.
# make bench: build the optimised tree and run every benchmark (the number
# conversions, the program in a pseudo-terminal, the options that read an
# image against xxd on the same file), their tables written into
# build/bench/figures.md, then the browser
# page's (make bench-web: the page alone, built by make web, in headless
# Chromium, Firefox and WebKit: opening to the first screen, key to drawn
# screen, a plan file's run against the bare native one).
# make install: build the program and install it, its manual pages (English
# and Dutch), its message catalogs and its documentation under PREFIX
# (default /usr/local; bin/, share/man/, share/locale/, share/doc/kavolt/),
# staged under DESTDIR when that is given, as GNU programs do. make
# uninstall: remove from there exactly the files that make install puts
# there.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
# make bench writes all its figures into this one file (bench/README.md
# tells what they measure).
BENCH_FIGURES = $(CURDIR)/build/bench/figures.md

.PHONY: run check test cross bench bench-web build web clean deb plain install uninstall

build:
	scripts/install-deps.sh run
	cmake --preset release
	cmake --build --preset release --target kavolt -j $(JOBS)

web:
	scripts/install-deps.sh web
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

run: build
	./build/kavolt

# Run as root (sudo make install) after make, they configure nothing and
# build only what is out of date, so that the tree stays its user's.
install: build/build.ninja
	cmake --build build --target kavolt -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

uninstall: build/build.ninja
	cmake --build build --target kavolt -j $(JOBS)
	DESTDIR="$(DESTDIR)" PREFIX="$(PREFIX)" scripts/uninstall.sh build

build/build.ninja:
	$(MAKE) build

check:
	scripts/install-deps.sh test
	cmake --preset release -DKAVOLT_REQUIRE_TESTS=ON
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

# The full gate: what check runs, the Debian package and its check, then the
# other trees, fuzzers and ARM.
test: check
	$(MAKE) deb
	scripts/check-package.sh build-deb
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzzers.sh build-fuzz
	$(MAKE) cross
	$(MAKE) web
	ctest --preset web -j $(JOBS)
	$(MAKE) plain

# The cross trees compare their images with build/kavolt, which check builds.
CROSS_PRESETS = aarch64 i386 armhf s390x riscv64
cross:
	scripts/install-deps.sh cross
	for preset in $(CROSS_PRESETS); do \
	  cmake --preset $$preset && cmake --build --preset $$preset -j $(JOBS) && \
	  ctest --preset $$preset -j $(JOBS) || exit 1; \
	done

plain:
	scripts/install-deps.sh test
	cmake -B build-plain -DCMAKE_BUILD_TYPE=Release
	cmake --build build-plain -j $(JOBS)
	ctest --test-dir build-plain -j $(JOBS) --output-on-failure

# Debian's flags: -O2, the stack protector, _FORTIFY_SOURCE=2, relro and now;
# and the two that this release's dpkg-buildflags does not add yet: stack
# clash protection, and control-flow protection where the target has it
# (x86's CET; 64-bit ARM's branch protection).
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb: export DEB_CXXFLAGS_MAINT_APPEND = -fstack-clash-protection $(CONTROL_FLOW_PROTECTION)
CONTROL_FLOW_PROTECTION = $(or $(if $(filter amd64 i386,$(DEB_HOST_ARCH)),-fcf-protection),$(if $(filter arm64,$(DEB_HOST_ARCH)),-mbranch-protection=standard))
DEB_HOST_ARCH ?= $(shell dpkg-architecture -qDEB_HOST_ARCH 2>/dev/null)
deb:
	scripts/install-deps.sh package
	cmake --preset deb "-DCMAKE_CXX_FLAGS=$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build --preset deb -j $(JOBS)
	cd build-deb && cpack -G DEB

bench:
	scripts/install-deps.sh test
	cmake --preset release -DKAVOLT_REQUIRE_TESTS=ON
	cmake --build --preset release --target kavolt_bench kavolt_terminal_bench kavolt_command_bench -j $(JOBS)
	bench/start_figures.sh $(BENCH_FIGURES)
	KAVOLT_BENCH_FIGURES=$(BENCH_FIGURES) ./build/bench/kavolt_bench
	KAVOLT_BENCH_FIGURES=$(BENCH_FIGURES) ./build/bench/kavolt_terminal_bench
	KAVOLT_BENCH_FIGURES=$(BENCH_FIGURES) ./build/bench/kavolt_command_bench
	$(MAKE) bench-web KAVOLT_BENCH_FIGURES=$(BENCH_FIGURES)
	@echo "The figures: $(BENCH_FIGURES)"

# The page's bench adds its figures to the same file when make bench runs it
# (bench/figures.mjs); alone, it only prints them.
bench-web: web
	KAVOLT_BENCH_FIGURES=$(KAVOLT_BENCH_FIGURES) KAVOLT_BROWSER=chromium node bench/web/page_bench.mjs
	KAVOLT_BENCH_FIGURES=$(KAVOLT_BENCH_FIGURES) KAVOLT_BROWSER=firefox node bench/web/page_bench.mjs
	KAVOLT_BENCH_FIGURES=$(KAVOLT_BENCH_FIGURES) KAVOLT_BROWSER=webkit node bench/web/page_bench.mjs

clean:
	rm -rf build build-debug build-asan build-fuzz build-aarch64 build-i386 build-armhf build-s390x build-riscv64 \
	  build-sysroots build-web build-plain build-deb
