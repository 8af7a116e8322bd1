# Front door: `make run` and `make test` install what is missing, build and go.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PORTABLE_BUILD ?= build-portable
WIN64_BUILD ?= build-win64
WIN32_BUILD ?= build-win32
WIN64_BENCH_BUILD ?= build-win64-bench
ARM64_BUILD ?= build-arm64
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8080
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

# Debian packages that building and running the two programs need (`make run`).
RUN_PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev qt6-wayland \
                fonts-dejavu-core

# What the tests, the benchmarks, the lint and the package add.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev clang-format python3 xvfb xauth \
                 xdotool xclip x11-utils x11-xserver-utils imagemagick openbox \
                 desktop-file-utils appstream dbus at-spi2-core python3-pyatspi gawk time \
                 locales weston wl-clipboard xwayland orca lintian dpkg-dev man-db parallel \
                 clang-tidy eslint flake8 shellcheck

PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES)

# Only `make fuzz` needs these: clang and its libFuzzer runtime (libclang_rt.fuzzer).
FUZZ_PACKAGES := cmake make clang libclang-rt-14-dev

# Only `make windows` needs these: the mingw-w64 cross compilers, wine64 to run the x86_64 tests,
# wixl (msitools) for the installer. Never wine32: 32-bit code cannot run on these machines, and
# it would make the /usr/bin/wine wrapper pick a loader that fails for 64-bit programs too.
WINDOWS_PACKAGES := cmake make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 \
                    msitools wixl python3 locales

# Only `make arm64` needs these: the aarch64 cross compiler, qemu to run its programs, the
# GoogleTest sources it builds for arm64, and the tools of the package and of the batch comparison.
# ARM64_LIBRARIES are arm64 packages from Debian's multiarch, next to the amd64 ones.
ARM64_PACKAGES := cmake make g++-aarch64-linux-gnu qemu-user-static googletest dpkg-dev lintian \
                  python3 locales
ARM64_LIBRARIES := qt6-base-dev:arm64 libgl-dev:arm64 libxcb1-dev:arm64

# Only `make web` and `make web-test` need these: emscripten (with clang, lld, binaryen), node and
# its acorn for emscripten's optimizer, and the three engines the page is tested on: headless
# Chromium through Selenium, headless Firefox through WebDriver BiDi (a WebSocket client),
# WebKitGTK's MiniBrowser through WebKitWebDriver on an Xvfb display (xclip reads its clipboard).
WEB_PACKAGES := cmake make emscripten nodejs node-acorn python3 chromium chromium-driver \
                python3-selenium firefox-esr python3-websocket webkit2gtk-driver xvfb xauth xclip \
                locales

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps run-deps fuzz-deps windows-deps arm64-deps web-deps configure build programs test \
        run bench asan fuzz portable-test package format lint lint-web lint-scripts windows \
        windows-test windows-bench arm64 arm64-test \
        web web-run web-test clean FORCE

all: build

# $(call install-missing,<packages>): installs those of the packages that are not installed.
define install-missing
	@missing=$$(for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	else echo "All packages present."; fi
endef

deps:
	$(call install-missing,$(PACKAGES))

run-deps:
	$(call install-missing,$(RUN_PACKAGES))

fuzz-deps:
	$(call install-missing,$(FUZZ_PACKAGES))

windows-deps:
	$(call install-missing,$(WINDOWS_PACKAGES))

# The arm64 architecture is added to dpkg once; apt then knows its packages. Installing an arm64
# library upgrades its amd64 twin, if older, to the same version (multiarch needs them equal).
arm64-deps:
	@dpkg --print-foreign-architectures | grep -qx arm64 || \
	  { echo "Adding the arm64 architecture"; $(SUDO) dpkg --add-architecture arm64 && \
	    $(SUDO) apt-get update -qq; }
	$(call install-missing,$(ARM64_PACKAGES) $(ARM64_LIBRARIES))
web-deps:
	$(call install-missing,$(WEB_PACKAGES))

# The build tree remembers the flags it was configured with; other flags re-configure it.
# TESTING=OFF configures without the tests and benchmarks, so GoogleTest and Google Benchmark
# need not be installed.
TESTING ?= ON
CONFIG_FLAGS := $(strip -DBUILD_TESTING=$(TESTING) $(CMAKE_FLAGS))
FLAGS_STAMP := $(BUILD)/cmake-flags
ifneq ($(file < $(FLAGS_STAMP)),$(CONFIG_FLAGS))
$(BUILD)/CMakeCache.txt: FORCE
endif

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIG_FLAGS)
	printf '%s' '$(subst ','\'',$(CONFIG_FLAGS))' > $(FLAGS_STAMP)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: deps
	$(MAKE) build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j$(JOBS)

