# Shortcuts for the everyday commands. The build itself is CMake's; see CMakePresets.json.
PRESET ?= release
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
SOURCES = $(shell find include src tests bench examples -name '*.h' -o -name '*.cpp')

# The Debian packages that every build needs, and those of single presets.
PACKAGES := g++ cmake ninja-build libgtest-dev libgmock-dev
PACKAGES_release := libbenchmark-dev
PACKAGES_clang := clang
PACKAGES_fuzz := clang libclang-rt-dev llvm
PACKAGES_x86 := g++-multilib qemu-user googletest
PACKAGES_win64 := g++-mingw-w64-x86-64-posix wine wine64 googletest
PACKAGES_win32 := g++-mingw-w64-i686-posix

.PHONY: demo test bench fuzz build configure format check-format clean

demo: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target ixo2_demo
	build/$(PRESET)/examples/ixo2_demo build/demo

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target ixo2_bench
	build/$(PRESET)/bench/ixo2_bench $(if $(FILTER),--benchmark_filter='$(FILTER)')

# An input that does harm is kept as build/fuzz/crash-*; give it to ixo2_fuzz to run it again.
fuzz:
	$(MAKE) build PRESET=fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/tests/hostile/ixo2_fuzz build/fuzz/corpus -artifact_prefix=build/fuzz/ -fork=$(JOBS) \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=512 -len_control=0 -timeout=20 -ignore_timeouts=0 -ignore_ooms=0

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

configure:
	@scripts/install-packages $(PACKAGES) $(PACKAGES_$(PRESET))
	cmake --preset $(PRESET)

format:
	@scripts/install-packages clang-format
	@clang-format -i $(SOURCES)

check-format:
	@scripts/install-packages clang-format
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
