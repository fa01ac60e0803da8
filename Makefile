# Thin wrapper over CMake.
#   make run   Release build, then the bundled example runs
#   make test  checked build (bounds checks, AddressSanitizer, UBSan), then every test
#   make bench Release build of the benchmarks in bench/, then runs them
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
CHECKED := build/check
EXAMPLES := $(sort $(dir $(wildcard examples/*/Names.dat)))

BENCH := build/bench

.PHONY: run test release checked bench bench-build clean

release:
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
	cmake -S . -B $(CHECKED) -DCMAKE_BUILD_TYPE=Debug -DTORVA_CHECKED=ON -DTORVA_TESTS=ON > /dev/null
	cmake --build $(CHECKED) -j $(JOBS)

test: checked
	cd $(CHECKED) && ctest --output-on-failure -j $(JOBS)

bench-build:
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DTORVA_TESTS=OFF -DTORVA_BENCH=ON > /dev/null
	cmake --build $(BENCH) -j $(JOBS)

bench: bench-build
	@if [ -x $(BENCH)/bench_torva ]; then $(BENCH)/bench_torva; else echo "no benchmarks"; fi

clean:
	rm -rf build
