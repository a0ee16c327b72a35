# Registers the probe program (tests/cmake/registration_probe.cpp) as the build does and checks what was written: one
# CTest test per suite, a typed suite's per type, the parameterised suite once whatever its parameter prints, and
# nothing else. Each registered filter then runs exactly the cases of its suite.
#   -DPROBE=<program> -DSCRIPT=<cmake/TestSuites.cmake> -DWORK=<scratch directory>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ctest_file "${WORK}/probe_suites.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -DTEST_EXECUTABLE=${PROBE} -DCTEST_FILE=${ctest_file} -DLABELS=probe
                        -DTIMEOUT=60 "-DCASE_PROCESSES=" -P "${SCRIPT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "registration failed (${result}):\n${out}\n${err}")
endif()
file(READ "${ctest_file}" script)
string(REGEX MATCHALL "add_test\\(\\[=\\[[^]]*\\]=\\]" added "${script}")
set(expected "add_test([=[probe/Typed/0]=]" "add_test([=[probe/Typed/1]=]" "add_test([=[probe/Printed/Lines]=]"
             "add_test([=[probe/Plain]=]")
list(SORT added)
list(SORT expected)
if(NOT added STREQUAL expected)
  message(FATAL_ERROR "registered: ${added}\nexpected: ${expected}")
endif()
foreach(filter "Typed/0.*" "Typed/1.*" "Printed/Lines.*" "Plain.*")
  execute_process(COMMAND "${PROBE}" "--gtest_filter=${filter}" RESULT_VARIABLE ran OUTPUT_VARIABLE out)
  string(REGEX MATCH "\\[  PASSED  \\] ([0-9]+) test" passed "${out}")
  set(count "${CMAKE_MATCH_1}")
  if(filter STREQUAL "Printed/Lines.*")
    set(want 2)
  else()
    set(want 1)
  endif()
  if(NOT ran EQUAL 0 OR NOT count EQUAL want)
    message(FATAL_ERROR "${filter}: status ${ran}, ${count} passed, ${want} expected:\n${out}")
  endif()
endforeach()
