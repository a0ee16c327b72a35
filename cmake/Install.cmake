# `cmake --install`: headers, the layer libraries, the kit's resources, and a package a host finds with
# find_package(VeskSDK CONFIG) and links as VeskSDK::VeskSDK.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VESK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VeskSDK)
get_property(layers GLOBAL PROPERTY VESK_LAYERS)
install(TARGETS ${layers} platform VeskSDK EXPORT VeskSDKTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY platform/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform FILES_MATCHING PATTERN "*.hpp")
install(DIRECTORY VeskSDK/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/VeskSDK FILES_MATCHING PATTERN "*.hpp"
  PATTERN resources EXCLUDE)
# Beside the libraries as the kit looks for it: <prefix>/share/VeskSDK.
install(DIRECTORY VeskSDK/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/VeskSDK)
install(EXPORT VeskSDKTargets NAMESPACE VeskSDK:: DESTINATION ${VESK_CMAKE_DIR})

configure_package_config_file(cmake/VeskSDKConfig.cmake.in ${PROJECT_BINARY_DIR}/VeskSDKConfig.cmake
  INSTALL_DESTINATION ${VESK_CMAKE_DIR} PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VeskSDKConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VeskSDKConfig.cmake ${PROJECT_BINARY_DIR}/VeskSDKConfigVersion.cmake
  cmake/VeskSDKBundleLocation.cpp.in DESTINATION ${VESK_CMAKE_DIR})
