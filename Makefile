# pitchrun: `make play` to play, `make test` to build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps configure build play install test test-asan bench fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/pitchrun

# Under the GNU directories of PREFIX (default /usr/local); DESTDIR stages it elsewhere.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# Every test: the normal build, then the same tests under AddressSanitizer and UBSan.
# Tests that draw need a display; scripts/with-display starts Xvfb when there is none.
test: deps
	@$(MAKE) --no-print-directory build BUILD=$(BUILD) CMAKE_FLAGS="$(CMAKE_FLAGS) -DPITCHRUN_WERROR=ON"
	@scripts/with-display ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# GL drivers leak, and unload before the leak check can name them: tests that draw (suites named
# *Gl) run without the leak check; everything else runs with it.
test-asan: deps
	@$(MAKE) --no-print-directory build BUILD=$(BUILD)-asan \
	  CMAKE_FLAGS="$(CMAKE_FLAGS) -DPITCHRUN_WERROR=ON -DPITCHRUN_SANITIZE=ON -DPITCHRUN_BENCH=OFF"
	@ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  scripts/with-display ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) -E 'Gl\.'
	@ASAN_OPTIONS=detect_leaks=0 \
	  scripts/with-display ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) -R 'Gl\.'

bench: build
	@scripts/with-display ./$(BUILD)/bench/pitchrun_bench

# Every fuzz target under libFuzzer and AddressSanitizer, each for a short run (FUZZ_TIME seconds)
# from its seeds: the dictionary loader, the saved-state reader, the input-script parser and the
# replay reader.
FUZZ_TIME ?= 20
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer
FUZZ_TARGETS = diction:resources/lang prefs:fuzz/corpus/prefs input_script:fuzz/corpus/input_script \
  replay:fuzz/corpus/replay
fuzz:
	@scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPITCHRUN_FUZZ=ON \
	  -DPITCHRUN_TESTS=OFF -DPITCHRUN_BENCH=OFF -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),fuzz_$(firstword $(subst :, ,$(t))))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}; seeds=$${t#*:}; \
	  mkdir -p $(BUILD)-fuzz/corpus/$$name; \
	  echo "fuzz_$$name: $(FUZZ_TIME) s"; \
	  ./$(BUILD)-fuzz/fuzz/fuzz_$$name -max_total_time=$(FUZZ_TIME) -timeout=5 -print_final_stats=1 \
	    $(BUILD)-fuzz/corpus/$$name $$seeds; \
	done

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
