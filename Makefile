# Thin wrapper over CMake: `make demo` renders the demo figure, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
BIN := $(BUILD)/bin

.PHONY: all build test demo bench clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Renders examples/demo.cmd to demo.ps and, where Ghostscript is installed, demo.png.
demo: build
	$(BIN)/zantrel -s -f examples/demo.cmd
	@if command -v gs >/dev/null 2>&1; then \
	  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -dFirstPage=1 -dLastPage=1 \
	     -sOutputFile=demo.png demo.ps && echo "demo.ps and demo.png written"; \
	else echo "demo.ps written (install ghostscript for demo.png)"; fi

# Release build in $(BENCH_BUILD), then zanbench: zantrel, the converters and the installed peers
# (boxshade, prettyplot) timed on generated alignments; the table also goes to $(BENCH_BUILD)/bench.md.
# BENCH_ARGS passes options, e.g. BENCH_ARGS="--sizes 10x300,150x2000 --repeat 5".
BENCH_BUILD ?= build-bench
BENCH_ARGS ?=
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZAN_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	$(BENCH_BUILD)/bin/zanbench --bin $(BENCH_BUILD)/bin --work $(BENCH_BUILD)/work \
	  --markdown $(BENCH_BUILD)/bench.md $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) build-asan $(BENCH_BUILD) demo.ps demo.png
