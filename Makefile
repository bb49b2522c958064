# Two entry points: `make run` and `make test`. Everything else is a helper for them.
BUILD_DIR ?= build
WINDOWS_BUILD_DIR ?= build-windows
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=

ifeq ($(CI),true)
CMAKE_FLAGS += -DFRV_WARNINGS_AS_ERRORS=ON
endif

.PHONY: run test test-sanitize build deps deps-test configure configure-test shipped install package bench fuzz format \
	clean deps-windows windows test-windows qt-windows

# What the package ships: the two programs, the compressed man pages and changelog, the icons.
SHIPPED_TARGETS = fravelon fravelon-cli compressed_docs icons

# Running and packaging need only what builds and runs the programs; the tests' tools come with `make test`.
deps:
	@./scripts/install-deps.sh

deps-test:
	@./scripts/install-deps.sh test

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DFRV_BUILD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null

configure-test: deps-test
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DFRV_BUILD_TESTS=ON $(CMAKE_FLAGS) >/dev/null

build: configure-test
	@cmake --build $(BUILD_DIR) -j $(JOBS)

shipped: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(SHIPPED_TARGETS)

run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target fravelon
	@$(BUILD_DIR)/bin/fravelon

test: build test-sanitize
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-windows FRV_WINDOWS_UI=$(if $(filter command line environment,$(origin FRV_WINDOWS_UI)),$(FRV_WINDOWS_UI),if-built)

deps-windows:
	@./scripts/install-deps.sh windows

# The pinned static Qt for MinGW-w64 that the Windows window program builds on, made once into a cache folder
# outside the project (about 50 minutes on 2 cores).
export FRV_QT_WINDOWS_DIR ?= /var/cache/fravelon/qt6-mingw-6.4.2
qt-windows:
	@./scripts/build-qt-windows.sh

# Whether the Windows build takes in the window program and its tests: yes (the Qt is built when missing),
# if-built (only when the Qt is there) or no. `make test` asks if-built; leaving them out is always said.
FRV_WINDOWS_UI ?= yes

# fravelon-cli.exe and the core tests, cross-built with MinGW-w64 into their own build folder, and fravelon.exe
# and the window tests when the Qt for Windows is there.
windows: deps-windows
	@if [ "$(FRV_WINDOWS_UI)" = yes ]; then ./scripts/build-qt-windows.sh; fi
	@qt=; \
	if [ "$(FRV_WINDOWS_UI)" != no ] && [ -f "$(FRV_QT_WINDOWS_DIR)/.fravelon-complete" ]; then \
		qt="$(FRV_QT_WINDOWS_DIR)"; \
	elif [ "$(FRV_WINDOWS_UI)" = no ]; then \
		echo "NOTE: FRV_WINDOWS_UI=no leaves out the Windows window program and its tests. Run them with: make test-windows"; \
	else \
		echo "NOTE: the Windows window program and its tests are left out: no Qt for Windows in $(FRV_QT_WINDOWS_DIR)." \
			"Run them with: make test-windows (it builds that Qt once, about 50 minutes)"; \
	fi; \
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DFRV_LINUX_CLI=$(abspath $(BUILD_DIR))/bin/fravelon-cli -DFRV_QT_WINDOWS_DIR="$$qt" $(CMAKE_FLAGS) >/dev/null && \
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target fravelon-cli core_tests fake_game $${qt:+fravelon ui_tests}

# The core tests and the window tests under Wine, in a Wine prefix of the build folder, then the two builds side by
# side (which needs the Linux fravelon-cli).
test-windows: windows
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target fravelon-cli
	@./scripts/wine-test.sh $(WINDOWS_BUILD_DIR)

# The core tests once more in a Debug build, asserts on, under AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_DIR ?= build-sanitize
test-sanitize: deps-test
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DFRV_SANITIZE=ON -DFRV_BUILD_UI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target core_tests
	@cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# `make install PREFIX=/usr DESTDIR=/tmp/stage` installs into /tmp/stage/usr.
install: shipped
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of what `make install` puts in place, in $(BUILD_DIR).
package: shipped
	@cd $(BUILD_DIR) && cpack -G DEB

bench: configure-test
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/benchmarks/bench_*; do echo "== $$b"; $$b; done

fuzz: deps-test
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRV_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@echo "Fuzzers are in build-fuzz/fuzz/ (run e.g. build-fuzz/fuzz/fuzz_ini_reader -max_total_time=60)"

format:
	@find src tests benchmarks fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(WINDOWS_BUILD_DIR) build-fuzz
