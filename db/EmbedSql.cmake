# Script mode: cmake -DLIST_FILE=<install_order.txt> -DOUTPUT=<file.cpp> -P EmbedSql.cmake
# Writes a C++ source that holds the listed SQL files' text as the install
# steps and the schema version, so the programs need no file at run time.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/InstallOrder.cmake")
kv_read_install_order("${LIST_FILE}" version files)

# The raw string delimiter must not occur in any file.
set(delimiter "kv_sql_text")
set(steps "")
foreach(path IN LISTS files)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" sql)
  string(FIND "${sql}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds \")${delimiter}\"\", which ends the embedded text")
  endif()
  string(APPEND steps "      {\"${name}\", R\"${delimiter}(${sql})${delimiter}\"sv},\n")
endforeach()

set(source "// Generated from db/install_order.txt by db/EmbedSql.cmake: do not edit.
#include <string_view>
#include <vector>

#include \"db/DatabaseInstaller.h\"

using namespace std::string_view_literals;

const std::vector<InstallStep>& InstallSteps() {
  static const std::vector<InstallStep> steps{
${steps}  };
  return steps;
}

std::string_view SchemaVersion() { return \"${version}\"sv; }
")

# Rewriting an unchanged file would only trigger a needless compile.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
