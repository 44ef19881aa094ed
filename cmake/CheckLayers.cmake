# Fails when a library's file includes a header of a library that it does not link, directly
# or through others. Every library has src/ as its include root, so such an include compiles
# silently as long as the header needs no object code; this check makes the layering visible.
#
#   cmake -DLAYERS=<build>/layers.txt -DSOURCE_ROOT=<repo>/src -P CheckLayers.cmake
#
# LAYERS holds one line per library: name|folder|sources|libs, folder and sources relative to
# SOURCE_ROOT, lists joined by ",". A source file belongs to the library that compiles it; a
# header to the library compiling the .cpp of the same name in its folder, else to the first
# library declared in its folder.

cmake_minimum_required(VERSION 3.25)

if(NOT LAYERS OR NOT SOURCE_ROOT)
  message(FATAL_ERROR "CheckLayers: give -DLAYERS=<file> and -DSOURCE_ROOT=<folder>")
endif()

file(STRINGS ${LAYERS} lines)
set(libraries "")
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS 4)
    list(APPEND fields "" "" "")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 folder)
  list(GET fields 2 sources)
  list(GET fields 3 libs)
  string(REPLACE "," ";" sources "${sources}")
  string(REPLACE "," ";" libs "${libs}")
  list(APPEND libraries ${name})
  set(links_${name} ${libs})
  set(folder_${name} ${folder})
  if(NOT DEFINED first_in_${folder})
    set(first_in_${folder} ${name})
  endif()
  foreach(source IN LISTS sources)
    set(owner_${source} ${name})
  endforeach()
endforeach()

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

# owner_of(<path relative to SOURCE_ROOT> <out>): the library a file belongs to, or empty.
function(owner_of path out)
  if(DEFINED owner_${path})
    set(${out} ${owner_${path}} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(folder ${path} DIRECTORY)
  get_filename_component(stem ${path} NAME_WE)
  if(folder STREQUAL "")
    set(sibling "${stem}.cpp")
  else()
    set(sibling "${folder}/${stem}.cpp")
  endif()
  if(DEFINED owner_${sibling})
    set(${out} ${owner_${sibling}} PARENT_SCOPE)
  elseif(DEFINED first_in_${folder})
    set(${out} ${first_in_${folder}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(failures "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.h ${SOURCE_ROOT}/*.cpp)
foreach(file IN LISTS files)
  owner_of(${file} library)
  if(library STREQUAL "")
    continue()
  endif()
  file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${include}")
    if(NOT EXISTS ${SOURCE_ROOT}/${header})
      continue() # a header beside the file, or none of ours
    endif()
    owner_of(${header} target)
    if(target STREQUAL "" OR target IN_LIST reach_${library})
      continue()
    endif()
    list(APPEND failures
         "${file} (${library}) includes \"${header}\" of ${target}, which ${library} does not link")
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "Layers: ${checked} files include only what their libraries link")
