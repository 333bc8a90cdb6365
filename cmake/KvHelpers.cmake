# kv_com_library(<name> SOURCES ...): a deliverable library (COM in-process
# server). Only the four Dll* entry points are exported; everything else stays
# private to the library, so each library keeps its own object count. The
# version script also keeps in what hidden visibility cannot reach: the static
# libraries' and the standard library's template instantiations.
set(KV_COM_LIBRARY_MAP ${CMAKE_CURRENT_LIST_DIR}/ComLibrary.map)
function(kv_com_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "lib"
    LINK_DEPENDS ${KV_COM_LIBRARY_MAP})
  target_link_libraries(${name} PRIVATE kvcom ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--version-script=${KV_COM_LIBRARY_MAP})
  set_property(GLOBAL APPEND PROPERTY KV_COM_LIBRARIES ${name})
endfunction()

# kv_test(<name> SOURCES ... LIBS ... LABELS ...): a GoogleTest program run by CTest.
function(kv_test name)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# kv_autogen_on_reconfigure(<target>): CMake 3.25 with Ninja does not run a
# target's AUTOMOC again when a re-glob brings a new header, and the link then
# misses its moc code. Every configure removes the target's autogen stamp, so
# the next build runs AUTOMOC once more (cheap: it only writes what changed).
function(kv_autogen_on_reconfigure target)
  file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()

# kv_gui_test(<name> SOURCES ... LIBS ... LABELS ...): a test of windows. It
# runs on Qt's offscreen platform with its own main (testing/gui), carries the
# label gui (plus db when it needs the test database) and saves every window it
# shows when KV_SCREENSHOT_DIR is set.
function(kv_gui_test name)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  kv_autogen_on_reconfigure(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kvguitesting GTest::gtest)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "gui;${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Public and private headers. Other modules reach a library's headers through
# one folder of the build tree that holds links to its public headers only;
# the library's own sources, its core and its tests see all of its headers
# through a folder of their own. No target includes the repository root.
set(KV_PUBLIC_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
# Every configure links the public headers afresh, so that a header no longer
# published does not stay reachable through a link an earlier configure made.
file(REMOVE_RECURSE ${KV_PUBLIC_INCLUDE_DIR})

function(kv_link_into_build source link)
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endif()
endfunction()

# kv_public_headers(<target> <folder> [<header>...]): publishes the named
# headers of <folder> (the whole folder when none is named) to whoever links
# <target>.
function(kv_public_headers target folder)
  if(ARGN)
    foreach(header ${ARGN})
      kv_link_into_build(${CMAKE_SOURCE_DIR}/${folder}/${header} ${KV_PUBLIC_INCLUDE_DIR}/${folder}/${header})
    endforeach()
  else()
    kv_link_into_build(${CMAKE_SOURCE_DIR}/${folder} ${KV_PUBLIC_INCLUDE_DIR}/${folder})
  endif()
  target_include_directories(${target} PUBLIC ${KV_PUBLIC_INCLUDE_DIR})
endfunction()

# kv_private_headers(<target> <folder> PUBLIC|PRIVATE): every header of
# <folder>, for the library itself (PRIVATE), or also for the targets of the
# module's own folder that link it: its library, programs, tests and fuzz
# targets (PUBLIC). A target elsewhere that links it sees its public headers
# only: including another header of <folder> does not compile there.
function(kv_private_headers target folder scope)
  set(root ${CMAKE_BINARY_DIR}/private/${folder})
  kv_link_into_build(${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder})
  target_include_directories(${target} PRIVATE ${root})
  if(scope STREQUAL "PUBLIC")
    # Decided for each target that uses it, by the folder that defines that target.
    set(own_folder "$<PATH:IS_PREFIX,NORMALIZE,${CMAKE_SOURCE_DIR}/${folder},$<TARGET_PROPERTY:SOURCE_DIR>>")
    target_include_directories(${target} INTERFACE "$<${own_folder}:${root}>")
  endif()
endfunction()

# kv_private_headers_of(<target> <folder>...): every header of each <folder>
# for a test, a test's stand-in library or a benchmark that checks or drives
# the inner parts of another module (never for a program or its libraries).
function(kv_private_headers_of target)
  foreach(folder ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/private/${folder})
  endforeach()
endfunction()

# kv_include_rule_test(<name> LIKE <target> INCLUDE <header> REFUSED|REACHED):
# a test that compiles a file holding only `#include "<header>"` with what the
# sources of <target> see (its folder, include folders and libraries). REFUSED:
# it passes only when the compiler finds no such header; REACHED: only when the
# file compiles.
function(kv_include_rule_test name)
  if(NOT KV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "REFUSED;REACHED" "LIKE;INCLUDE" "" ${ARGN})
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/include_rules/${name}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${ARG_INCLUDE}\"\n")
  add_library(${name}_probe OBJECT EXCLUDE_FROM_ALL ${probe})
  get_target_property(libraries ${ARG_LIKE} LINK_LIBRARIES)
  get_target_property(folders ${ARG_LIKE} INCLUDE_DIRECTORIES)
  if(libraries)
    target_link_libraries(${name}_probe PRIVATE ${libraries})
  endif()
  if(folders)
    target_include_directories(${name}_probe PRIVATE ${folders})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name}_probe)
  # The probes build in the build tree, one at a time.
  set_tests_properties(${name} PROPERTIES LABELS unit RESOURCE_LOCK kv_build_tree)
  if(ARG_REFUSED)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_INCLUDE}: No such file or directory")
  endif()
endfunction()

# kv_copy_folder(<target> <folder> <comment>): copies <folder> of the source
# tree, file by file, to the same place in the build tree. Each copy is a build
# output of its own, so a build with nothing changed copies nothing. A file
# added or removed changes its folder's time, which configures again and
# lists the files anew.
function(kv_copy_folder target folder comment)
  set(source_root ${CMAKE_SOURCE_DIR}/${folder})
  file(GLOB_RECURSE sources LIST_DIRECTORIES true RELATIVE ${source_root} ${source_root}/*)
  set(copies)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_root})
  foreach(source IN LISTS sources)
    if(IS_DIRECTORY ${source_root}/${source})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_root}/${source})
      continue()
    endif()
    set(copy ${CMAKE_BINARY_DIR}/${folder}/${source})
    add_custom_command(
      OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy ${source_root}/${source} ${copy}
      DEPENDS ${source_root}/${source}
      COMMENT "${comment}: ${source}"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()
