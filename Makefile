# Everything a newcomer needs: `make run` and `make test` install what is missing, build
# and go. Build trees: build/ (normal), build-sanitize/ (address + undefined behaviour),
# build-fuzz/ (clang, libFuzzer targets of the file readers).
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
WERROR  := $(if $(CI),ON,OFF)
PREFIX  ?= /usr/local
CMAKE   := cmake -S . -DQUORBS_WERROR=$(WERROR)
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 30

.PHONY: all setup build build-sanitize build-fuzz test test-sanitize fuzz fuzz-ci soak bench bench-desktop run merge install uninstall clean

all: build

setup:
	@bash scripts/setup

build: setup
	$(CMAKE) -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

build-sanitize: setup
	$(CMAKE) -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORBS_SANITIZE=ON -DQUORBS_BENCH=OFF
	cmake --build build-sanitize -j $(JOBS)

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

build-fuzz: setup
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

bench: build
	./build/bin/quorbs_bench --benchmark_counters_tabular=true

# CPU of the main program and the X server beside XScreenSaver's qix, under Xvfb (minutes).
bench-desktop: build
	@command -v xdotool >/dev/null || apt-get install -y xdotool
	@[ -x /usr/libexec/xscreensaver/qix ] || apt-get install -y xscreensaver-data xscreensaver-data-extra
	python3 tools/desktop-cost --build build

run: build
	@if [ -x build/bin/quorbs44 ]; then bash scripts/run-in-folder build/run build/bin/quorbs44; \
	else echo "make run: the main program quorbs44 is not built yet (only the engine and tests exist so far)"; exit 1; fi

merge: build
	@if [ -x build/bin/o_merge ]; then bash scripts/run-in-folder build/run build/bin/o_merge; \
	else echo "make merge: the merge tool o_merge is not built yet"; exit 1; fi

# Installs the programs that are built, with launchers, desktop entries and icons.
install: build
	cmake --install build --prefix $(PREFIX)

# Removes exactly what the last install from build/ put down (build/install_manifest.txt).
uninstall:
	bash scripts/uninstall build/install_manifest.txt

clean:
	rm -rf build build-sanitize build-fuzz
