# Proves that the layer check can fail: builds a two-library tree (high links low) in
# WORK_DIR, plants one fault of the kind CASE names, runs cmake/CheckLayers.cmake over it and
# fails unless the check passes on the clean tree and fails on every planted fault.
#
#   cmake -DCASE=<case> -DWORK_DIR=<folder> -P CheckLayersCatches.cmake
#
# Cases: clean (nothing planted: must pass); quoted, angle, relative (low includes high's
# header as "high/High.h", <high/High.h> or "../high/High.h"); empty (no library listed);
# shared_folder (two libraries in one folder).

cmake_minimum_required(VERSION 3.25)

if(NOT CASE OR NOT WORK_DIR)
  message(FATAL_ERROR "CheckLayersCatches: give -DCASE=<case> and -DWORK_DIR=<folder>")
endif()

set(root "${WORK_DIR}/${CASE}")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/low/Low.h" "#pragma once\nint Low();\n")
file(WRITE "${root}/src/high/High.h" "#pragma once\n#include \"low/Low.h\"\nint High();\n")
file(WRITE "${root}/src/high/High.cpp" "#include \"high/High.h\"\nint High() { return Low(); }\n")
set(low_source "#include \"low/Low.h\"\n#include <vector>\n")
set(layers "low|low|low/Low.cpp|\nhigh|high|high/High.cpp|low\n")
# The reason the check must give, so that a check failing for another reason (a fault of
# its own) does not count as catching the plant.
set(upward "low/Low.cpp \\(low\\) includes high/High.h of high")

if(CASE STREQUAL "clean")
  set(reason "")
elseif(CASE STREQUAL "quoted")
  string(APPEND low_source "#include \"high/High.h\"\n")
  set(reason "${upward}")
elseif(CASE STREQUAL "angle")
  string(APPEND low_source "#include <high/High.h>\n")
  set(reason "${upward}")
elseif(CASE STREQUAL "relative")
  string(APPEND low_source "#include \"../high/High.h\"\n")
  set(reason "${upward}")
elseif(CASE STREQUAL "empty")
  set(layers "")
  set(reason "names 0 libraries")
elseif(CASE STREQUAL "shared_folder")
  string(APPEND layers "high_ui|high|high/HighForm.cpp|high\n")
  set(reason "folder \"high\" holds both high and high_ui")
else()
  message(FATAL_ERROR "CheckLayersCatches: unknown case ${CASE}")
endif()
file(WRITE "${root}/src/low/Low.cpp" "${low_source}int Low() { return 1; }\n")
file(WRITE "${root}/layers.txt" "${layers}")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DLAYERS=${root}/layers.txt -DSOURCE_ROOT=${root}/src -DMIN_LIBRARIES=2
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(reason STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The layer check failed on the clean tree:\n${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed on the planted fault \"${CASE}\":\n${output}")
elseif(NOT flat MATCHES "${reason}")
  message(FATAL_ERROR "The layer check failed on \"${CASE}\", but not for its plant:\n${output}")
endif()
message(STATUS "Case ${CASE}: the layer check answered as it must\n${output}")
