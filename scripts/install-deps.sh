#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building (run), building and testing
# (test), the Debian package and its checks (package), the cross builds for
# other processors and their emulator (cross), or the browser page and its tests in
# Chromium, Firefox and WebKit (web) need, and only those that are missing; for web also the
# browser tests' npm packages from their lock file; for test the Dutch locale
# nl_NL.UTF-8, in which the tests run the program. Needs root or sudo.
set -euo pipefail

# gettext: the message catalogs are made (xgettext) and compiled (msgfmt) by
# the build.
run_packages=(cmake ninja-build g++ make pkg-config libncurses-dev gettext)
# The manual page's lint and the Debian package: CPack computes the library
# dependencies with dpkg-shlibdeps (dpkg-dev), which needs file; dpkg-dev
# also gives Debian's build flags (dpkg-buildflags). The package's check runs
# lintian and hardening-check (devscripts), and reads the program's ELF
# headers (binutils' readelf).
package_packages=(mandoc groff-base bsdextrautils dpkg-dev file gzip lintian binutils devscripts)
# clang-format: the layout of .clang-format, for an edit before it is committed.
# srecord: the Intel HEX and S-record tests check both ways against srec_cat;
# xxd: what those tests and the benchmark of the image options measure against.
# chirp: CHIRP's own CSV reader imports what --csv writes, without a display.
# locales: the definitions from which the Dutch locale is made.
# libxml2-utils and librsvg2-bin: the drawings (--wiring, --card) must parse
# as XML (xmllint) and render (rsvg-convert) without a word.
test_packages=("${run_packages[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev
               libmpfr-dev libvterm-dev clang-16 libclang-rt-16-dev strace clang-format srecord xxd chirp
               locales libxml2-utils librsvg2-bin "${package_packages[@]}")

# The cross builds: Debian's cross compilers, qemu-user for the programs this
# machine cannot run itself (32-bit x86 it runs directly), and each target's
# libraries from Debian's multiarch archive of the same release (for two
# targets, unpacked: below).
multiarch_targets=(arm64 i386 armhf)
cross_packages=(g++-aarch64-linux-gnu g++-i686-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user)
for target in "${multiarch_targets[@]}"; do
  cross_packages+=("libncurses-dev:$target" "libgtest-dev:$target" "libmpfr-dev:$target")
done
# Two targets' libraries cannot be installed beside this machine's, and
# are unpacked from Debian's packages into build-sysroots/<triple>/ instead,
# through package lists of their own there (the machine's apt is left as it
# is):
# - IBM Z (s390x) has left Debian 12's security archive, so its libc6
#   cannot keep this machine's version; its libraries come from the
#   release itself, the C and C++ libraries with the cross compiler.
# - 64-bit RISC-V (riscv64) has no Debian 12 archive at all; its libraries
#   come from Debian 13's, with that release's C and C++ libraries, which
#   its programs then run on (qemu's root), and GoogleTest is built from
#   this machine's sources with the cross compiler (13's is built by a
#   newer one).
cross_packages+=(g++-riscv64-linux-gnu googletest cmake ninja-build)
unpacked_targets=(s390x riscv64)
declare -A multiarch_triple=([s390x]=s390x-linux-gnu [riscv64]=riscv64-linux-gnu)
declare -A unpacked_suite=([s390x]=bookworm [riscv64]=trixie)
declare -A unpacked_packages=(
  [s390x]="libncurses-dev libncurses6 libncursesw6 libtinfo6 libgtest-dev
           libmpfr-dev libmpfr6 libgmp-dev libgmp10 libgmpxx4ldbl"
  [riscv64]="libncurses-dev libncurses6 libncursesw6 libtinfo6
             libmpfr-dev libmpfr6 libgmp-dev libgmp10 libgmpxx4ldbl libc6 libstdc++6 libgcc-s1"
)
sysroots="$(cd "$(dirname "$0")/.." && pwd)/build-sysroots"

