# Registers a GoogleTest program's tests with CTest a suite at a time: one CTest test per suite, which runs the
# suite's cases in one process, named after the label and the suite ("VeskSDK/core/LocalBackend": two programs may
# have suites of one name). Run after the program is linked (see `vesk_add_test_suites` in tests/CMakeLists.txt):
#   -DTEST_EXECUTABLE=<program> -DCTEST_FILE=<file to write> -DLABELS=<label> -DTIMEOUT=<seconds>
#   -DCASE_PROCESSES=<suite;...>   suites whose cases each need a process of their own
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# The listing names a suite flush left ("Suite." or "Prefix/Suite.", perhaps followed by "  # TypeParam = ...") and
# its cases indented below it ("  Case", perhaps followed by "  # GetParam() = ...").
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite IN_LIST CASE_PROCESSES)
      set(name "${LABELS}/${suite}")
      string(APPEND script "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT} LABELS [=[${LABELS}]=])\n")
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND suite IN_LIST CASE_PROCESSES)
    set(case "${suite}.${CMAKE_MATCH_1}")
    set(name "${LABELS}/${case}")
    string(APPEND script "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${case}]=])\n"
      "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT} LABELS [=[${LABELS}]=])\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
