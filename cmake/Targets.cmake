# A static library made of every .cpp below a directory; an empty one is allowed while a layer is being written.
# The build refuses an include that reaches a layer above: `allowed` names the folders (below the project root, as
# includes spell them, e.g. "VeskSDK/core") that the layer's files may include besides the libraries.
function(vesk_add_layer name dir)
  cmake_parse_arguments(LAYER "" "" "ALLOWED;LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.hpp)
  add_library(${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  # Position-independent, so a host can link the installed kit into a shared library of its own.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(${name} PUBLIC ${LAYER_LINK})
  if(VESK_SANITIZE AND name MATCHES "^platform_")
    # The platform's layout, drawing and decoding are where an instrumented test spends its time: optimised, they
    # halve the galleries' time under the sanitizer for less than a minute more of building (the kit's layers
    # would cost eight times their unoptimised build for a third less).
    target_compile_options(${name} PRIVATE -O1)
  endif()

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${name}.checked)
  string(REPLACE ";" "," allowed "${dir};${LAYER_ALLOWED}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${dir} -DALLOWED=${allowed} -DROOT=${PROJECT_SOURCE_DIR}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of ${dir}" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
  set_property(GLOBAL APPEND PROPERTY VESK_LAYERS ${name})
endfunction()
