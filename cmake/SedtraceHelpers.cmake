# Shared helpers for tests, fuzz targets and benchmarks.

set(SEDTRACE_TEST_DATA_DIR ${PROJECT_SOURCE_DIR}/tests/data)
set(SEDTRACE_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests)

# sedtrace_test(<name> SOURCES ... [LIBS ...] [GUI])
# One GoogleTest program per area; GUI tests run on Qt's offscreen platform.
function(sedtrace_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(T_GUI AND NOT SEDTRACE_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SEDTRACE_TEST_DATA_DIR="${SEDTRACE_TEST_DATA_DIR}"
    SEDTRACE_BIN_DIR="${SEDTRACE_BIN_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEDTRACE_TEST_BIN_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${SEDTRACE_TEST_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# sedtrace_fuzz_target(<name> SOURCE <file> CORPUS <dir> [LIBS ...])
# The source defines LLVMFuzzerTestOneInput.  A replay program that feeds every
# file of the corpus to it is always built and run as a test; the libFuzzer
# binary itself only with SEDTRACE_FUZZ and clang.
function(sedtrace_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  add_executable(replay_${name} ${F_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(replay_${name} PRIVATE ${F_LIBS})
  set_target_properties(replay_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEDTRACE_TEST_BIN_DIR})
  add_test(NAME fuzz_replay.${name} COMMAND replay_${name} ${F_CORPUS}
           WORKING_DIRECTORY ${SEDTRACE_TEST_BIN_DIR})
  if(SEDTRACE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(fuzz_${name} ${F_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    # scripts/fuzz.sh runs every target listed here from its seed folder.
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "fuzz_${name} ${F_CORPUS}\n")
  endif()
endfunction()

# sedtrace_benchmark(<name> SOURCES ... [LIBS ...]): run by hand, never by CI.
function(sedtrace_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND OR SEDTRACE_SANITIZE)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
