# Fails when a library's file includes a header of a library that it does not link, directly
# or through others. Every library has src/ as its include root, so such an include compiles
# silently as long as the header needs no object code; this check makes the layering visible.
#
#   cmake -DLAYERS=<build>/layers.txt -DSOURCE_ROOT=<repo>/src [-DMIN_LIBRARIES=<n>]
#         -P CheckLayers.cmake
#
# LAYERS holds one line per library: name|folder|sources|libs, folder and sources relative to
# SOURCE_ROOT, lists joined by ",". Each folder holds one library, so a file belongs to the
# library of its folder (or of the nearest folder above it that has one). Every include of a
# project file counts, whichever form it takes: "a/b.h", <a/b.h> or "../a/b.h".

cmake_minimum_required(VERSION 3.25)

if(NOT LAYERS OR NOT SOURCE_ROOT)
  message(FATAL_ERROR "CheckLayers: give -DLAYERS=<file> and -DSOURCE_ROOT=<folder>")
endif()
# The project has sixteen libraries; a list much shorter than that means the build did not
# record them, and a check over nothing would pass by accident.
if(NOT DEFINED MIN_LIBRARIES)
  set(MIN_LIBRARIES 10)
endif()
cmake_path(NORMAL_PATH SOURCE_ROOT)
cmake_path(APPEND SOURCE_ROOT "" OUTPUT_VARIABLE root_prefix)

if(NOT EXISTS ${LAYERS})
  message(FATAL_ERROR "CheckLayers: the library list ${LAYERS} does not exist")
endif()
file(STRINGS ${LAYERS} lines)
set(libraries "")
set(failures "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 4)
    list(APPEND fields "" "" "")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 folder)
  list(GET fields 3 libs)
  string(REPLACE "," ";" libs "${libs}")
  list(APPEND libraries ${name})
  set(links_${name} ${libs})
  if(DEFINED library_in_${folder})
    list(APPEND failures
         "folder \"${folder}\" holds both ${library_in_${folder}} and ${name}: give each library a folder of its own")
  else()
    set(library_in_${folder} ${name})
  endif()
endforeach()

list(LENGTH libraries library_count)
if(library_count LESS MIN_LIBRARIES)
  message(FATAL_ERROR
          "CheckLayers: ${LAYERS} names ${library_count} libraries, fewer than the ${MIN_LIBRARIES} "
          "expected; the build did not record them, so nothing would be checked")
endif()

# What each library reaches: itself and everything it links, followed through.
foreach(name IN LISTS libraries)
  set(reach ${name})
  set(pending ${links_${name}})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST libraries AND NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND pending ${links_${next}})
    endif()
  endwhile()
  set(reach_${name} ${reach})
endforeach()

# owner_of(<path relative to SOURCE_ROOT> <out>): the library of the file's folder, or of the
# nearest folder above it that has one; empty for files of no library (the programs' mains).
function(owner_of path out)
  cmake_path(GET path PARENT_PATH folder)
  while(TRUE)
    if(DEFINED library_in_${folder})
      set(${out} ${library_in_${folder}} PARENT_SCOPE)
      return()
    endif()
    if(folder STREQUAL "")
      break()
    endif()
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# resolve(<including file> <quoted?> <header> <out>): the included file relative to
# SOURCE_ROOT, or empty when it is none of the project's. A quoted include is looked for
# beside the including file first, as the compiler does, then under the include root.
function(resolve file quoted header out)
  set(candidates "")
  if(quoted)
    cmake_path(GET file PARENT_PATH folder)
    list(APPEND candidates "${SOURCE_ROOT}/${folder}/${header}")
  endif()
  list(APPEND candidates "${SOURCE_ROOT}/${header}")
  foreach(candidate IN LISTS candidates)
    cmake_path(NORMAL_PATH candidate)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      cmake_path(IS_PREFIX root_prefix "${candidate}" NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH candidate BASE_DIRECTORY "${SOURCE_ROOT}")
        set(${out} "${candidate}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.h ${SOURCE_ROOT}/*.cpp)
set(checked 0)
foreach(file IN LISTS files)
  owner_of(${file} library)
  if(library STREQUAL "")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "${include_pattern}")
  foreach(include IN LISTS includes)
    string(REGEX MATCH "${include_pattern}" matched "${include}")
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(header "${CMAKE_MATCH_2}")
    resolve(${file} ${quoted} "${header}" path)
    if(path STREQUAL "")
      continue() # a system or library header
    endif()
    owner_of(${path} target)
    if(target STREQUAL "" OR target IN_LIST reach_${library})
      continue()
    endif()
    list(APPEND failures
         "${file} (${library}) includes ${path} of ${target}, which ${library} does not link")
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "CheckLayers: no source file under ${SOURCE_ROOT} belongs to a listed library")
endif()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${text}")
endif()
message(STATUS "Layers: ${checked} files of ${library_count} libraries include only what their libraries link")
