# The web build: the engine compiled by emscripten for WebGL2 (OpenGL ES 3.0), with zlib, libpng
# and libjpeg-turbo built from Debian's source packages by scripts/web_libs.sh into a prefix given
# as TARKVANE_WEB_LIBS. The browser provides the window, input, text, boxes and video.
set(TARKVANE_WEB_LIBS "" CACHE PATH "Prefix holding zlib, libpng and libjpeg built for the web (scripts/web_libs.sh)")
if(NOT EXISTS "${TARKVANE_WEB_LIBS}/include/png.h")
  message(FATAL_ERROR "TARKVANE_WEB_LIBS (${TARKVANE_WEB_LIBS}) holds no web build of the image libraries: "
                      "scripts/web_libs.sh makes one")
endif()

# The desktop platform's files the browser's (src/platform/web) replace.
set(TARKVANE_DESKTOP_ONLY_SOURCES
    "/src/platform/(window/(window|sdl_message_box|dialog_box|desktop_box)|input/(sdl_raw_state_source|controller_map)|font/(font_face|font_faces)|media/(video_source|filter_graph|video_writer)|gl/gl_context|gfx/gl/fixed/.*|core/console|fs/opener)\\.cpp$")

# emcc's JavaScript optimiser needs Debian's acorn, which Node finds only through NODE_PATH: every
# link gets it, so that a plain `cmake --build build-web` works as web.sh's build does.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Exceptions are the .x reader's way out of a malformed file; the browser unwinds them natively.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(tarkvane_deps INTERFACE)
foreach(lib z png16 jpeg)
  add_library(tarkvane_web_${lib} STATIC IMPORTED)
  set_target_properties(tarkvane_web_${lib} PROPERTIES IMPORTED_LOCATION "${TARKVANE_WEB_LIBS}/lib/lib${lib}.a")
  target_link_libraries(tarkvane_deps INTERFACE tarkvane_web_${lib})
endforeach()
target_include_directories(tarkvane_deps INTERFACE "${TARKVANE_WEB_LIBS}/include")
add_library(tarkvane_gl INTERFACE)
target_link_options(tarkvane_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The page: the program with the data folder preloaded into its file system at /data, where the
# data root's last rule (data/ in the working directory, /) finds it. The folder is staged in the
# build with each video converted to WebM, which the browser plays (scripts/web_data.sh).
function(tarkvane_web_page target)
  set(data_dir "${PROJECT_BINARY_DIR}/web-data")
  set(stamp "${PROJECT_BINARY_DIR}/web-data.stamp")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/*")
  list(FILTER data_files EXCLUDE REGEX "/log\\.txt$")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND bash "${PROJECT_SOURCE_DIR}/scripts/web_data.sh" "${PROJECT_SOURCE_DIR}/data" "${data_dir}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${data_files} "${PROJECT_SOURCE_DIR}/scripts/web_data.sh"
    COMMENT "Staging the web page's data")
  add_custom_target(${target}_data DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_data)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
    "--shell-file=${PROJECT_SOURCE_DIR}/web/shell.html"
    "--preload-file=${data_dir}@/data")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/shell.html" "${stamp}")
endfunction()
