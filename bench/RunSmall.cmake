# Runs one benchmark program once at the small size, as CTest does:
#   cmake -DPROGRAM=<program> -DTIMEOUT=<seconds> -P RunSmall.cmake
# The program gets a new folder of its own as $TMPDIR, and one as Qt's
# runtime folder (XDG_RUNTIME_DIR, which Qt would otherwise make in $TMPDIR).
# Fails when the program fails, a benchmark reports an error, it runs longer
# than TIMEOUT seconds, or it leaves anything in its $TMPDIR.
get_filename_component(name ${PROGRAM} NAME)
set(root /tmp)
if(IS_DIRECTORY "$ENV{TMPDIR}")
  set(root $ENV{TMPDIR})
endif()
string(RANDOM LENGTH 8 suffix)
set(run ${root}/${name}-small-${suffix})
set(folder ${run}/tmp)
file(MAKE_DIRECTORY ${folder} ${run}/runtime)
file(CHMOD ${run}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(ENV{TMPDIR} ${folder})
set(ENV{XDG_RUNTIME_DIR} ${run}/runtime)
set(ENV{KV_BENCH_SMALL} 1)
execute_process(COMMAND ${PROGRAM} --benchmark_min_time=0.01
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT ${TIMEOUT})
message("${output}")

file(GLOB_RECURSE left LIST_DIRECTORIES true ${folder}/*)
file(REMOVE_RECURSE ${run})

set(faults "")
if(NOT status STREQUAL "0")
  list(APPEND faults "the program ended with: ${status}")
endif()
if(output MATCHES "ERROR OCCURRED")
  list(APPEND faults "a benchmark reported an error")
endif()
if(left)
  list(JOIN left "\n  " left)
  list(APPEND faults "the program left behind in \$TMPDIR:\n  ${left}")
endif()
if(faults)
  list(JOIN faults "\n" faults)
  message(FATAL_ERROR "${name}: ${faults}")
endif()