# Unpacks the libraries of one target, once for each version of its list.
unpack_target_libraries() {
  local target=$1
  local triple=${multiarch_triple[$target]}
  local root="$sysroots/$triple" stamp="$sysroots/$triple.unpacked"
  local wanted
  read -r -a wanted <<<"$(echo ${unpacked_packages[$target]})"
  local recipe="${unpacked_suite[$target]}: ${wanted[*]}"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] && return 0
  echo "Unpacking the $target libraries of Debian ${unpacked_suite[$target]} into $root"
  local apt_state="$sysroots/apt-$target" debs
  rm -rf "$apt_state"
  mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/parts"
  echo "deb [arch=$target signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
       "http://deb.debian.org/debian ${unpacked_suite[$target]} main" >"$apt_state/sources.list"
  local own_lists=(-o "Dir::Etc::SourceList=$apt_state/sources.list" -o "Dir::Etc::SourceParts=$apt_state/parts"
                   -o "Dir::Etc::PreferencesParts=$apt_state/parts" -o "Dir::State::Lists=$apt_state/lists"
                   -o "Dir::Cache=$apt_state/cache" -o Dir::State::status=/dev/null
                   -o "APT::Architecture=$target" -o "APT::Architectures::=$target"
                   -o "APT::Sandbox::User=$(id -un)")
  apt-get "${own_lists[@]}" update -q
  debs=$(mktemp -d)
  (cd "$debs" && apt-get "${own_lists[@]}" download -q "${wanted[@]}")
  rm -rf "$root" "$apt_state"
  mkdir -p "$root"
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$root"; done
  rm -rf "$debs"
  # A link to an absolute path (libtinfo.so) points into the folder.
  find "$root" -type l -lname '/*' | while read -r link; do ln -sfn "$root$(readlink "$link")" "$link"; done
  # A release whose packages keep everything under /usr still has its
  # loader at /lib, where the programs look for it.
  [ -e "$root/lib" ] || ln -s usr/lib "$root/lib"
  [ "$target" != riscv64 ] || build_googletest "$triple" "$root"
  echo "$recipe" >"$stamp"
}

# GoogleTest's static libraries and CMake package, built from this
# machine's sources (Debian's googletest) for a target.
build_googletest() {
  local triple=$1 root=$2 tree
  tree=$(mktemp -d)
  cmake -S /usr/src/googletest -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_C_COMPILER="$triple-gcc" -DCMAKE_CXX_COMPILER="$triple-g++" \
        -DCMAKE_INSTALL_PREFIX="$root/usr" -DCMAKE_INSTALL_LIBDIR="lib/$triple" >/dev/null
  cmake --build "$tree" >/dev/null
  cmake --install "$tree" >/dev/null
  rm -rf "$tree"
}

# The page's cells are drawn in DejaVu Sans Mono, which has the PC glyphs.
# WebKit, Safari's engine, is its MiniBrowser driven by WebKitWebDriver
# (webkit2gtk-driver), on a display of its own (xvfb, whose xvfb-run needs
# xauth) with a session bus of its own (dbus-daemon's dbus-run-session).
web_packages=(cmake ninja-build gettext emscripten nodejs chromium firefox-esr fonts-dejavu-core
              webkit2gtk-driver xvfb xauth dbus-daemon)
# Debian's own nodejs comes without npm, a packaged one from elsewhere with it.
command -v npm >/dev/null || web_packages+=(npm)
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"

# The browser tests drive the installed Chromium through playwright-core and
# the installed Firefox through puppeteer-core (WebDriver BiDi), neither of
# which downloads a browser of its own; npm ci installs exactly the lock
# file's versions.
install_browser_driver() {
  if [ ! -d "$web_tests/node_modules/playwright-core" ] || [ ! -d "$web_tests/node_modules/puppeteer-core" ] ||
     [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
    (cd "$web_tests" && npm ci --no-audit --no-fund)
  fi
}

case "${1:-test}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
  cross) wanted=("${cross_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  *) echo "usage: $0 run|test|package|cross|web" >&2; exit 2 ;;
esac

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# Another apt run (a second build of the project, an unattended upgrade)
# may hold the package lock; wait for it instead of failing.
wait_for_lock=(-o DPkg::Lock::Timeout=900)

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
fi
# The package lists must know every multiarch target's architecture.
new_architectures=()
if [ "${1:-test}" = cross ]; then
  for target in "${multiarch_targets[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$target" || new_architectures+=("$target")
  done
fi
if [ ${#missing[@]} -gt 0 ] || [ ${#new_architectures[@]} -gt 0 ]; then
  for target in "${new_architectures[@]}"; do "${as_root[@]}" dpkg --add-architecture "$target"; done
  "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
if [ "${1:-test}" = cross ]; then
  for target in "${unpacked_targets[@]}"; do unpack_target_libraries "$target"; done
fi

# The tests run the program in Dutch as a user does, in a real locale. It is
# chosen in /etc/locale.gen and made by locale-gen: each upgrade of the
# locales package (the cross step's C libraries bring one) makes the locales
# again from that list alone, and would drop one that localedef made.
if [ "${1:-test}" = test ] && ! { grep -qx 'nl_NL\.UTF-8 UTF-8' /etc/locale.gen &&
                                   locale -a | grep -qix 'nl_NL\.utf-\?8'; }; then
  echo "Making the locale nl_NL.UTF-8"
  "${as_root[@]}" sed -i 's/^# *\(nl_NL\.UTF-8 UTF-8\) *$/\1/' /etc/locale.gen
  grep -qx 'nl_NL\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'nl_NL.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi

[ "${1:-test}" = web ] && install_browser_driver
exit 0
