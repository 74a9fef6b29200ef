# Shortcuts for the everyday commands. The build itself is CMake's; see CMakePresets.json.
PRESET ?= release
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
SOURCES = $(shell find include src tests bench examples -name '*.h' -o -name '*.cpp')

.PHONY: demo test bench format check-format configure clean

demo: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target ixo2_demo
	build/$(PRESET)/examples/ixo2_demo build/demo

test: configure
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)

bench: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target ixo2_bench
	build/$(PRESET)/bench/ixo2_bench $(if $(FILTER),--benchmark_filter='$(FILTER)')

format:
	@scripts/install-packages clang-format
	@clang-format -i $(SOURCES)

check-format:
	@scripts/install-packages clang-format
	@clang-format --dry-run --Werror $(SOURCES)

configure:
	@scripts/install-packages $(PACKAGES)
	cmake --preset $(PRESET)

clean:
	rm -rf build
