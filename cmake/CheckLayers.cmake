# Fails when a library's file includes a header of a library that it does not link, directly
# or through others. Every library has src/ as its include root, so such an include compiles
# silently as long as the header needs no object code; this check makes the layering visible.
# It also keeps the libraries without windows free of them: such a library may not link a
# library with windows or Qt Widgets, and its files may not include their headers.
#
#   cmake -DLAYERS=<build>/layers.txt -DSOURCE_ROOT=<repo>/src
#         -DQT_WIDGETS_INCLUDE=<Qt's QtWidgets header folder> [-DMIN_LIBRARIES=<n>]
#         [-DTEST_PROGRAMS=<build>/test_programs.txt] -P CheckLayers.cmake
#
# With TEST_PROGRAMS it also keeps each test program to the library it tests (the rules are
# in CheckTestLayers.cmake).
#
# LAYERS holds one line per library: name|folder|sources|links|windows, folder and sources
# relative to SOURCE_ROOT, lists joined by ",", windows "yes" or "no". The links name the
# project libraries it links (followed here) and the outside libraries it reaches. Each
# folder holds one library, so a file belongs to the library of its folder (or of the nearest
# folder above it that has one). Every include of a project file counts, whichever form it
# takes: "a/b.h", <a/b.h> or "../a/b.h".

cmake_minimum_required(VERSION 3.25)

if(NOT LAYERS OR NOT SOURCE_ROOT OR NOT QT_WIDGETS_INCLUDE)
  message(FATAL_ERROR "CheckLayers: give -DLAYERS=<file>, -DSOURCE_ROOT=<folder> and "
                      "-DQT_WIDGETS_INCLUDE=<folder>")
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
# row_fields(<line> <out>): the fields of a line of the lists, parted by "|"; fields a short
# line lacks are empty.
function(row_fields line out)
  string(REPLACE "|" ";" fields "${line}")
  list(APPEND fields "" "" "" "" "" "")
  set(${out} "${fields}" PARENT_SCOPE)
endfunction()

file(STRINGS ${LAYERS} lines)
set(libraries "")
set(failures "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  row_fields("${line}" fields)
  list(GET fields 0 name)
  list(GET fields 1 folder)
  list(GET fields 3 libs)
  list(GET fields 4 windows)
  string(REPLACE "," ";" libs "${libs}")
  list(APPEND libraries ${name})
  set(links_${name} ${libs})
  # A *_ui library is by its name the window half of its folder's pair.
  if(name MATCHES "_ui$" AND windows STREQUAL "no")
    list(APPEND failures "${name} says it has no windows, but a *_ui library is one with windows")
    set(windows yes)
  endif()
  if(windows STREQUAL "yes")
    set(windowed_${name} TRUE)
  elseif(NOT windows STREQUAL "no")
    list(APPEND failures
         "${name} does not say whether it has windows (\"${windows}\"): give it WINDOWS YES or NO")
  endif()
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

# What each library reaches: itself, the project libraries it links, followed through, and
# the outside libraries any of them links. via_<library>_<reached> keeps the library that
# linked the reached one, so that a failure can show the way.
foreach(name IN LISTS libraries)
  set(reach ${name})
  set(pending ${name})
  while(pending)
    list(POP_FRONT pending current)
    foreach(next IN LISTS links_${current})
      if(NOT next IN_LIST reach)
        list(APPEND reach ${next})
        set(via_${name}_${next} ${current})
        if(next IN_LIST libraries)
          list(APPEND pending ${next})
        endif()
      endif()
    endforeach()
  endwhile()
  set(reach_${name} ${reach})
endforeach()

# between(<library> <reached> <out>): the libraries on the way from one to the other, empty
# when the library links the reached one itself.
function(between name reached out)
  set(way "")
  set(current ${via_${name}_${reached}})
  while(NOT current STREQUAL name)
    list(PREPEND way ${current})
    set(current ${via_${name}_${current}})
  endwhile()
  set(${out} ${way} PARENT_SCOPE)
endfunction()

# Qt's names for its widgets library, as an imported target and as its versionless alias.
set(widgets_targets Qt6::Widgets Qt::Widgets)
foreach(name IN LISTS libraries)
  if(windowed_${name})
    continue()
  endif()
  foreach(reached IN LISTS reach_${name})
    if(windowed_${reached})
      set(what "${reached} (a library with windows)")
    elseif(reached IN_LIST widgets_targets)
      set(what "${reached}")
    else()
      continue()
    endif()
    between(${name} ${reached} way)
    # Only the first library with windows on the way is the fault; what lies beyond it is
    # its own business.
    set(beyond_windows FALSE)
    foreach(step IN LISTS way)
      if(windowed_${step})
        set(beyond_windows TRUE)
      endif()
    endforeach()
    if(beyond_windows)
      continue()
    endif()
    set(through "")
    if(way)
      list(JOIN way ", " through)
      set(through " through ${through}")
    endif()
    list(APPEND failures "${name} has no windows but links ${what}${through}")
  endforeach()
endforeach()

# The Qt Widgets headers: everything under a QtWidgets folder, and each header Qt's QtWidgets
# folder holds by its bare name (<QWidget>, <QDialog>, <qwidget.h>). A few of those names
# only forward to QtGui, where Qt 6 moved their classes (qaction.h, qshortcut.h, ...); with no
# QtWidgets folder on its include path a library gets QtGui's, so names QtCore or QtGui also
# hold are left out.
if(NOT EXISTS "${QT_WIDGETS_INCLUDE}/QWidget")
  message(FATAL_ERROR "CheckLayers: ${QT_WIDGETS_INCLUDE} holds no QWidget header; give "
                      "-DQT_WIDGETS_INCLUDE the folder of Qt's QtWidgets headers")
endif()
cmake_path(GET QT_WIDGETS_INCLUDE PARENT_PATH qt_include)
file(GLOB widgets_headers LIST_DIRECTORIES false RELATIVE "${QT_WIDGETS_INCLUDE}"
     "${QT_WIDGETS_INCLUDE}/*")
foreach(header IN LISTS widgets_headers)
  if(NOT EXISTS "${qt_include}/QtCore/${header}" AND NOT EXISTS "${qt_include}/QtGui/${header}")
    set(widgets_header_${header} TRUE)
  endif()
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
      # A system or outside library's header.
      if(NOT windowed_${library}
         AND (header MATCHES "(^|/)QtWidgets(/|$)" OR DEFINED "widgets_header_${header}"))
        list(APPEND failures
             "${file} (${library}, no windows) includes ${header}, a header of Qt Widgets")
      endif()
      continue()
    endif()
    owner_of(${path} target)
    if(target STREQUAL "" OR target STREQUAL library)
      continue()
    endif()
    if(windowed_${target} AND NOT windowed_${library})
      list(APPEND failures
           "${file} (${library}, no windows) includes ${path} of ${target}, a library with windows")
    elseif(NOT target IN_LIST reach_${library})
      list(APPEND failures
           "${file} (${library}) includes ${path} of ${target}, which ${library} does not link")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "CheckLayers: no source file under ${SOURCE_ROOT} belongs to a listed library")
endif()
set(tests_checked "")
if(TEST_PROGRAMS)
  include(${CMAKE_CURRENT_LIST_DIR}/CheckTestLayers.cmake)
  set(tests_checked ", and ${test_program_count} test programs keep to their libraries")
endif()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Links and includes that cross the layers:\n  ${text}")
endif()
message(STATUS "Layers: ${checked} files of ${library_count} libraries include only what their "
               "libraries link, the libraries without windows reach none${tests_checked}")
