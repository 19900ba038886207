# System libraries the platform layer is built on, gathered into one interface target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

add_library(tarkvane_deps INTERFACE)
target_link_libraries(tarkvane_deps INTERFACE PkgConfig::SDL2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(tarkvane_deps INTERFACE PkgConfig::SDL2_TTF PkgConfig::FONTCONFIG)
