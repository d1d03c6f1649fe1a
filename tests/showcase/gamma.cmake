# The showcase with --gamma on our Win32 layer's screen, whose ramp can be
# read and written: the tint takes and the screen's ramp is back at the end.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${SHOWCASE} --snapshots ${OUT} --gamma --no-clock --nodes 1000 --release-all
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vell-showcase --gamma ended with ${status}")
endif()
file(READ ${OUT}/events.txt log)
foreach(line
    "Gamma: CanSetGamma True; Value = &cD8D0C0; Successful True"
    "Gamma: Restore; the screen's ramp is as it was")
  string(FIND "${log}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the event log lacks \"${line}\":\n${log}")
  endif()
endforeach()
