# The layer check on a small tree: the kit's core under its features. Every way of spelling an include that the
# compiler would follow up into the features stops the check; includes within the layer and library headers do not.
# Run with -DCHECK=<cmake/CheckLayerIncludes.cmake> -DWORK=<a scratch folder>.
set(Q "\"")
set(cases
  "allowed|0|#include ${Q}VeskSDK/core/a.hpp${Q}@#include ${Q}a.hpp${Q}@#include <vector>@#include ${Q}json.hpp${Q}"
  "from the root|1|#include ${Q}VeskSDK/features/b.hpp${Q}"
  "relative|1|#include ${Q}../features/b.hpp${Q}"
  "angle brackets|1|#include <VeskSDK/features/b.hpp>"
  "indented, spaced|1|  #  include   ${Q}VeskSDK/features/b.hpp${Q}")
set(failures "")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 refused)
  list(GET parts 2 text)
  string(REPLACE "@" "\n" text "${text}")
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/VeskSDK/core/a.hpp "#pragma once\n")
  file(WRITE ${WORK}/VeskSDK/features/b.hpp "#pragma once\n")
  file(WRITE ${WORK}/VeskSDK/core/c.cpp "${text}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYER=VeskSDK/core -DALLOWED=VeskSDK/core,platform -DROOT=${WORK}
                          -DSTAMP=${WORK}/stamp -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
  if(refused AND (result EQUAL 0 OR NOT output MATCHES "VeskSDK/core/c.cpp"))
    string(APPEND failures "  ${name}: not refused\n")
  elseif(NOT refused AND NOT result EQUAL 0)
    string(APPEND failures "  ${name}: refused:\n${output}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "The layer check let these through or refused them wrongly:\n${failures}")
endif()
