# Proves that the layer check can fail: builds a small tree in WORK_DIR (high links low; forms,
# the library with windows, links low and Qt Widgets; views_ui links high and forms), plants
# one fault of the kind CASE names, runs cmake/CheckLayers.cmake over it and fails unless
# the check passes on the clean tree and fails on every planted fault for its reason.
#
#   cmake -DCASE=<case> -DWORK_DIR=<folder> -DQT_WIDGETS_INCLUDE=<folder>
#         -P CheckLayersCatches.cmake
#
# Cases: clean (nothing planted: must pass, though low includes QtGui's <QImage> and
# <qaction.h>, which Qt's QtWidgets folder also holds); quoted, angle, relative (low includes
# high's header as "high/High.h", <high/High.h> or "../high/High.h"); empty (no library
# listed); shared_folder (two libraries in one folder); unmarked (a library that does not say
# whether it has windows); ui_without_windows (a *_ui library that says it has none).
# Windowless low: links_forms (links forms); links_ui_through (links views_ui, so high
# reaches it through low); links_widgets (links Qt6::Widgets); includes_window_header
# ("forms/Form.h"); includes_widgets_folder, includes_widgets_class, includes_widgets_module
# (<QtWidgets/QWidget>, <QDialog>, <QtWidgets>).
# The test programs (tests/low and tests/high, each with a test file; high's reaches its
# library through a fixture header; the fuzz and support folders break every rule and are
# left out): tests_unlisted (no test program listed); test_links_other (high_tests also links
# low); test_brings_other (high_tests links a helper target that brings views_ui);
# test_from_elsewhere (low_tests compiles high's test file); test_of_another_library (a test
# file of high_tests includes only low's header); test_includes_unlinked (low's test file
# includes high's header); test_folder_without_library (a program in tests/misc);
# test_compiles_library_source (low_tests compiles src/high/High.cpp); test_not_compiled (a
# test file in tests/low that low_tests leaves out).

cmake_minimum_required(VERSION 3.25)

if(NOT CASE OR NOT WORK_DIR OR NOT QT_WIDGETS_INCLUDE)
  message(FATAL_ERROR "CheckLayersCatches: give -DCASE=<case>, -DWORK_DIR=<folder> and "
                      "-DQT_WIDGETS_INCLUDE=<folder>")
endif()

