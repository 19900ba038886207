# System libraries the platform layer is built on, gathered into one interface target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# OpenGL (the compatibility profile through libglvnd, Mesa behind it) and GLU.
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)

add_library(tarkvane_deps INTERFACE)
target_link_libraries(tarkvane_deps INTERFACE PkgConfig::SDL2 PkgConfig::GL PkgConfig::GLU)
