# Checks that each library named after the script defines exactly the four
# entry points of an in-process server in its dynamic symbol table:
#   cmake -DNM=<nm> -P CheckLibraryExports.cmake <library>...
# Symbols the linker itself may define are not counted.
cmake_minimum_required(VERSION 3.25)

set(kv_entry_points DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer)
set(kv_linker_symbols _init _fini _edata _end __bss_start)

if(NOT NM)
  message(FATAL_ERROR "NM is not set")
endif()

math(EXPR kv_last_argument "${CMAKE_ARGC} - 1")
set(kv_failures 0)
set(kv_checked 0)
foreach(index RANGE 0 ${kv_last_argument})
  set(argument "${CMAKE_ARGV${index}}")
  if(NOT argument MATCHES "\\.so$")
    continue()
  endif()
  math(EXPR kv_checked "${kv_checked} + 1")
  execute_process(COMMAND ${NM} -D --defined-only --format=posix ${argument}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(NOTICE "${argument}: nm failed: ${errors}")
    math(EXPR kv_failures "${kv_failures} + 1")
    continue()
  endif()

  # One line per symbol: "<name> <type> <value> <size>".
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(defined "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[^ ]+" symbol "${line}")
    if(symbol AND NOT symbol IN_LIST kv_linker_symbols)
      list(APPEND defined ${symbol})
    endif()
  endforeach()

  set(missing ${kv_entry_points})
  if(defined)
    list(REMOVE_ITEM missing ${defined})
  endif()
  set(extra ${defined})
  list(REMOVE_ITEM extra ${kv_entry_points})
  list(LENGTH defined count)
  if(missing OR extra)
    list(JOIN missing " " missing)
    list(LENGTH extra extra_count)
    list(SUBLIST extra 0 20 shown)
    list(JOIN shown " " shown)
    message(NOTICE "${argument}: ${count} defined dynamic symbols, missing [${missing}], "
                       "${extra_count} more than the entry points, among them: [${shown}]")
    math(EXPR kv_failures "${kv_failures} + 1")
  else()
    message(STATUS "${argument}: exactly the four entry points")
  endif()
endforeach()

if(kv_checked EQUAL 0)
  message(FATAL_ERROR "no library to check")
endif()
if(kv_failures GREATER 0)
  message(FATAL_ERROR "${kv_failures} libraries export more or less than their entry points")
endif()
