# The everyday commands. Each first installs whatever Debian packages are
# missing: make build and make run the set that building and running need,
# the others that and what the tests, the benchmarks and the .deb need.
JOBS ?= $(shell nproc)
# Without the sub-makes' "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all deps deps-test build build-all run test package debug asan test-asan bench format check-format clean

all: build

deps:
	@scripts/install-deps

deps-test:
	@scripts/install-deps --test

# make build and make run build only the program. A fresh build/release is
# configured without the tests, whose libraries they do not install; make
# test turns the tests on, and a later make run leaves them on.
build: deps
	@cmake --preset release $(if $(wildcard build/release/CMakeCache.txt),,-DKEYTUTOR_BUILD_TESTS=OFF) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target keytutor

run: build
	@scripts/run-tutor build/release/bin/keytutor

# Everything: the program, the tests, the fuzzer, the memcheck driver, the tools.
build-all: deps-test
	@cmake --preset release -DKEYTUTOR_BUILD_TESTS=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)

test: build-all
	@ctest --preset release -j $(JOBS)

# The Debian package, built from debian/ with dpkg-buildpackage: the .deb and
# the source package in build/deb/
package: deps-test
	@scripts/build-deb build/deb $(JOBS)

debug: deps-test
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-asan: asan
	@ctest --preset asan -j $(JOBS)

bench: deps-test
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@scripts/run-bench build/bench

format:
	@scripts/check-format --fix

check-format:
	@scripts/check-format

clean:
	rm -rf build
