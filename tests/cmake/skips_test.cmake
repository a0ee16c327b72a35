# Runs the skip probe (tests/cmake/skips_probe.cpp) through the test programs' entry and registers it as the build
# does: a case that skips where it is listed ends the program as skipped (status 77, CTest's SKIP_RETURN_CODE), a skip
# listed only for another kind of build or not at all fails it; a listed case is registered apart, marked to show a
# skip; a disabled case stops the registration unless it is listed with a reason.
#   -DPROBE=<program> -DSKIPS=<its skip list> -DSCRIPT=<cmake/TestSuites.cmake> -DWORK=<scratch directory>
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(runs
  "Probe.Passes" 0 ""
  "Probe.SkipsWhereListed" 77 "1 case\\(s\\) skipped as tests/SKIPS allows in a probe build"
  "Probe.Passes:Probe.SkipsWhereListed" 77 ""
  "Probe.SkipsWhereNotListed" 1 "skipped in a probe build, and tests/SKIPS lets it skip only in a build of: address sanitizer"
  "Probe.SkipsUnlisted" 1 "Probe.SkipsUnlisted skipped in a probe build, and tests/SKIPS does not list it with a reason"
  "Probe.SkipsWhereListed:Probe.SkipsUnlisted" 1 ""
  "Probe.NoSuchCase" 1 "No case ran"
  "Probe.DISABLED_Waits" 1 "No case ran")
list(LENGTH runs count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET runs ${i} filter)
  list(GET runs ${j} want)
  list(GET runs ${k} says)
  execute_process(COMMAND "${PROBE}" "--gtest_filter=${filter}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL want OR NOT "${err}" MATCHES "${says}")
    message(FATAL_ERROR "${filter}: status ${status}, ${want} expected, saying \"${says}\":\n${out}\n${err}")
  endif()
endforeach()

# Registration: the listed cases apart (the suite without them), the disabled one nowhere, every test's skip status.
set(ctest_file "${WORK}/probe_suites.cmake")
execute_process(COMMAND "${CMAKE_COMMAND}" -DTEST_EXECUTABLE=${PROBE} -DCTEST_FILE=${ctest_file} -DLABELS=probe
                        -DTIMEOUT=60 "-DCASE_PROCESSES=" -DSKIPS=${SKIPS} -P "${SCRIPT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "registration failed (${result}):\n${out}\n${err}")
endif()
file(READ "${ctest_file}" script)
string(REGEX MATCHALL "add_test\\(\\[=\\[[^]]*\\]=\\] [^\n]*--gtest_filter=[^]]*" added "${script}")
string(REGEX REPLACE "\\[=\\[[^]]*/skips_probe[^]]*\\]=\\] " "" added "${added}")
set(expected
  "add_test([=[probe/Probe.SkipsWhereListed]=] [=[--gtest_filter=Probe.SkipsWhereListed"
  "add_test([=[probe/Probe.SkipsWhereNotListed]=] [=[--gtest_filter=Probe.SkipsWhereNotListed"
  "add_test([=[probe/Probe]=] [=[--gtest_filter=Probe.*:-Probe.SkipsWhereListed:Probe.SkipsWhereNotListed"
  "add_test([=[probe/Skipping.Skips]=] [=[--gtest_filter=Skipping.Skips")
list(SORT added)
list(SORT expected)
string(REGEX MATCHALL "SKIP_RETURN_CODE 77" marked "${script}")
list(LENGTH marked marked_count)
if(NOT added STREQUAL expected OR NOT marked_count EQUAL 4)
  message(FATAL_ERROR "registered: ${added}\nexpected: ${expected}\n${script}")
endif()

# The same program, its disabled case unlisted.
file(STRINGS "${SKIPS}" lines)
list(FILTER lines EXCLUDE REGEX "DISABLED_")
list(JOIN lines "\n" unlisted)
file(WRITE "${WORK}/SKIPS" "${unlisted}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DTEST_EXECUTABLE=${PROBE} -DCTEST_FILE=${WORK}/unlisted.cmake
                        -DLABELS=probe -DTIMEOUT=60 "-DCASE_PROCESSES=" -DSKIPS=${WORK}/SKIPS -P "${SCRIPT}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "disabled cases that.*Probe.DISABLED_Waits")
  message(FATAL_ERROR "an unlisted disabled case was registered (${result}):\n${out}\n${err}")
endif()
