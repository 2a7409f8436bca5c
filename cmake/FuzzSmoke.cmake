# cmake -DPROGRAM=fuzz_x -DCORPUS=dir -DSCRATCH=dir -DARGS="a|b|c" -P FuzzSmoke.cmake
# One smoke run of a libFuzzer program (see qv_fuzz_smoke in Fuzz.cmake). The seeds are copied
# into SCRATCH, which libFuzzer reads and grows; a crash input is kept beside it as
# SCRATCH-crash-<hash> (or -leak-, -timeout-, -oom-).
file(GLOB previous ${SCRATCH}-*)
file(REMOVE_RECURSE ${SCRATCH} ${previous})
file(MAKE_DIRECTORY ${SCRATCH})
if(IS_DIRECTORY ${CORPUS})
  file(COPY ${CORPUS}/ DESTINATION ${SCRATCH})
endif()
string(REPLACE "|" ";" args "${ARGS}")
# More options from the environment come last and win, e.g. QV_FUZZ_ARGS="-runs=20000 -seed=1
# -max_total_time=0" for a coverage figure after a fixed number of runs.
if(DEFINED ENV{QV_FUZZ_ARGS})
  separate_arguments(more UNIX_COMMAND "$ENV{QV_FUZZ_ARGS}")
  list(APPEND args ${more})
endif()
execute_process(COMMAND ${PROGRAM} ${args} -artifact_prefix=${SCRATCH}- ${SCRATCH}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}; its input is in ${SCRATCH}-*")
endif()
