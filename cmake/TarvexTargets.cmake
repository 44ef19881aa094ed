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

# tarvex_library(name WINDOWS YES|NO SOURCES ... LIBS ...): a static library of one folder,
# with src/ as the include root. WINDOWS says whether the library may hold windows; every
# library must say it, so that a new one is not left out of the layer check by omission.
# One that says NO may reach neither Qt Widgets nor a library that says YES.
function(tarvex_library name)
  cmake_parse_arguments(ARG "" "WINDOWS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_WINDOWS MATCHES "^(YES|NO)$")
    message(FATAL_ERROR "tarvex_library(${name}): say WINDOWS YES or WINDOWS NO, whether the "
                        "library may hold windows (given: \"${ARG_WINDOWS}\")")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  tarvex_compile_options(${name})
  # Recorded for the layer check: which folder and sources make the library and whether it
  # holds windows; what it links is read from the target once all targets exist.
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
  string(TOLOWER ${ARG_WINDOWS} windows)
  set_property(GLOBAL APPEND PROPERTY TARVEX_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY TARVEX_LIBRARY_ROW_${name} "${name}|${folder}|${sources_text}")
  set_property(GLOBAL PROPERTY TARVEX_LIBRARY_WINDOWS_${name} ${windows})
endfunction()

# tarvex_link_items(<target> <out>): the libraries a target links itself and hands on to
# what links it. A private link reads $<LINK_ONLY:x>; a conditional one (Qt's own
# $<TARGET_NAME_IF_EXISTS:...>, $<$<BOOL:...>:...>) counts as linked, which errs on the side
# of a failing check.
function(tarvex_link_items target out)
  set(items "")
  foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(values ${target} ${property})
    if(values)
      list(APPEND items ${values})
    endif()
  endforeach()
  set(result "")
  foreach(item IN LISTS items)
    if(item MATCHES "^::@")
      continue() # the marker of a link made from another folder
    elseif(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
      list(APPEND result ${CMAKE_MATCH_1})
    elseif(item MATCHES "\\$<")
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+::[A-Za-z0-9_.+-]+" named "${item}")
      list(APPEND result ${named})
    else()
      list(APPEND result ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tarvex_reached_links(<target> <out>): what the target links and everything its outside
# libraries and helper targets link in turn, followed here, where the targets are known
# (Qt6::PrintSupport brings Qt6::Widgets). The project libraries met on the way are listed
# but not followed: the layer check follows those itself.
function(tarvex_reached_links target out)
  get_property(libraries GLOBAL PROPERTY TARVEX_LIBRARIES)
  tarvex_link_items(${target} pending)
  set(links "")
  set(seen "")
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR item STREQUAL target)
      continue()
    endif()
    list(APPEND seen ${item})
    list(APPEND links ${item})
    if(item IN_LIST libraries OR NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
    else()
      tarvex_link_items(${item} more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# tarvex_write_layers(file): one line per library for cmake/CheckLayers.cmake:
# name|folder|sources|links|windows. The links are those of tarvex_reached_links.
function(tarvex_write_layers file)
  get_property(libraries GLOBAL PROPERTY TARVEX_LIBRARIES)
  set(text "")
  foreach(name IN LISTS libraries)
    tarvex_reached_links(${name} links)
    get_property(row GLOBAL PROPERTY TARVEX_LIBRARY_ROW_${name})
    get_property(windows GLOBAL PROPERTY TARVEX_LIBRARY_WINDOWS_${name})
    list(JOIN links "," links_text)
    string(APPEND text "${row}|${links_text}|${windows}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# tarvex_project_paths(<base folder> <paths> <out>): the paths relative to the project's root,
# relative ones taken from `base`.
function(tarvex_project_paths base paths out)
  set(result "")
  foreach(path IN LISTS paths)
    if(path MATCHES "\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${path})
      set(path ${base}/${path})
    endif()
    cmake_path(NORMAL_PATH path)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
    list(APPEND result ${path})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tarvex_write_test_programs(file): one line per test program for the layer check's test
# rules (cmake/CheckTestLayers.cmake): name|folder|sources|links|brought|include folders.
# The folder is the program's under tests/; sources and include folders are relative to the
# project's root; links are what the program links itself; brought lists "link>library" for
# each project library an outside link or helper target brings with it (the test support
# brings platform_core). Read once all targets exist, so that a link or source added after
# tarvex_test counts too.
function(tarvex_write_test_programs file)
  get_property(programs GLOBAL PROPERTY TARVEX_TEST_PROGRAMS)
  get_property(libraries GLOBAL PROPERTY TARVEX_LIBRARIES)
  set(text "")
  foreach(name IN LISTS programs)
    get_target_property(folder ${name} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${folder})
    get_target_property(sources ${name} SOURCES)
    get_target_property(source_dir ${name} SOURCE_DIR)
    tarvex_project_paths(${source_dir} "${sources}" sources)
    get_target_property(includes ${name} INCLUDE_DIRECTORIES)
    if(NOT includes)
      set(includes "")
    endif()
    tarvex_project_paths(${source_dir} "${includes}" includes)
    list(FILTER includes INCLUDE REGEX "^tests(/|$)")
    tarvex_link_items(${name} links)
    set(brought "")
    foreach(link IN LISTS links)
      if(link IN_LIST libraries OR NOT TARGET ${link})
        continue()
      endif()
      tarvex_reached_links(${link} reached)
      foreach(library IN LISTS reached)
        if(library IN_LIST libraries)
          list(APPEND brought "${link}>${library}")
        endif()
      endforeach()
    endforeach()
    foreach(list_name IN ITEMS sources links brought includes)
      list(JOIN ${list_name} "," ${list_name}_text)
    endforeach()
    string(APPEND text
           "${name}|${folder}|${sources_text}|${links_text}|${brought_text}|${includes_text}\n")
  endforeach()
  file(WRITE ${file} "${text}")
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
  # Recorded for the layer check, which keeps each program to the library of its folder.
  set_property(GLOBAL APPEND PROPERTY TARVEX_TEST_PROGRAMS ${name})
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
