# Everything a newcomer needs: `make run` and `make test` install what is missing, build
# and go. Each target installs (scripts/setup PURPOSE) and builds only what it needs:
# `make run`, `make merge` and `make install` the two programs and what they link; `make
# test` everything with the tests; `make bench` the benchmarks. Build trees: build/
# (normal), build-sanitize/ (address + undefined behaviour), build-fuzz/ (clang, libFuzzer
# targets of the file readers).
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
WERROR  := $(if $(CI),ON,OFF)
PREFIX  ?= /usr/local
CMAKE   := cmake -S . -DQUORBS_WERROR=$(WERROR)
CONFIGURE := $(CMAKE) -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
PROGRAMS  := quorbs44 o_merge quorbs_data
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 30

.PHONY: all setup programs build build-sanitize build-fuzz test test-sanitize fuzz fuzz-ci soak bench bench-desktop run merge install uninstall deb test-deb clean

all: build

setup:
	@bash scripts/setup test

# The two programs and their data in build/bin, nothing else.
programs:
	@bash scripts/setup run
	$(CONFIGURE)
	cmake --build build -j $(JOBS) --target $(PROGRAMS)

# Everything: programs, tools, demos, tests (and the benchmarks when Google Benchmark is there).
build:
	@bash scripts/setup test
	$(CONFIGURE)
	cmake --build build -j $(JOBS)

build-sanitize:
	@bash scripts/setup test
	$(CMAKE) -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORBS_SANITIZE=ON -DQUORBS_BENCH=OFF
	cmake --build build-sanitize -j $(JOBS)

# The unit suite runs as one program in a shuffled order, so a test that leans on what
# another left behind shows up; the seed is printed, and `make test SEED=n` reruns that
# order. Then ctest runs the end-to-end scripts.
test: build
	@seed=$${SEED:-$$(( $$(od -An -N2 -tu2 /dev/urandom) % 99999 + 1 ))}; \
	echo "unit tests in shuffled order, seed $$seed"; \
	cd build && timeout 900 ./bin/quorbs_tests --gtest_shuffle --gtest_random_seed=$$seed --gtest_brief=1 || \
	  { echo "unit tests failed in the order of seed $$seed; rerun that order with make test SEED=$$seed"; \
	    echo "or alone: (cd build && ./bin/quorbs_tests --gtest_shuffle --gtest_random_seed=$$seed)"; exit 1; }
	cd build && ctest --output-on-failure -j $(JOBS) -R '^e2e\.'

test-sanitize: build-sanitize
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/soak-third-party-leaks.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

build-fuzz:
	@bash scripts/setup fuzz
	$(CMAKE) -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUORBS_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)

# Each fuzz target runs FUZZ_SECONDS on a copy of its corpus; fuzz-ci runs a short while
# and fails on any finding.
fuzz: build-fuzz
	bash scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

fuzz-ci: build-fuzz
	bash scripts/run-fuzzers build-fuzz 20

# The sanitizer build of quorbs44 under Xvfb, poked at random for SOAK_MINUTES while
# o_merge copies into its settings file (scripts/soak says what is checked).
soak: build-sanitize
	bash scripts/soak build-sanitize $(SOAK_MINUTES)

bench:
	@bash scripts/setup bench
	$(CONFIGURE)
	cmake --build build -j $(JOBS) --target quorbs_bench
	./build/bin/quorbs_bench --benchmark_counters_tabular=true

# CPU of the main program and the X server beside XScreenSaver's qix, under Xvfb (minutes).
bench-desktop: build
	@command -v xdotool >/dev/null || apt-get install -y --no-install-recommends xdotool
	@[ -x /usr/libexec/xscreensaver/qix ] || apt-get install -y --no-install-recommends xscreensaver-data xscreensaver-data-extra
	python3 tools/desktop-cost --build build

# Both show a window: with no display to show it on they say so before building anything.
NEED_DISPLAY = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error no display for make $@ (neither DISPLAY nor WAYLAND_DISPLAY is set)))

run:
	$(NEED_DISPLAY)
	@$(MAKE) --no-print-directory programs
	@bash scripts/run-in-folder build/run build/bin/quorbs44

merge:
	$(NEED_DISPLAY)
	@$(MAKE) --no-print-directory programs
	@bash scripts/run-in-folder build/run build/bin/o_merge

# Installs the two programs, stripped, with launchers, desktop entries, icons, man pages
# and AppStream metadata, then refreshes the desktop's caches where their tools are.
install:
	@bash scripts/setup install
	$(CONFIGURE)
	cmake --build build -j $(JOBS) --target $(PROGRAMS) quorbs_icons
	cmake --install build --prefix $(PREFIX) --strip

# Removes exactly what the last install under PREFIX put down, from the manifest it keeps
# there (PREFIX/share/quorbits/install_manifest.txt, or share/quorbs44 where an install
# before 4.4 kept it); works without the build tree.
uninstall:
	@m="$(PREFIX)/share/quorbits/install_manifest.txt"; \
	[ -f "$$m" ] || [ ! -f "$(PREFIX)/share/quorbs44/install_manifest.txt" ] || m="$(PREFIX)/share/quorbs44/install_manifest.txt"; \
	bash scripts/uninstall "$$m"

# The Debian package, built by dpkg-buildpackage from debian/ in a copy of the tree, into
# build-deb/ (scripts/make-deb).
deb:
	@bash scripts/setup deb
	JOBS=$(JOBS) bash scripts/make-deb build-deb

# Installs that package on this machine with apt, checks it and removes it again
# (scripts/test-deb): this changes the machine, as root.
test-deb: deb
	bash scripts/test-deb build-deb

clean:
	rm -rf build build-sanitize build-fuzz build-deb
