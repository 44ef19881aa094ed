# Warnings and sanitizers for the project's own targets, and the one function that
# registers a test executable per library.

function(tarvex_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           -Wnon-virtual-dtor -Wno-unused-parameter
                                           -Werror=unused-result)
  if(TARVEX_SANITIZE)
    # A report of undefined behaviour stops the program, so that it fails its test rather
    # than scrolling past in the log.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                                             -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# tarvex_library(name SOURCES ... LIBS ...): a static library of one folder, with src/ as
# the include root.
function(tarvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  tarvex_compile_options(${name})
  # Recorded for the layer check: which folder and sources make the library, and what it
  # links, so that an include reaching a library it does not link fails the tests.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources "")
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    file(RELATIVE_PATH source_path ${PROJECT_SOURCE_DIR}/src ${source})
    list(APPEND sources ${source_path})
  endforeach()
  list(JOIN sources "," sources_text)
  list(JOIN ARG_LIBS "," libs_text)
  set_property(GLOBAL APPEND PROPERTY TARVEX_LIBRARY_LAYERS
               "${name}|${folder}|${sources_text}|${libs_text}")
endfunction()

# tarvex_write_layers(file): one line per library, as tarvex_library recorded it, for
# cmake/CheckLayers.cmake.
function(tarvex_write_layers file)
  get_property(layers GLOBAL PROPERTY TARVEX_LIBRARY_LAYERS)
  list(JOIN layers "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# The real third-party sample files the tests read. They live in the repository, so a clone
# tests on its own; pointing this at an empty folder shows that each test needing one fails
# by its name.
set(TARVEX_REALDATA_DIR "${PROJECT_SOURCE_DIR}/tests/data/real"
    CACHE PATH "Folder of the real third-party test files")

# tarvex_test(name SOURCES ... LIBS ... LABELS ...): one GoogleTest executable, its tests
# discovered one by one into CTest. Every test executable shares the test main in
# tests/support, which sets up a headless, isolated environment.
function(tarvex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tarvex_test_support ${ARG_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    TARVEX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TARVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARVEX_REALDATA_DIR="${TARVEX_REALDATA_DIR}")
  tarvex_compile_options(${name})
  if(NOT ARG_LABELS)
    set(ARG_LABELS quick)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tarvex_bench(name SOURCES ... LIBS ...): one Google Benchmark program.
function(tarvex_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  tarvex_compile_options(${name})
endfunction()