set(root "${WORK_DIR}/${CASE}")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/low/Low.h" "#pragma once\nint Low();\n")
file(WRITE "${root}/src/high/High.h" "#pragma once\n#include \"low/Low.h\"\nint High();\n")
file(WRITE "${root}/src/high/High.cpp" "#include \"high/High.h\"\nint High() { return Low(); }\n")
file(WRITE "${root}/src/forms/Form.h" "#pragma once\n#include <QWidget>\n#include \"low/Low.h\"\n")
file(WRITE "${root}/src/views_ui/View.h" "#pragma once\n#include \"forms/Form.h\"\n#include \"high/High.h\"\n")
set(low_source "#include \"low/Low.h\"\n#include <vector>\n#include <QImage>\n#include <qaction.h>\n")
set(low_links "")
set(layers_below "")
set(listed TRUE)
set(layers_above "high|high|high/High.cpp|low|no
forms|forms|forms/Form.cpp|low,Qt6::Widgets,Qt6::Gui|yes
views_ui|views_ui|views_ui/View.cpp|high,forms|yes
")
# The test programs: name|folder|sources|links|brought|include folders.
set(test_macro "TEST(Case, Works) {}\n")
file(WRITE "${root}/tests/high/HighFixture.h" "#pragma once\n#include \"high/High.h\"\n")
file(WRITE "${root}/tests/high/HighTest.cpp" "#include \"HighFixture.h\"\n${test_macro}")
file(WRITE "${root}/tests/fuzz/FuzzHigh.cpp" "#include \"views_ui/View.h\"\n${test_macro}")
file(WRITE "${root}/tests/support/SupportTest.cpp" "#include \"low/Low.h\"\n${test_macro}")
set(low_test_source "#include \"low/Low.h\"\n${test_macro}")
set(low_sources "tests/low/LowTest.cpp")
set(high_links "tarvex_test_support,high,GTest::gtest")
set(high_brought "tarvex_test_support>low")
set(test_programs_more "")
set(tests_listed TRUE)

# The reason the check must give, so that a check failing for another reason (a fault of
# its own) does not count as catching the plant.
set(upward "low/Low.cpp \\(low\\) includes high/High.h of high")
set(windowless_include "low/Low.cpp \\(low, no windows\\) includes")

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
  set(listed FALSE)
  set(reason "names 0 libraries")
elseif(CASE STREQUAL "shared_folder")
  string(APPEND layers_above "high_ui|high|high/HighForm.cpp|high|yes\n")
  set(reason "folder \"high\" holds both high and high_ui")
elseif(CASE STREQUAL "unmarked")
  string(APPEND layers_below "plain|plain|plain/Plain.cpp|low\n")
  set(reason "plain does not say whether it has windows")
elseif(CASE STREQUAL "ui_without_windows")
  string(REPLACE "high,forms|yes" "high,forms|no" layers_above "${layers_above}")
  set(reason "views_ui says it has no windows, but a \\*_ui library is one with windows")
elseif(CASE STREQUAL "links_forms")
  set(low_links "forms")
  set(reason "low has no windows but links forms \\(a library with windows\\)")
elseif(CASE STREQUAL "links_ui_through")
  set(low_links "views_ui")
  set(reason "high has no windows but links views_ui \\(a library with windows\\) through low")
elseif(CASE STREQUAL "links_widgets")
  set(low_links "Qt6::Widgets")
  set(reason "low has no windows but links Qt6::Widgets")
elseif(CASE STREQUAL "includes_window_header")
  string(APPEND low_source "#include \"forms/Form.h\"\n")
  set(reason "${windowless_include} forms/Form.h of forms, a library with windows")
elseif(CASE STREQUAL "includes_widgets_folder")
  string(APPEND low_source "#include <QtWidgets/QWidget>\n")
  set(reason "${windowless_include} QtWidgets/QWidget, a header of Qt Widgets")
elseif(CASE STREQUAL "includes_widgets_class")
  string(APPEND low_source "#include <QDialog>\n")
  set(reason "${windowless_include} QDialog, a header of Qt Widgets")
elseif(CASE STREQUAL "includes_widgets_module")
  string(APPEND low_source "#  include <QtWidgets>\n")
  set(reason "${windowless_include} QtWidgets, a header of Qt Widgets")
elseif(CASE STREQUAL "tests_unlisted")
  set(tests_listed FALSE)
  set(reason "names no test program")
elseif(CASE STREQUAL "test_links_other")
  string(APPEND high_links ",low")
  string(CONCAT reason "high_tests \\(tests/high\\) links low, while the tests of high link "
                       "only high and tarvex_test_support")
elseif(CASE STREQUAL "test_brings_other")
  string(APPEND high_links ",helper")
  string(APPEND high_brought ",helper>views_ui")
  string(CONCAT reason "high_tests \\(tests/high\\) links helper, which brings views_ui, a "
                       "library high does not link")
elseif(CASE STREQUAL "test_from_elsewhere")
  string(APPEND low_sources ",tests/high/HighTest.cpp")
  string(CONCAT reason "low_tests \\(tests/low\\) compiles tests/high/HighTest.cpp, a test "
                       "file of tests/high")
elseif(CASE STREQUAL "test_of_another_library")
  file(WRITE "${root}/tests/high/LowOnlyTest.cpp" "${low_test_source}")
  set(test_programs_more ",tests/high/LowOnlyTest.cpp")
  set(reason "tests/high/LowOnlyTest.cpp, a test file of high_tests, includes no header of high")
elseif(CASE STREQUAL "test_includes_unlinked")
  string(PREPEND low_test_source "#include \"high/High.h\"\n")
  string(CONCAT reason "tests/low/LowTest.cpp \\(low_tests\\) includes high/High.h of high, "
                       "which low does not link")
elseif(CASE STREQUAL "test_folder_without_library")
  file(WRITE "${root}/tests/misc/MiscTest.cpp" "${low_test_source}")
  set(reason "misc_tests \\(tests/misc\\): src/misc holds no library")
elseif(CASE STREQUAL "test_compiles_library_source")
  string(APPEND low_sources ",src/high/High.cpp")
  set(reason "low_tests \\(tests/low\\) compiles src/high/High.cpp of high itself")
elseif(CASE STREQUAL "test_not_compiled")
  file(WRITE "${root}/tests/low/ForgottenTest.cpp" "${low_test_source}")
  string(CONCAT reason "tests/low/ForgottenTest.cpp holds tests, but low_tests, the program of "
                       "its folder, does not compile it")
else()
  message(FATAL_ERROR "CheckLayersCatches: unknown case ${CASE}")
endif()
file(WRITE "${root}/tests/low/LowTest.cpp" "${low_test_source}")
if(tests_listed)
  set(support "tarvex_test_support")
  set(test_programs "low_tests|low|${low_sources}|${support},low,GTest::gtest|${support}>low|\n")
  string(APPEND test_programs "high_tests|high|tests/high/HighTest.cpp${test_programs_more}|"
                              "${high_links}|${high_brought}|\n")
  string(APPEND test_programs "fuzz_high|fuzz|tests/fuzz/FuzzHigh.cpp|views_ui,forms,low|"
                              "helper>views_ui|\n")
  string(APPEND test_programs "support_tests|support|tests/support/SupportTest.cpp|"
                              "${support},high|${support}>low|\n")
  if(CASE STREQUAL "test_folder_without_library")
    string(APPEND test_programs "misc_tests|misc|tests/misc/MiscTest.cpp|${support},low||\n")
  endif()
  file(WRITE "${root}/test_programs.txt" "${test_programs}")
else()
  file(WRITE "${root}/test_programs.txt" "")
endif()
file(WRITE "${root}/src/low/Low.cpp" "${low_source}int Low() { return 1; }\n")
if(listed)
  file(WRITE "${root}/layers.txt" "low|low|low/Low.cpp|${low_links}|no\n${layers_below}${layers_above}")
else()
  file(WRITE "${root}/layers.txt" "")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -DLAYERS=${root}/layers.txt -DSOURCE_ROOT=${root}/src
          -DQT_WIDGETS_INCLUDE=${QT_WIDGETS_INCLUDE} -DMIN_LIBRARIES=2
          -DTEST_PROGRAMS=${root}/test_programs.txt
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
