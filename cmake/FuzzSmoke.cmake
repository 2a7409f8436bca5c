# cmake -DPROGRAM=fuzz_x -DCORPUS=dir -DSCRATCH=dir -DSOURCE_DIR=dir -DARGS="a|b|c" -P FuzzSmoke.cmake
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
# First the seeds alone, to see which functions they reach: a program that reaches no
# instrumented code of the project outside fuzz/ links its parser without the coverage
# instrumentation, and libFuzzer cannot tell which inputs get further into it. The names of the
# files come from llvm-symbolizer; without it the check is left out.
execute_process(COMMAND ${PROGRAM} -runs=0 -print_coverage=1 ${SCRATCH}
  OUTPUT_VARIABLE seeds_out ERROR_VARIABLE seeds_out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed on its seeds (status ${status}):\n${seeds_out}")
endif()
string(REGEX MATCHALL "COVERED_FUNC:[^\n]*\\.cpp:[0-9]+" covered "${seeds_out}")
if(NOT covered)
  message(STATUS "no symbolized coverage (llvm-symbolizer missing?): instrumentation not checked")
else()
  set(reached FALSE)
  foreach(line ${covered})
    if(line MATCHES " ${SOURCE_DIR}/([^ ]*)\\.cpp:[0-9]+$" AND NOT CMAKE_MATCH_1 MATCHES "^fuzz/")
      set(reached TRUE)
      break()
    endif()
  endforeach()
  if(NOT reached)
    message(FATAL_ERROR "${PROGRAM} reaches no instrumented code of the project outside fuzz/ "
      "from its seeds: it links its parser without the coverage instrumentation "
      "(see docs/fuzzing.md)")
  endif()
endif()

execute_process(COMMAND ${PROGRAM} ${args} -artifact_prefix=${SCRATCH}- ${SCRATCH}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}; its input is in ${SCRATCH}-*")
endif()
