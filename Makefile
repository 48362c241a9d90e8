# Everything a newcomer needs: `make run` and `make test` install what is missing, build
# and go. Build trees: build/ (normal), build-sanitize/ (address + undefined behaviour).
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
WERROR  := $(if $(CI),ON,OFF)
CMAKE   := cmake -S . -DQUORBS_WERROR=$(WERROR)

.PHONY: all setup build build-sanitize test test-sanitize bench run merge clean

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

bench: build
	./build/bin/quorbs_bench --benchmark_counters_tabular=true

run: build
	@if [ -x build/bin/quorbs44 ]; then bash scripts/run-in-folder build/run build/bin/quorbs44; \
	else echo "make run: the main program quorbs44 is not built yet (only the engine and tests exist so far)"; exit 1; fi

merge: build
	@if [ -x build/bin/o_merge ]; then bash scripts/run-in-folder build/run build/bin/o_merge; \
	else echo "make merge: the merge tool o_merge is not built yet"; exit 1; fi

clean:
	rm -rf build build-sanitize
