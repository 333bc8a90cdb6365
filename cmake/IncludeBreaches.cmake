# The end of an include check run with -P: lists each breach as
# "<file>:<line>: <include>" and fails naming how many there are and which
# rule they break, or says that the rule holds.
function(kv_report_include_breaches breaches broken held)
  list(LENGTH breaches count)
  if(count GREATER 0)
    foreach(breach IN LISTS breaches)
      message(NOTICE "${breach}")
    endforeach()
    message(FATAL_ERROR "${count} include(s) ${broken}")
  endif()
  message(STATUS "${held}")
endfunction()
