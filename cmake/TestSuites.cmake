# Registers a GoogleTest program's tests with CTest a suite at a time: one CTest test per suite, which runs the
# suite's cases in one process, named after the label and the suite ("VeskSDK/core/LocalBackend": two programs may
# have suites of one name). Run after the program is linked (see `vesk_add_test_suites` in tests/CMakeLists.txt):
#   -DTEST_EXECUTABLE=<program> -DCTEST_FILE=<file to write> -DLABELS=<label> -DTIMEOUT=<seconds>
#   -DCASE_PROCESSES=<suite;...>   suites whose cases each need a process of their own
#   -DSKIPS=<tests/SKIPS>           the cases that may skip, and the disabled ones with their reasons
#   -DRESOURCE_LOCK=<name>          a resource the program's tests take turns at (optional)
# The suites are read from the program's listing in JSON, so nothing a parameter prints can change what is
# registered; the text listing's suite names are then checked against what was registered, and a suite the program
# lists without a CTest test stops the build.
cmake_policy(SET CMP0057 NEW)
get_filename_component(listing_file "${CTEST_FILE}" NAME_WE)
get_filename_component(listing_dir "${CTEST_FILE}" DIRECTORY)
set(listing_file "${listing_dir}/${listing_file}_listing.json")
file(REMOVE "${listing_file}")
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_output=json:${listing_file}"
  OUTPUT_VARIABLE text_listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0 OR NOT EXISTS "${listing_file}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()
file(READ "${listing_file}" listing)

# "Suite.Case" of every line of the skip list that gives a reason ("Suite.Case (kinds): why" or "Suite.Case: why").
set(listed_skips "")
if(SKIPS)
  file(STRINGS "${SKIPS}" skip_lines REGEX "^[^#].*: .")
  foreach(line IN LISTS skip_lines)
    string(REGEX REPLACE "^([^ :]+).*" "\\1" name "${line}")
    list(APPEND listed_skips "${name}")
  endforeach()
endif()

# A test that ends with status 77 skipped (tests/TestMain.cpp).
set(script "")
set(registered "")
macro(register name filter)
  string(APPEND script "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES TIMEOUT ${TIMEOUT} LABELS [=[${LABELS}]=] SKIP_RETURN_CODE 77)\n")
  if(RESOURCE_LOCK)
    string(APPEND script "set_tests_properties([=[${name}]=] PROPERTIES RESOURCE_LOCK [=[${RESOURCE_LOCK}]=])\n")
  endif()
endmacro()

set(unlisted_disabled "")
string(JSON suite_count LENGTH "${listing}" testsuites)
if(suite_count GREATER 0)
  math(EXPR last_suite "${suite_count} - 1")
  foreach(i RANGE ${last_suite})
    string(JSON suite GET "${listing}" testsuites ${i} name)
    list(APPEND registered "${suite}")
    # The suite's cases that may skip are CTest tests of their own, so that a skip shows as one; its disabled cases
    # must be listed with their reasons.
    set(apart "")
    set(others TRUE)
    if(suite IN_LIST CASE_PROCESSES OR "${text_listing}" MATCHES "DISABLED_" OR listed_skips MATCHES "(^|;)${suite}\\.")
      string(JSON case_count LENGTH "${listing}" testsuites ${i} testsuite)
      math(EXPR last_case "${case_count} - 1")
      set(others FALSE)
      foreach(j RANGE ${last_case})
        string(JSON case GET "${listing}" testsuites ${i} testsuite ${j} name)
        if("${suite}.${case}" MATCHES "(^|[./])DISABLED_")
          if(NOT "${suite}.${case}" IN_LIST listed_skips)
            list(APPEND unlisted_disabled "${suite}.${case}")
          endif()
        elseif(suite IN_LIST CASE_PROCESSES OR "${suite}.${case}" IN_LIST listed_skips)
          list(APPEND apart "${suite}.${case}")
        else()
          set(others TRUE)
        endif()
      endforeach()
    endif()
    foreach(case IN LISTS apart)
      register("${LABELS}/${case}" "${case}")
    endforeach()
    if(others AND NOT suite IN_LIST CASE_PROCESSES)
      if(apart)
        list(JOIN apart ":" excluded)
        register("${LABELS}/${suite}" "${suite}.*:-${excluded}")
      else()
        register("${LABELS}/${suite}" "${suite}.*")
      endif()
    endif()
  endforeach()
endif()
if(unlisted_disabled)
  message(FATAL_ERROR "${TEST_EXECUTABLE} has disabled cases that tests/SKIPS does not list with a reason "
    "(\"Suite.DISABLED_Case: why\"): ${unlisted_disabled}")
endif()

# The text listing names each suite flush left ("Suite." or "Prefix/Suite.", perhaps followed by "  # TypeParam =
# ..."); its cases and their parameters are indented. Only the names are matched, never split as a list.
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." listed "${text_listing}")
set(missing "")
foreach(entry IN LISTS listed)
  string(REGEX REPLACE "^\n?(.*)\\.$" "\\1" suite "${entry}")
  if(NOT suite IN_LIST registered)
    list(APPEND missing "${suite}")
  endif()
endforeach()
list(LENGTH listed listed_count)
if(missing OR NOT listed_count EQUAL suite_count)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists ${listed_count} suites, ${suite_count} were registered; "
    "without a CTest test: ${missing}")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
