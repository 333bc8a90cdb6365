# Checks that the two programs do not include each other's headers: no file
# under <root>/manager includes "server/...", no file under <root>/server
# includes "manager/...":
#   cmake -DROOT=<root> -P CheckCrossIncludes.cmake
# Each include that breaks the rule is listed as "<file>:<line>: <include>".
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeBreaches.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(kv_breaches "")
foreach(pair "manager;server" "server;manager")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${ROOT}/${from}/*.h ${ROOT}/${from}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](${to}/[^>\"]*)")
        file(RELATIVE_PATH shown ${ROOT} ${file})
        list(APPEND kv_breaches "${shown}:${number}: ${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endforeach()

kv_report_include_breaches("${kv_breaches}" "across the two programs" "No include across the two programs")
