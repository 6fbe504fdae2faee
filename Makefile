# The two commands of the README, and a few conveniences around the CMake presets.
JOBS ?= $(shell nproc)

.PHONY: deps build run install test test-default test-asan bench art fuzz screenshots format format-check clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/knotwise

# The program, its data, its menu entry and its icon under PREFIX (bin/, share/knotwise/,
# share/applications/, share/icons/).
PREFIX ?= /usr/local
install: build
	cmake --install build/default --prefix $(PREFIX)

test: deps format-check test-default test-asan

test-default:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./scripts/run-bench.sh build/default

# Paints the sample pictures again into assets/sprites (commit what changes).
art:
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target knotwise-art
	build/default/tools/art/knotwise-art assets/sprites

# Each fuzz target of tests/fuzz built with clang, libFuzzer and the sanitizers, run for
# FUZZ_SECONDS; new inputs go to build/fuzz/corpus, findings to build/fuzz/crashes (docs/fuzzing.md).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = $(basename $(notdir $(filter-out tests/fuzz/ReplayCorpus.cpp,$(wildcard tests/fuzz/*.cpp))))
# clang 14 cannot emit its function-type check beside the fuzzer's coverage in some coroutines.
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function \
  -fno-sanitize-recover=undefined -fno-omit-frame-pointer

fuzz:
	@./scripts/install-deps.sh
	@./scripts/install-deps.sh fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DKNOTWISE_FUZZ=ON -DKNOTWISE_TESTS=OFF -DKNOTWISE_BENCH=OFF \
	  "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
	cmake --build build/fuzz --target fuzz_targets -j $(JOBS)
	@failed=""; for t in $(FUZZ_TARGETS); do \
	  echo "== fuzzing $$t for $(FUZZ_SECONDS) s"; \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/crashes/$$t; \
	  ./build/fuzz/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -dict=tests/fuzz/$$t.dict -artifact_prefix=build/fuzz/crashes/$$t/ -print_final_stats=1 \
	    build/fuzz/corpus/$$t tests/fuzz/corpus/$$t || failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "findings in:$$failed (see build/fuzz/crashes)"; exit 1; fi

# The pictures README.md shows, from the screenshot mode on a fresh store each (commit what
# changes): the home grid at start-up, the day's gift claimed, and a level in play. Then every sample level in play and
# every page into build/screenshots/levels and build/screenshots/pages (scripts/screenshots.sh).
screenshots: build
	rm -rf build/screenshots && mkdir -p build/screenshots docs/screenshots
	./build/default/knotwise --screenshot docs/screenshots/home.png --frames 600 --tap ClaimButton \
		--prefs build/screenshots/home.db
	./build/default/knotwise --screenshot docs/screenshots/level.png --level Level_002 --frames 700 \
		--prefs build/screenshots/level.db
	./scripts/screenshots.sh -j $(JOBS) build/default/knotwise build/screenshots >/dev/null
	@echo "pictures in build/screenshots/levels and build/screenshots/pages"

SOURCES = find engine game app tests bench tools \( -name '*.h' -o -name '*.cpp' \) -print0

format:
	$(SOURCES) | xargs -0 clang-format -i

# Fails on a source that is not as the root .clang-format writes it (`make format` mends it).
format-check:
	@$(SOURCES) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf build
