# The system libraries the platform layer links, as pkg-config modules, each imported as the
# target PkgConfig::<module as a C identifier>. The build reads this list, and the installed
# package reads the same file so that a game linking the engine links these libraries too.
# Sets TARKVANE_SYSTEM_TARGETS, and TARKVANE_MISSING_SYSTEM_MODULES to those pkg-config lacks.
set(TARKVANE_SYSTEM_MODULES
    sdl2
    SDL2_ttf
    fontconfig
    gl
    glu
    libpng
    libjpeg
    zlib
    libavformat
    libavcodec
    libswscale
    libavutil
    )

set(TARKVANE_SYSTEM_TARGETS)
set(TARKVANE_MISSING_SYSTEM_MODULES)
foreach(module IN LISTS TARKVANE_SYSTEM_MODULES)
  string(MAKE_C_IDENTIFIER "${module}" id)
  pkg_check_modules(${id} IMPORTED_TARGET ${module})
  if(${id}_FOUND)
    list(APPEND TARKVANE_SYSTEM_TARGETS PkgConfig::${id})
  else()
    list(APPEND TARKVANE_MISSING_SYSTEM_MODULES ${module})
  endif()
endforeach()
