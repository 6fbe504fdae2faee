# Runs `knotwise-level number-hints` over a copy of every committed level (in a copy of the whole
# asset folder, so whatever a level refers to is beside it) and fails unless each file is left byte for byte as
# it was: the committed levels have their removal nodes numbered already.
file(REMOVE_RECURSE ${OUT})
file(GLOB asset_folders LIST_DIRECTORIES true ${ASSETS}/*)
file(COPY ${asset_folders} DESTINATION ${OUT})
file(GLOB levels RELATIVE ${OUT}/levels ${OUT}/levels/*.level.json)
if(NOT levels)
  message(FATAL_ERROR "no level files under ${ASSETS}/levels")
endif()
set(differ "")
foreach(f ${levels})
  execute_process(COMMAND ${TOOL} number-hints ${OUT}/levels/${f}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE complaints)
  if(NOT rc EQUAL 0 OR NOT said STREQUAL "Completed!\n")
    message(FATAL_ERROR "number-hints ${f} failed (${rc}): ${said}${complaints}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/levels/${f}
                          ${ASSETS}/levels/${f}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ "${f}")
  endif()
endforeach()
if(differ)
  list(JOIN differ "\n  " shown)
  message(FATAL_ERROR "number-hints changed committed levels:\n  ${shown}")
endif()
list(LENGTH levels n)
message(STATUS "${n} levels left as they were")
