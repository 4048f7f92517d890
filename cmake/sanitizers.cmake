# Checked builds. ZB_SANITIZE builds everything with the address and
# undefined-behaviour sanitizers, every finding fatal, so that the whole test
# suite runs under them (build-asan). ZB_FUZZ builds the fuzz targets of
# fuzz/ with clang's libFuzzer and the same sanitizers (build-fuzz).
option(ZB_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZB_FUZZ "Build the fuzz targets (needs clang)" OFF)

# The flags go into CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS, where the
# choice of a static link for the programs looks for them.
if(ZB_SANITIZE OR ZB_FUZZ)
  set(zb_sanitizer_flags "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
  string(APPEND CMAKE_CXX_FLAGS " ${zb_sanitizer_flags}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${zb_sanitizer_flags}")
endif()

if(ZB_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage for the fuzzer in every library; only the targets link its main.
  string(APPEND CMAKE_CXX_FLAGS " -fsanitize=fuzzer-no-link")
endif()
