# Checks that each floor includes only the floors below it:
#   common/            nothing of the libraries, the shared windows or the programs
#   flow/              nothing of the parser (the glue between both is parsedresume/)
#   manager/controls/  nothing of the client's areas or of its shell
#   manager/<area>/    nothing of the client's shell (it sees the frame through
#                      manager/controls/ClientFrame.h)
# Tests are left out: they drive their module from above.
#   cmake -DROOT=<root> -P CheckLayerIncludes.cmake
# Each include that breaks a rule is listed as "<file>:<line>: <include>".
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeBreaches.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(kv_libraries enginedb flow parsing parsedresume convert mail odbc dmo)
list(JOIN kv_libraries "|" kv_libraries)
# <folder>#<includes refused>#<includes allowed among them>
set(kv_rules
  "common#(${kv_libraries}|sharedgui|manager|server|setup)/#"
  "flow#(parsing|parsedresume)/#"
  "manager/controls#manager/#manager/controls/")
# The client's areas: every folder of manager/ but the shell, the controls and the tests.
file(GLOB kv_manager_folders LIST_DIRECTORIES true RELATIVE ${ROOT}/manager ${ROOT}/manager/*)
foreach(folder IN LISTS kv_manager_folders)
  if(IS_DIRECTORY ${ROOT}/manager/${folder} AND NOT folder MATCHES "^(shell|controls|tests)$")
    list(APPEND kv_rules "manager/${folder}#manager/shell/#")
  endif()
endforeach()

set(kv_breaches "")
foreach(rule IN LISTS kv_rules)
  string(REPLACE "#" ";" rule "${rule}")
  list(GET rule 0 from)
  list(GET rule 1 refused)
  list(GET rule 2 allowed)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/${from}/*.h ${ROOT}/${from}/*.cpp)
  list(FILTER files EXCLUDE REGEX "/tests/")
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](${refused}[^>\"]*)")
        set(included ${CMAKE_MATCH_1})
        if(NOT allowed OR NOT included MATCHES "^${allowed}")
          list(APPEND kv_breaches "${file}:${number}: ${included}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

kv_report_include_breaches("${kv_breaches}" "against the floors" "Every floor includes only the floors below it")
