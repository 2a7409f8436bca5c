# qv_module(NAME DIRS dir... [DEPS lib...]): a static library of every .cpp in the folders (one
# folder per subsystem, so a new file needs no edit here). Without sources yet it is an interface
# library.
#
# The DEPS are the layer graph. A module sees only its own folders and those of the modules below
# it: its folders are linked into an include root of its own, build/<config>/include/<NAME> (for
# engine/scene: include/engine_scene/engine/scene -> the source folder), and that root, never the
# source tree, is the module's include path. A dependency's root comes along with
# target_link_libraries, so `#include "engine/scene/Node.h"` compiles exactly where engine_scene is
# below. The test `layers` (cmake/CheckLayers.cmake) reads the same graph and also catches the
# spellings a compiler would let through ("../scene/Node.h").
function(qv_module name)
  cmake_parse_arguments(QV "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  set(stage ${CMAKE_BINARY_DIR}/include/${name})
  set(folders)
  foreach(dir ${QV_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
    get_filename_component(source_folder ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source_folder})
    get_filename_component(link_parent ${stage}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    file(CREATE_LINK ${source_folder} ${stage}/${folder} SYMBOLIC)
    list(APPEND folders ${folder})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${stage})
  target_link_libraries(${name} ${scope} ${QV_DEPS})
  set_property(GLOBAL APPEND PROPERTY QV_MODULES ${name})
  set_property(GLOBAL PROPERTY QV_MODULE_FOLDERS_${name} ${folders})
  set_property(GLOBAL PROPERTY QV_MODULE_DEPS_${name} ${QV_DEPS})
endfunction()

# The modules a module links directly, through plain aggregate libraries such as `engine` too.
function(qv_module_deps out name)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  set(result)
  if(name IN_LIST modules)
    get_property(links GLOBAL PROPERTY QV_MODULE_DEPS_${name})
  else()
    get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
  endif()
  foreach(link ${links})
    if(link IN_LIST modules)
      list(APPEND result ${link})
    elseif(TARGET ${link})
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        qv_module_deps(inner ${link})
        list(APPEND result ${inner})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# qv_write_module_graph(FILE): the layer graph as CMake variables for cmake/CheckLayers.cmake:
# QV_MODULES, and per module QV_FOLDERS_<m>, QV_DEPS_<m> (direct) and QV_INCLUDES_<m> (the include
# roots of the module itself, as the build gives them).
function(qv_write_module_graph file)
  get_property(modules GLOBAL PROPERTY QV_MODULES)
  set(content "set(QV_MODULES \"${modules}\")\n")
  foreach(m ${modules})
    get_property(folders GLOBAL PROPERTY QV_MODULE_FOLDERS_${m})
    qv_module_deps(deps ${m})
    string(APPEND content "set(QV_FOLDERS_${m} \"${folders}\")\n")
    string(APPEND content "set(QV_DEPS_${m} \"${deps}\")\n")
    string(APPEND content "set(QV_INCLUDES_${m} \"$<TARGET_PROPERTY:${m},INCLUDE_DIRECTORIES>;"
                          "$<TARGET_PROPERTY:${m},INTERFACE_INCLUDE_DIRECTORIES>\")\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()

# qv_test_suite(NAME DIR LIBS...): one GoogleTest program of every .cpp in DIR, each test a CTest test.
function(qv_test_suite name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${dir}/data"
    QV_RESOURCE_DIR="${CMAKE_BINARY_DIR}/resources"
    QV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# qv_bench(NAME SOURCE LIBS...): one Google Benchmark program.
function(qv_bench name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()
