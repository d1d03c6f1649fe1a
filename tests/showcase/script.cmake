# Plays the showcase's script into OUT and compares what it wrote with the
# expected event log and (when EXPECTED_IMAGES names a folder) byte for byte
# with the expected snapshots. Run by CTest; EMULATOR runs a Windows build.
file(REMOVE_RECURSE ${OUT})
execute_process(
  COMMAND ${EMULATOR} ${SHOWCASE} --snapshots ${OUT} --no-clock --nodes 100000 --release-all
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vell-showcase --snapshots ended with ${status}")
endif()

set(regenerate "(tools/showcase/regenerate.sh rewrites the expected files on purpose)")
file(READ ${OUT}/events.txt actual)
file(READ ${EXPECTED_LOG} wanted)
string(REPLACE "\r\n" "\n" actual "${actual}")
if(NOT actual STREQUAL wanted)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${EXPECTED_LOG} ${OUT}/events.txt)
  endif()
  message(FATAL_ERROR "the event log differs from ${EXPECTED_LOG} ${regenerate}")
endif()

if(EXPECTED_IMAGES)
  file(GLOB wanted_images RELATIVE ${EXPECTED_IMAGES} ${EXPECTED_IMAGES}/*.png)
  file(GLOB actual_images RELATIVE ${OUT} ${OUT}/*.png)
  list(SORT wanted_images)
  list(SORT actual_images)
  if(NOT wanted_images STREQUAL actual_images)
    message(FATAL_ERROR "snapshots ${actual_images}, expected ${wanted_images} ${regenerate}")
  endif()
  set(differ "")
  foreach(image ${wanted_images})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      ${EXPECTED_IMAGES}/${image} ${OUT}/${image} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
      list(APPEND differ ${image})
    endif()
  endforeach()
  if(differ)
    message(FATAL_ERROR "snapshots differ from ${EXPECTED_IMAGES}: ${differ} (new ones in ${OUT}) "
                        "${regenerate}")
  endif()
endif()
