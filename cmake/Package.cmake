# `cpack -G DEB`: a Debian package of each install component (cmake/Install.cmake), the game
# (tarkvane) and the engine's development files (libtarkvane-dev). Their dependencies come from
# the system modules the build links (TarkvaneSystemModules.cmake): the game depends on the
# packages holding the libraries it runs with, the development package on those holding the files
# a game links against.

# The Debian packages holding the given files, as a Depends list of "package (>= version)" with
# the version installed here, less its Debian revision. A file no package holds is reported and
# left out, as is the list on a system without dpkg.
function(tarkvane_debian_depends out)
  set(${out} "" PARENT_SCOPE)
  find_program(TARKVANE_DPKG_QUERY dpkg-query)
  if(NOT TARKVANE_DPKG_QUERY)
    message(STATUS "No dpkg-query: the Debian packages will list no dependencies")
    return()
  endif()
  # With /usr merged, dpkg may know a file by its path outside /usr (/lib/... for /usr/lib/...).
  list(TRANSFORM ARGN REPLACE "^/usr/" "*/" OUTPUT_VARIABLE patterns)
  execute_process(COMMAND ${TARKVANE_DPKG_QUERY} --search ${patterns}
    OUTPUT_VARIABLE owners ERROR_VARIABLE unowned OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(unowned)
    message(WARNING "Left out of the Debian dependencies: ${unowned}")
  endif()
  # Lines read "package[:arch][, other...]: path"; the first package is the file's owner.
  string(REGEX MATCHALL "(^|\n)[^:,\n]+" packages "${owners}")
  list(TRANSFORM packages STRIP)
  list(REMOVE_DUPLICATES packages)
  execute_process(COMMAND ${TARKVANE_DPKG_QUERY} --show "--showformat=\${Package} (>= \${Version})\n" ${packages}
    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE " \\(>= ([^ )]+)-[^-)]+\\)" " (>= \\1)" depends "${depends}")
  string(REPLACE "\n" ";" depends "${depends}")
  list(REMOVE_DUPLICATES depends)
  list(SORT depends)
  list(JOIN depends ", " depends)
  set(${out} "${depends}" PARENT_SCOPE)
endfunction()

# What the game runs with: the libraries behind the development links, and the C and C++ runtime
# the compiler links every program with.
set(development_files ${PKG_CONFIG_EXECUTABLE})
set(runtime_files)
foreach(module IN LISTS TARKVANE_SYSTEM_MODULES)
  string(MAKE_C_IDENTIFIER "${module}" id)
  foreach(library IN LISTS ${id}_LINK_LIBRARIES)
    file(REAL_PATH ${library} runtime)
    list(APPEND development_files ${library})
    list(APPEND runtime_files ${runtime})
  endforeach()
endforeach()
foreach(library IN ITEMS libstdc++.so.6 libgcc_s.so.1 libm.so.6 libc.so.6)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
    OUTPUT_VARIABLE library OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REAL_PATH ${library} runtime)
  list(APPEND runtime_files ${runtime})
endforeach()
list(REMOVE_DUPLICATES runtime_files)
list(REMOVE_DUPLICATES development_files)
tarkvane_debian_depends(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS ${runtime_files})
tarkvane_debian_depends(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ${development_files})

set(CPACK_PACKAGE_NAME ${TARKVANE_GAME_PACKAGE})
set(CPACK_PACKAGE_VENDOR "The Tarkvane developers")
set(CPACK_PACKAGE_CONTACT ${TARKVANE_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_COMPONENTS_ALL game development)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARKVANE_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${TARKVANE_GAME_PACKAGE})

set(CPACK_DEBIAN_GAME_PACKAGE_NAME ${TARKVANE_GAME_PACKAGE})
# Debian's games section is for programs in /usr/games; this one is in bin/, where the game finds
# its data beside share/.
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION misc)
# Its text draws Japanese where the game has it, with a face fontconfig finds for the language.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-ipaexfont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_GAME_DESCRIPTION "grid puzzle in a small real-time 3D world
Tarkvane is a grid puzzle played in a small real-time 3D world of textured
models, billboards, particle effects and a video, on a fixed-step engine
drawing through OpenGL.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${TARKVANE_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Tarkvane real-time 3D engine - development files
The static libraries, headers and CMake package of the Tarkvane engine, for
games of their own: scenes and their manager, rendering, effects, the world,
input, debug text and video on a fixed-step loop. A game finds it with
find_package(Tarkvane) and links Tarkvane::engine.")

include(CPack)
