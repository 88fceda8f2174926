# The everyday commands. Each first installs whatever Debian packages are missing.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test package debug asan test-asan bench format check-format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@scripts/run-tutor build/release/bin/keytutor

test: build
	@ctest --preset release -j $(JOBS)

# The .deb, from the Release build: build/release/keytutor_VERSION_ARCH.deb
package: build
	@cmake --build --preset release --target package

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-asan: asan
	@ctest --preset asan -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@scripts/run-bench build/bench

format:
	@scripts/check-format --fix

check-format:
	@scripts/check-format

clean:
	rm -rf build
