# The two commands of the README, and a few conveniences around the CMake presets.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-default test-asan bench art screenshots format clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/knotwise

test: deps test-default test-asan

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

# The pictures README.md shows, from the screenshot mode on a fresh store each (commit what
# changes): the home page at start-up and a level in play.
screenshots: build
	rm -rf build/default/screenshots && mkdir -p build/default/screenshots docs/screenshots
	./build/default/knotwise --screenshot docs/screenshots/home.png --frames 600 \
		--prefs build/default/screenshots/home.db
	./build/default/knotwise --screenshot docs/screenshots/level.png --level Level_002 --frames 700 \
		--prefs build/default/screenshots/level.db

format:
	find engine game app tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
