# Set-up commands. Both install whatever Debian packages are missing first.
#   make run    build the window (Release) and start it
#   make test   build everything and run the whole suite, then again under ASan+UBSan (but for the stray
#               stress test, a timing test of whole processes), the threaded tests under TSan, and the
#               Windows build under Wine (make test-windows)
#   make demo   build the window and the virtual board (Release), start the board and the window on it
#   make bench  build and run the benchmarks
#   make stress the stray property test on the virtual clock (STRAY_CASES cases of each job at each pace),
#               then fenro-cli against a board that sends stray bytes, with every core busy (STRESS_RUNS runs)
#   make screenshots  refresh docs/screenshots under Xvfb
#   make screenshots-windows  refresh docs/screenshots/windows-*.png: the Windows window under Wine
#   make install PREFIX=/usr/local
#   make package  build the Debian package build/release/fenro_*.deb
#   make windows  cross-build build/windows/Fenro.exe, fenro-cli.exe and FenroSetup-VERSION.exe for 64-bit
#               Windows (mingw-w64, NSIS)
#   make test-windows  the Windows build's tests under Wine (part of make test), then fenro-cli.exe under
#               Wine against the virtual board

PREFIX ?= /usr/local
STRESS_RUNS ?= 120
STRAY_CASES ?= 5000
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

.PHONY: deps release windows test-windows run test test-release test-asan test-tsan demo bench stress screenshots screenshots-windows install package clean

deps:
	@scripts/install-deps.sh

build/release/build.ninja:
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DFENRO_BENCH=ON

build/asan/build.ninja:
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DFENRO_SANITIZE=address

build/windows/build.ninja:
	cmake -S . -B build/windows $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release

build/tsan/build.ninja:
	cmake -S . -B build/tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DFENRO_SANITIZE=thread -DFENRO_GUI=OFF

release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

windows: deps build/windows/build.ninja
	cmake --build build/windows -j $(JOBS) --target fenro-cli Fenro fenro_installer

# The Windows build's unit tests under Wine, then fenro-cli.exe against the Linux virtual board on COM7.
test-windows: windows build/release/build.ninja
	cmake --build build/windows -j $(JOBS)
	cmake --build build/release -j $(JOBS) --target fenro-board-sim
	cd build/windows && ctest --output-on-failure
	tests/windows/cli-under-wine.sh build/windows/fenro-cli.exe build/release/tools/board-sim/fenro-board-sim

# run and demo build only the programs they start; the tests and benchmarks wait for make test and bench.
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target Fenro
	./build/release/src/app/Fenro

test: test-release test-asan test-tsan test-windows
	@echo "All test runs passed."

test-release: release
	cd build/release && ctest --output-on-failure -j $(JOBS)

test-asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)
	cd build/asan && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) -LE stress

test-tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target fenro_threaded_tests
	cd build/tsan && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) -L threaded

demo: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target Fenro fenro-board-sim
	scripts/demo.sh build/release

bench: release
	scripts/bench.sh build/release

# Builds only the programs and the test it runs; FENRO_STRESS_SEED=N repeats a run's settings.
stress: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target fenro_cli_stress_tests fenro_pace_tests
	FENRO_STRAY_CASES=$(STRAY_CASES) build/release/tests/pace/fenro_pace_tests --gtest_filter='*StrayProperty*'
	FENRO_STRESS_RUNS=$(STRESS_RUNS) build/release/tests/cli/fenro_cli_stress_tests

screenshots: release
	scripts/screenshots.sh build/release

screenshots-windows: windows build/release/build.ninja
	scripts/windows-screenshots.sh build/windows build/release

install: release
	cmake --install build/release --prefix $(PREFIX)

# Only what the package holds is built; the tests and benchmarks wait for make test and bench.
package: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target fenro_package_contents
	cd build/release && cpack -G DEB
	@ls build/release/fenro_*.deb

clean:
	rm -rf build
