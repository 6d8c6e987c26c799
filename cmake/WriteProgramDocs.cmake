# Writes what `PROGRAM help ARGUMENT` prints into OUTPUT, failing the build when the program fails.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} help ${ARGUMENT}
    OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} help ${ARGUMENT} failed (${status})")
endif()
