# The layer check's rules for the test programs, included by CheckLayers.cmake once it knows
# the libraries, what each reaches and which folder holds which. Each library's tests live in
# tests/<its folder>, in one program that links only that library and the test support, so a
# test moved into another library's program no longer builds and passes unnoticed:
#
# - a program in tests/<folder> tests the library of src/<folder>;
# - it links no other project library itself, nor through a helper target it links;
# - it compiles no library source itself, and no test file of another tests folder;
# - each of its test files (a source that defines a GoogleTest test) includes a header of its
#   library, itself or through the test headers it includes;
# - no source of it includes a header of a library its library does not reach;
# - every test file under tests/<folder> is compiled into that folder's program.
# The fuzz, support, sanitizer and data folders hold no library's tests and are left out.
#
# TEST_PROGRAMS holds one line per program: name|folder|sources|links|brought|includes, the
# folder relative to tests/, sources and include folders relative to the project's root (the
# folder above SOURCE_ROOT), lists joined by ",", brought as "link>library".

# add_failure(<pieces>...): one failure, its message the pieces joined.
macro(add_failure)
  string(CONCAT failure_text ${ARGN})
  list(APPEND failures "${failure_text}")
endmacro()

set(test_support_target tarvex_test_support)
set(folders_left_out fuzz support sanitizer data)
set(test_macro_pattern "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
cmake_path(GET SOURCE_ROOT PARENT_PATH project_root)
set(test_root "${project_root}/tests")

if(NOT EXISTS ${TEST_PROGRAMS})
  message(FATAL_ERROR "CheckLayers: the test program list ${TEST_PROGRAMS} does not exist")
endif()
file(STRINGS ${TEST_PROGRAMS} test_lines)
set(list_indices 2 3 4 5)
set(list_fields sources links brought includes)
set(test_programs "")
foreach(line IN LISTS test_lines)
  if(line STREQUAL "")
    continue()
  endif()
  row_fields("${line}" fields)
  list(GET fields 0 name)
  list(GET fields 1 folder)
  foreach(index field IN ZIP_LISTS list_indices list_fields)
    list(GET fields ${index} value)
    string(REPLACE "," ";" ${field}_of_${name} "${value}")
  endforeach()
  list(APPEND test_programs ${name})
  set(test_folder_of_${name} ${folder})
  set(test_program_in_${folder} ${name})
endforeach()
if(test_programs STREQUAL "")
  message(FATAL_ERROR "CheckLayers: ${TEST_PROGRAMS} names no test program; the build did not "
                      "record them, so nothing would be checked")
endif()

# test_folder_owner(<path under tests/> <out>): the program of the file's folder or of the
# nearest folder above it that has one; "-" for the folders left out, "" for none.
function(test_folder_owner path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  if(top IN_LIST folders_left_out)
    set(${out} "-" PARENT_SCOPE)
    return()
  endif()
  cmake_path(GET path PARENT_PATH folder)
  while(NOT folder STREQUAL "")
    if(DEFINED test_program_in_${folder})
      set(${out} ${test_program_in_${folder}} PARENT_SCOPE)
      return()
    endif()
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# is_test_file(<path from the project's root> <out>): whether the file defines a GoogleTest
# test; helpers it shares with other programs (fixtures, servers, readers) define none.
function(is_test_file path out)
  file(STRINGS "${project_root}/${path}" macros REGEX "${test_macro_pattern}")
  if(macros)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# included_libraries(<file> <include folders> <out>): the libraries whose headers the file
# includes, itself or through the test headers it includes (followed to any depth); each as
# "library@header". Files are relative to the project's root. A quoted include is looked for
# beside the file, then in the include folders; any include then under SOURCE_ROOT.
function(included_libraries file folders out)
  set(result "")
  set(pending ${file})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    file(STRINGS "${project_root}/${current}" includes REGEX "${include_pattern}")
    foreach(include IN LISTS includes)
      string(REGEX MATCH "${include_pattern}" matched "${include}")
      set(header "${CMAKE_MATCH_2}")
      set(candidates "")
      if(CMAKE_MATCH_1 STREQUAL "\"")
        cmake_path(GET current PARENT_PATH beside)
        list(APPEND candidates "${beside}/${header}")
      endif()
      foreach(folder IN LISTS folders)
        list(APPEND candidates "${folder}/${header}")
      endforeach()
      set(found "")
      foreach(candidate IN LISTS candidates)
        cmake_path(NORMAL_PATH candidate)
        set(full "${project_root}/${candidate}")
        if(EXISTS "${full}" AND NOT IS_DIRECTORY "${full}")
          set(found ${candidate})
          break()
        endif()
      endforeach()
      if(found MATCHES "^tests/")
        list(APPEND pending ${found})
        continue()
      endif()
      resolve(${current} FALSE "${header}" path)
      if(NOT path STREQUAL "")
        owner_of(${path} library)
        if(NOT library STREQUAL "")
          list(APPEND result "${library}@${path}")
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# check_test_sources(<program> <library>): the rules on what the program compiles.
function(check_test_sources program library)
  set(where "${program} (tests/${test_folder_of_${program}})")
  set(folders ${includes_of_${program}} tests/support)
  foreach(source IN LISTS sources_of_${program})
    if(source MATCHES "^src/")
      string(REGEX REPLACE "^src/" "" inside "${source}")
      owner_of(${inside} owner)
      add_failure("${where} compiles ${source} of ${owner} itself: it links ${library} instead")
      continue()
    elseif(NOT source MATCHES "^tests/" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    string(REGEX REPLACE "^tests/" "" inside "${source}")
    test_folder_owner(${inside} owner)
    is_test_file(${source} is_test)
    if(is_test AND NOT owner STREQUAL program)
      cmake_path(GET inside PARENT_PATH other)
      add_failure("${where} compiles ${source}, a test file of tests/${other}: a test "
                  "lives in the folder of the library it tests, in that folder's program")
      continue()
    endif()
    included_libraries(${source} "${folders}" included)
    set(includes_own FALSE)
    foreach(pair IN LISTS included)
      string(REPLACE "@" ";" pair "${pair}")
      list(GET pair 0 target)
      list(GET pair 1 header)
      if(target STREQUAL library)
        set(includes_own TRUE)
      elseif(NOT target IN_LIST reach_${library})
        add_failure("${source} (${program}) includes ${header} of ${target}, which "
                    "${library} does not link")
      endif()
    endforeach()
    if(is_test AND NOT includes_own)
      add_failure("${source}, a test file of ${program}, includes no header of ${library} "
                  "(itself or through its test headers): it tests another library, whose "
                  "own tests folder it belongs in")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(test_program_count 0)
foreach(program IN LISTS test_programs)
  set(folder ${test_folder_of_${program}})
  string(REGEX MATCH "^[^/]+" top "${folder}")
  if(top IN_LIST folders_left_out)
    continue()
  endif()
  math(EXPR test_program_count "${test_program_count} + 1")
  set(where "${program} (tests/${folder})")
  if(NOT DEFINED library_in_${folder})
    add_failure("${where}: src/${folder} holds no library, and a library's tests go in "
                "tests/<the library's folder>")
    continue()
  endif()
  set(library ${library_in_${folder}})
  if(NOT library IN_LIST links_of_${program})
    add_failure("${where} does not link ${library}, the library it tests")
  endif()
  foreach(link IN LISTS links_of_${program})
    if(link IN_LIST libraries AND NOT link STREQUAL library)
      add_failure("${where} links ${link}, while the tests of ${library} link only "
                  "${library} and ${test_support_target}")
    endif()
  endforeach()
  foreach(pair IN LISTS brought_of_${program})
    string(REPLACE ">" ";" pair "${pair}")
    list(GET pair 0 link)
    list(GET pair 1 brought)
    if(NOT brought IN_LIST reach_${library})
      add_failure("${where} links ${link}, which brings ${brought}, a library "
                  "${library} does not link")
    endif()
  endforeach()
  check_test_sources(${program} ${library})
endforeach()

# A test file no program compiles never runs.
file(GLOB_RECURSE test_sources RELATIVE ${test_root} ${test_root}/*.cpp)
foreach(inside IN LISTS test_sources)
  test_folder_owner(${inside} owner)
  if(owner STREQUAL "-" OR owner STREQUAL "")
    continue()
  endif()
  if(NOT "tests/${inside}" IN_LIST sources_of_${owner})
    is_test_file(tests/${inside} is_test)
    if(is_test)
      add_failure("tests/${inside} holds tests, but ${owner}, the program of its "
                  "folder, does not compile it")
    endif()
  endif()
endforeach()

