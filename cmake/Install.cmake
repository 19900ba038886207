# What `cmake --install` puts under the prefix: the engine and platform libraries, their public
# headers under include/tarkvane/, and the package behind find_package(Tarkvane), whose
# Tarkvane::engine brings the platform layer, OpenGL and the system libraries with it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TARKVANE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarkvane)
set_target_properties(tarkvane_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(tarkvane_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(tarkvane_deps PROPERTIES EXPORT_NAME system_libraries)
set_target_properties(tarkvane_gl PROPERTIES EXPORT_NAME gl)

install(TARGETS tarkvane_engine tarkvane_platform tarkvane_deps tarkvane_gl
  EXPORT TarkvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarkvane)
install(EXPORT TarkvaneTargets NAMESPACE Tarkvane:: DESTINATION ${TARKVANE_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TarkvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TarkvaneConfig.cmake
  INSTALL_DESTINATION ${TARKVANE_PACKAGE_DIR})
install(FILES ${PROJECT_BINARY_DIR}/TarkvaneConfig.cmake ${PROJECT_SOURCE_DIR}/cmake/TarkvaneSystemModules.cmake
  DESTINATION ${TARKVANE_PACKAGE_DIR})
