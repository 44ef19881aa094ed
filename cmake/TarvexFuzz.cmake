# TARVEX_FUZZ: the whole build instrumented for libFuzzer, with address and
# undefined-behaviour sanitizers that stop at the first fault, so that the fuzz entry points
# of tests/fuzz become libFuzzer programs. Needs clang; scripts/fuzz.sh configures such a
# build in its own folder.

option(TARVEX_FUZZ "Build the fuzz entry points as libFuzzer programs (clang only)" OFF)

if(TARVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARVEX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
