# Runs a program twice with the same arguments and fails unless both runs print the same text and
# succeed: the headless game must repeat exactly.
#   cmake -DPROGRAM=... -DARGS="a;b" -P RunTwice.cmake
foreach(run first second)
    execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} failed (${status}): ${err}")
    endif()
endforeach()
if(NOT out_first STREQUAL out_second)
    message(FATAL_ERROR "two runs printed different text:\n--- first\n${out_first}\n--- second\n${out_second}")
endif()
string(LENGTH "${out_first}" length)
message(STATUS "both runs printed the same ${length} characters")
