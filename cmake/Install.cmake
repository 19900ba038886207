# What `cmake --install` puts under the prefix, in two components. `development`: the engine and
# platform libraries, their public headers under include/tarkvane/, and the package behind
# find_package(Tarkvane), whose Tarkvane::engine brings the platform layer, OpenGL and the system
# libraries with it. `game`: the game, its data, its desktop entry and icon.
# Each component also carries its licence and changelog in the documentation folder of its Debian
# package (cmake/Package.cmake).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TARKVANE_GAME_PACKAGE tarkvane)
set(TARKVANE_DEVELOPMENT_PACKAGE libtarkvane-dev)
set(TARKVANE_PACKAGE_RELEASE 1)
set(TARKVANE_MAINTAINER "The Tarkvane developers <developers@tarkvane.example.org>")

set(TARKVANE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarkvane)
set_target_properties(tarkvane_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(tarkvane_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(tarkvane_deps PROPERTIES EXPORT_NAME system_libraries)
set_target_properties(tarkvane_gl PROPERTIES EXPORT_NAME gl)

install(TARGETS tarkvane_engine tarkvane_platform tarkvane_deps tarkvane_gl
  EXPORT TarkvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarkvane COMPONENT development)
install(EXPORT TarkvaneTargets NAMESPACE Tarkvane:: DESTINATION ${TARKVANE_PACKAGE_DIR}
  COMPONENT development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TarkvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TarkvaneConfig.cmake
  INSTALL_DESTINATION ${TARKVANE_PACKAGE_DIR})
# A game built against 1.x keeps building against a later 1.y; a request for another major
# version, or a newer one, is refused.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarkvaneConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TarkvaneConfig.cmake ${PROJECT_BINARY_DIR}/TarkvaneConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/TarkvaneSystemModules.cmake
  DESTINATION ${TARKVANE_PACKAGE_DIR} COMPONENT development)

# The game finds its data from where it runs (../share/tarkvane/data beside bin/), so these two
# folders keep their names whatever the prefix's layout variables say.
install(TARGETS tarkvane RUNTIME DESTINATION bin COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/tarkvane/data COMPONENT game
  PATTERN log.txt EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarkvane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarkvane.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps COMPONENT game)

# Each package's documentation: its copyright in Debian's machine-readable form, whose licence
# paragraph is LICENSE's permission notice, and the changelog gzipped the way Debian wants it (at
# the highest level, with no name or time stamp in the gzip header, so the same source gives the
# same file).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" notice)
string(SUBSTRING "${licence}" ${notice} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " TARKVANE_LICENCE_TEXT " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
find_program(TARKVANE_GZIP gzip REQUIRED)
execute_process(COMMAND ${TARKVANE_GZIP} -n -9 -c ${PROJECT_BINARY_DIR}/packaging/changelog
  OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN ITEMS game development)
  string(TOUPPER ${component} upper)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${TARKVANE_${upper}_PACKAGE} COMPONENT ${component})
endforeach()
