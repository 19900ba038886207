# System libraries the platform layer is built on (pkg-config modules, listed in
# TarkvaneSystemModules.cmake), gathered into one interface target; OpenGL with GLU also on its
# own, for the one system interface the platform layer passes on. OpenGL is the compatibility
# profile through libglvnd, Mesa behind it.
# SDL2_image is no part of the engine (it decodes no image of ours): only the asset generator
# uses it, to write the sample JPEGs. FFmpeg decodes (and, for the generator, encodes) videos.
find_package(PkgConfig REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/TarkvaneSystemModules.cmake)
if(TARKVANE_MISSING_SYSTEM_MODULES)
  message(FATAL_ERROR "pkg-config lacks ${TARKVANE_MISSING_SYSTEM_MODULES} (scripts/deps.sh installs them)")
endif()
add_library(tarkvane_deps INTERFACE)
target_link_libraries(tarkvane_deps INTERFACE ${TARKVANE_SYSTEM_TARGETS})
add_library(tarkvane_gl INTERFACE)
target_link_libraries(tarkvane_gl INTERFACE PkgConfig::gl PkgConfig::glu)
pkg_check_modules(SDL2_image REQUIRED IMPORTED_TARGET SDL2_image)
add_library(tarkvane_sdl_image INTERFACE)
target_link_libraries(tarkvane_sdl_image INTERFACE PkgConfig::SDL2_image)
