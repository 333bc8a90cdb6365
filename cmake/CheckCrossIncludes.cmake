# Checks that the two programs do not include each other's headers: no file
# under <root>/manager includes "server/...", no file under <root>/server
# includes "manager/...":
#   cmake -DROOT=<root> -P CheckCrossIncludes.cmake
# Each include that breaks the rule is listed as "<file>:<line>: <include>".
cmake_minimum_required(VERSION 3.25)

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

list(LENGTH kv_breaches count)
if(count GREATER 0)
  foreach(breach IN LISTS kv_breaches)
    message(NOTICE "${breach}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) across the two programs")
endif()
message(STATUS "No include across the two programs")
