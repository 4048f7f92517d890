# The README's commands:
#   make play      installs what is missing, builds, starts the game
#   make test      installs what is missing, builds, runs every test, once as
#                  built and once under the address and undefined-behaviour
#                  sanitizers (build-asan)
#   make fuzz      builds the fuzz targets with clang and runs each for
#                  FUZZ_SECONDS seconds (build-fuzz)
#   make install   puts the game under PREFIX (below DESTDIR when given)
#   make uninstall removes what the last make install put there
#
# Debian packages the build and the tests need. Only when one is missing is
# apt-get run (through sudo -n when not root); CI has no terminal and no input.
PACKAGES      := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev tmux wngerman groff-base man-db
FUZZ_PACKAGES := cmake make clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev
BUILD      := build
BUILD_ASAN := build-asan
BUILD_FUZZ := build-fuzz
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX       ?= /usr/local
DESTDIR      ?=
FUZZ_SECONDS ?= 60

.PHONY: play test bench build build-asan fuzz install uninstall deps deps-fuzz clean

play: build
	@$(BUILD)/bin/zorbenta

test: build build-asan
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@echo "The same tests under the address and undefined-behaviour sanitizers:"
	@cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/zb_bench

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZB_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)

fuzz: deps-fuzz
	@cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZB_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers
	@fuzz/run.sh $(BUILD_FUZZ)/fuzz $(FUZZ_SECONDS) $(BUILD_FUZZ)/run

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

uninstall:
	@DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

deps:
	@$(call install_missing,$(PACKAGES))

deps-fuzz:
	@$(call install_missing,$(FUZZ_PACKAGES))

# $(call install_missing,packages): installs those of the packages that are missing.
define install_missing
missing=""; \
for p in $(1); do \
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
endef

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
