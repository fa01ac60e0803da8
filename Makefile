# Thin wrapper over CMake. Each build first installs the Debian packages it
# needs and the machine lacks (.ci/deps names them all).
#   make run   Release build, then the bundled example runs
#   make test  checked build (bounds checks, AddressSanitizer, UBSan), then every test
#              (CHECKED_FLAGS=-DTORVA_BENCH=ON also builds the benchmarks there, on
#              the optimised engine the whole-run tests use, as CI does)
#   make bench Release build of the benchmarks in bench/, then runs them
#   make fuzz  clang build of the fuzz target, then fuzzes for FUZZ_TIME seconds
#              (new inputs in build/fuzz/found; crash files in build/fuzz/)
#   make fuzz-ci  the same over the seed corpus plus a bounded number of new
#              inputs, as CI runs it
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
CHECKED := build/check
CHECKED_FLAGS ?=
EXAMPLES := $(sort $(dir $(wildcard examples/*/Names.dat)))

BENCH := build/bench
FUZZ := build/fuzz
FUZZ_TIME ?= 1800
FUZZ_CORPUS := $(CURDIR)/tests/fuzz/corpus
# The target runs in a run folder of its own: every path it gets is absolute.
FUZZ_FLAGS := -timeout=10 -rss_limit_mb=4096 -max_len=16384 -artifact_prefix=$(CURDIR)/$(FUZZ)/

.PHONY: run test release checked bench bench-build fuzz fuzz-build fuzz-ci clean

release:
	@.ci/deps build
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DTORVA_TESTS=OFF > /dev/null
	cmake --build $(RELEASE) -j $(JOBS)

run: release
	@set -e; for ex in $(EXAMPLES); do \
	  name=$$(basename $$ex); dest=build/examples/$$name; \
	  rm -rf $$dest; mkdir -p $$dest; cp -r $$ex. $$dest/; \
	  echo "== example $$name (outputs in $$dest)"; \
	  $(RELEASE)/torva $$dest; \
	done

checked:
	@.ci/deps test
	cmake -S . -B $(CHECKED) -DCMAKE_BUILD_TYPE=Debug -DTORVA_CHECKED=ON -DTORVA_TESTS=ON $(CHECKED_FLAGS) > /dev/null
	cmake --build $(CHECKED) -j $(JOBS)

test: checked
	cd $(CHECKED) && ctest --output-on-failure -j $(JOBS)

bench-build:
	@.ci/deps bench
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DTORVA_TESTS=OFF -DTORVA_BENCH=ON > /dev/null
	cmake --build $(BENCH) -j $(JOBS)

bench: bench-build
	@if [ -x $(BENCH)/bench_torva ]; then $(BENCH)/bench_torva; else echo "no benchmarks"; fi

fuzz-build:
	@.ci/deps fuzz
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTORVA_FUZZ=ON -DTORVA_TESTS=OFF > /dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_run

# Every seed, then new inputs up to 2000 runs or 90 seconds; any crash, hang,
# sanitizer report or bounds fault fails.
fuzz-ci: fuzz-build
	@work=$$(mktemp -d); trap 'rm -rf $$work' EXIT; \
	$(FUZZ)/fuzz_run $(FUZZ_FLAGS) -runs=2000 -max_total_time=90 -print_final_stats=1 \
	  $$work $(FUZZ_CORPUS) 2>&1 | grep -v -E '^#[0-9]+ +(NEW|REDUCE|pulse)' ; exit $${PIPESTATUS[0]}

fuzz: fuzz-build
	mkdir -p $(FUZZ)/found
	$(FUZZ)/fuzz_run $(FUZZ_FLAGS) -max_total_time=$(FUZZ_TIME) $(CURDIR)/$(FUZZ)/found $(FUZZ_CORPUS)

clean:
	rm -rf build
