# System libraries the platform layer is built on (pkg-config modules), gathered into one
# interface target; OpenGL with GLU also on its own, for the one system interface the platform
# layer passes on. OpenGL is the compatibility profile through libglvnd, Mesa behind it.
find_package(PkgConfig REQUIRED)
add_library(tarkvane_deps INTERFACE)
add_library(tarkvane_gl INTERFACE)
foreach(module
    sdl2
    SDL2_image
    SDL2_ttf
    fontconfig
    gl
    glu
    libpng
    libjpeg
    zlib
    )
  string(MAKE_C_IDENTIFIER "${module}" id)
  pkg_check_modules(${id} REQUIRED IMPORTED_TARGET ${module})
  target_link_libraries(tarkvane_deps INTERFACE PkgConfig::${id})
endforeach()
target_link_libraries(tarkvane_gl INTERFACE PkgConfig::gl PkgConfig::glu)
