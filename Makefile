# The README's two commands:
#   make play   installs what is missing, builds, starts the game
#   make test   installs what is missing, builds, runs every test
#
# Debian packages the build and the tests need. Only when one is missing is
# apt-get run (through sudo -n when not root); CI has no terminal and no input.
PACKAGES := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev tmux wngerman
BUILD    := build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench build deps clean

play: build
	@$(BUILD)/bin/zorbenta

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/zb_bench

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo -n"; fi; \
	  if ! ( $$SUDO apt-get update && \
	         $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing ) </dev/null; then \
	    echo "Could not install:$$missing"; \
	    echo "Please install them yourself, e.g.: sudo apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	fi

clean:
	rm -rf $(BUILD)
