# Thin wrapper over CMake: `make demo` renders the demo figure, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
BIN := $(BUILD)/bin

.PHONY: all build test demo clean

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

clean:
	rm -rf $(BUILD) build-asan demo.ps demo.png
