# The fuzz build (QORVADEN_FUZZ=ON, clang): libFuzzer programs that see the code they feed, and
# their smoke runs as CTest tests. fuzz/CMakeLists.txt calls these for every fuzz/<name>/ folder
# that makes a program fuzz_<name>. See docs/fuzzing.md.

# qv_fuzz_instrument(TARGET): compiles every library of this project that TARGET links, directly
# or through other libraries, with the fuzzer's coverage instrumentation. libFuzzer keeps an input
# only when it reaches new edges, and it counts edges only in instrumented code: a parser in an
# uninstrumented library is fuzzed blind.
function(qv_fuzz_instrument target)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${current} ${property})
      if(NOT libs)
        continue()
      endif()
      foreach(lib ${libs})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(NOT TARGET "${lib}")
          continue()
        endif()
        get_target_property(aliased ${lib} ALIASED_TARGET)
        if(aliased)
          set(lib ${aliased})
        endif()
        if(NOT lib IN_LIST seen)
          list(APPEND seen ${lib})
          list(APPEND pending ${lib})
        endif()
      endforeach()
    endforeach()
  endwhile()
  foreach(lib ${seen})
    get_target_property(imported ${lib} IMPORTED)
    get_target_property(type ${lib} TYPE)
    get_target_property(done ${lib} QV_FUZZ_INSTRUMENTED)
    if(NOT imported AND NOT done AND type MATCHES "^(STATIC|SHARED|OBJECT|MODULE)_LIBRARY$")
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
      set_target_properties(${lib} PROPERTIES QV_FUZZ_INSTRUMENTED TRUE)
    endif()
  endforeach()
endfunction()

# qv_fuzz_smoke(NAME DIR): the CTest test fuzz_<name>_smoke, a short run of fuzz_<name> (every
# seed plus a few thousand mutations) on a scratch copy of DIR/corpus, so the seeds stay as they
# are. DIR/<name>.dict is used when it exists; the program's property QV_FUZZ_ARGS adds options
# (later ones win, e.g. -max_len=4096 or another folder's dictionary).
function(qv_fuzz_smoke name dir)
  set(args -runs=4000 -max_total_time=30 -max_len=8192)
  if(EXISTS ${dir}/${name}.dict)
    list(APPEND args -dict=${dir}/${name}.dict)
  endif()
  get_target_property(extra fuzz_${name} QV_FUZZ_ARGS)
  if(extra)
    list(APPEND args ${extra})
  endif()
  string(REPLACE ";" "|" args "${args}")
  add_test(NAME fuzz_${name}_smoke
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:fuzz_${name}> -DCORPUS=${dir}/corpus
            -DSCRATCH=${CMAKE_BINARY_DIR}/fuzz-smoke/${name} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DARGS=${args}
            -P ${PROJECT_SOURCE_DIR}/cmake/FuzzSmoke.cmake)
  set_tests_properties(fuzz_${name}_smoke PROPERTIES
    TIMEOUT 300 ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