# Only the two programs. A tree configured with the tests keeps them; a new one is configured
# without, so that only the run packages are needed.
programs: run-deps
	$(MAKE) configure TESTING=$(shell grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt && echo ON || echo OFF)
	cmake --build $(BUILD) -j$(JOBS) --target Kestrin kestrin-batch

run: programs
	$(BUILD)/Kestrin

bench: deps
	$(MAKE) build
	cmake --build $(BUILD) --target benchmarks -j$(JOBS)
	cmake -S . -B $(PORTABLE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_BUILD_QT=OFF \
	  -DKESTRIN_BUILD_BENCHMARKS=OFF -DKESTRIN_PORTABLE_EXTENDED=ON $(CMAKE_FLAGS)
	cmake --build $(PORTABLE_BUILD) --target kestrin-batch -j$(JOBS)
	KESTRIN_PORTABLE_BUILD=$(PORTABLE_BUILD) bench/run.sh $(BUILD)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j$(JOBS) -LE e2e

SOURCES = $(shell find src app tests bench fuzz tools -name '*.cpp' -o -name '*.h')

# The tests without a window (core, controls, form, batch, the fuzz corpora) with the portable
# extended type forced, as aarch64 and the browser get it, in a tree of their own.
portable-test: deps
	cmake -S . -B $(PORTABLE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_BUILD_QT=OFF \
	  -DKESTRIN_BUILD_BENCHMARKS=OFF -DKESTRIN_PORTABLE_EXTENDED=ON $(CMAKE_FLAGS)
	cmake --build $(PORTABLE_BUILD) -j$(JOBS)
	cd $(PORTABLE_BUILD) && ctest --output-on-failure --timeout 600 -j$(JOBS) -L unit

# libFuzzer targets in their own clang build tree, each run for FUZZ_SECONDS.
fuzz: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRIN_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzzers -j$(JOBS)
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Kestrin for Windows, cross-built: the programs, their .msi and .zip for x86_64 in $(WIN64_BUILD)
# (with the tests, which run under wine64) and for i686 in $(WIN32_BUILD) (built only: 32-bit code
# cannot run here). The x86_64 tests compare kestrin-batch.exe with this machine's build, so that
# is built too, and they check the i686 programs' imports.
WINDOWS_CMAKE = cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

windows: deps windows-deps
	$(WINDOWS_CMAKE) -S . -B $(WIN32_BUILD) --toolchain cmake/toolchains/mingw-w64-i686.cmake \
	  -DBUILD_TESTING=OFF
	cmake --build $(WIN32_BUILD) -j$(JOBS)
	$(MAKE) configure
	cmake --build $(BUILD) -j$(JOBS) --target kestrin-batch
	$(WINDOWS_CMAKE) -S . -B $(WIN64_BUILD) --toolchain cmake/toolchains/mingw-w64-x86_64.cmake \
	  -DKESTRIN_HOST_BATCH=$(CURDIR)/$(BUILD)/kestrin-batch -DKESTRIN_I686_BUILD=$(CURDIR)/$(WIN32_BUILD)
	cmake --build $(WIN64_BUILD) -j$(JOBS)

# One fresh wine prefix for the run (the CTest fixture wine_prefix), removed at its end.
windows-test: windows
	cd $(WIN64_BUILD) && ctest --output-on-failure --timeout 900 -j$(JOBS)

# The native window's long-text benchmarks under wine64, in a tree of their own: Google Benchmark
# is built from its pinned source for mingw there, so that neither `make windows` nor its tests
# depend on it.
windows-bench: deps windows-deps
	$(WINDOWS_CMAKE) -S . -B $(WIN64_BENCH_BUILD) --toolchain cmake/toolchains/mingw-w64-x86_64.cmake \
	  -DBUILD_TESTING=OFF -DKESTRIN_BUILD_BENCHMARKS=ON
	cmake --build $(WIN64_BENCH_BUILD) -j$(JOBS) --target bench_win32_input
	bench/win32_input.sh $(WIN64_BENCH_BUILD)

# Kestrin for 64-bit ARM Linux, cross-built into $(ARM64_BUILD): the two programs, the tests of
# core, controls, form, batch and the desktop integration, and the package
# $(ARM64_BUILD)/kestrin_<version>_arm64.deb. The tests compare kestrin-batch and the package with
# this machine's, so $(BUILD) and its package are built too (already there after `make test`).
ARM64_CMAKE = cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

arm64: deps arm64-deps
	$(MAKE) configure
	cmake --build $(BUILD) -j$(JOBS) --target package
	$(ARM64_CMAKE) -S . -B $(ARM64_BUILD) --toolchain cmake/toolchains/aarch64-linux-gnu.cmake \
	  -DKESTRIN_HOST_BUILD=$(CURDIR)/$(BUILD)
	cmake --build $(ARM64_BUILD) -j$(JOBS)
	cmake --build $(ARM64_BUILD) --target package

# Every test under qemu-aarch64, the comparisons with this machine's build included.
arm64-test: arm64
	cd $(ARM64_BUILD) && ctest --output-on-failure --timeout 900 -j$(JOBS)
# Kestrin in the browser: the site a web host serves in $(WEB_BUILD)/site/ and kestrin-batch for
# node in $(WEB_BUILD)/kestrin-batch.js. Emscripten's optimizer needs Debian's acorn, which only
# Debian's node finds by itself (NODE_PATH).
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

# Serves the site on the loopback only.
web-run: web
	@echo "Kestrin: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The page in Chromium, Firefox and WebKit, and the node batch against this machine's kestrin-batch.
web-test: web run-deps
	$(MAKE) configure TESTING=$(shell grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt && echo ON || echo OFF)
	cmake --build $(BUILD) -j$(JOBS) --target kestrin-batch
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DKESTRIN_HOST_BATCH=$(CURDIR)/$(BUILD)/kestrin-batch
	cd $(WEB_BUILD) && $(WEB_ENV) ctest --output-on-failure --timeout 900

# The Debian package, build/kestrin_<version>_<arch>.deb, from the same build tree.
package: deps
	$(MAKE) configure
	cmake --build $(BUILD) -j$(JOBS) --target package

format:
	clang-format -i $(SOURCES)

# Formatting and static analysis of our own code; any finding fails. clang-tidy reads the
# compile commands of the build tree, which its configuration writes (no header of ours is
# generated by the build); the LTO flags there are GCC's, which clang-tidy's clang would report
# as unknown.
# The code built for Windows only is read from the x86_64 Windows tree's compile commands, which
# need just its configuration (it generates no header). Its compiler is mingw's g++: clang gets
# the mingw target and, as clang does not find a "12-posix" GCC on its own, g++'s C++ and mingw
# include folders.
WINDOWS_ONLY_SOURCES := '$(CURDIR)/(src/(win32|winsys|batch/win32)|app/[^/]+/windows_main\.cpp|tests/(win32|winsys|batch/win32))'
MINGW_INCLUDES = $(shell echo | x86_64-w64-mingw32-g++-posix -xc++ -E -v - 2>&1 | \
  sed -n '/<\.\.\.> search starts/,/End of/p' | grep -E '/c\+\+|mingw32/include$$')

# The browser's code is read from the browser tree's compile commands, configured as `make web`
# configures it. Their compiler is em++, which adds emscripten's target, sysroot and defines by
# itself: clang gets them from `em++ --cflags`.
WEB_ONLY_SOURCES := '$(CURDIR)/(src/web/[^/]+|tests/web/conformance/[^/]+|tools/[^/]+/[^/]+|app/kestrin-batch/node_main)\.cpp$$'
WEB_TIDY_FLAGS = $(shell em++ --cflags)
# The site's scripts, the service worker's template included (its placeholders are strings).
SITE_SCRIPTS := $(wildcard src/web/site/*.js) src/web/site/sw.js.in
# Every shell script, read from the top folder, where their `shellcheck source=` lines start.
SHELL_SCRIPTS = .ci/run $(shell find . -type d \( -name .git -o -name 'build*' \) -prune -o \
  -name '*.sh' -print)

lint: deps windows-deps web-deps
	clang-format --dry-run --Werror $(SOURCES)
	$(MAKE) lint-scripts
	$(MAKE) lint-web
	$(MAKE) configure
	run-clang-tidy -quiet -p $(BUILD) -j$(JOBS) -extra-arg=-Wno-ignored-optimization-argument '$(CURDIR)/(src|app|tests|bench|fuzz)/.*\.cpp$$'
	[ -f $(WIN64_BUILD)/CMakeCache.txt ] || $(WINDOWS_CMAKE) -S . -B $(WIN64_BUILD) \
	  --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
	run-clang-tidy -quiet -p $(WIN64_BUILD) -j$(JOBS) -extra-arg=-Wno-ignored-optimization-argument \
	  -extra-arg=--target=x86_64-w64-windows-gnu $(addprefix -extra-arg=-isystem,$(MINGW_INCLUDES)) \
	  $(WINDOWS_ONLY_SOURCES)

# The parts of the lint that need neither the Linux nor the Windows tree, first as they are
# quick, and each on its own: the browser's C++ and site scripts; the Python and shell scripts.
lint-web: deps web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS)
	cmake --build $(WEB_BUILD) --target kestrin_locale_table
	run-clang-tidy -quiet -p $(WEB_BUILD) -j$(JOBS) $(addprefix -extra-arg=,$(WEB_TIDY_FLAGS)) \
	  $(WEB_ONLY_SOURCES)
	$(WEB_ENV) eslint --format unix $(SITE_SCRIPTS)

lint-scripts: deps
	flake8
	shellcheck -x $(SHELL_SCRIPTS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN64_BUILD) $(WIN32_BUILD) $(ARM64_BUILD) \
	  $(WEB_BUILD)

FORCE:
