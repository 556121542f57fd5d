# The browser build: the libraries scripts/build-web made from Debian's sources stand in for the system's,
# under the names the desktop build gives them, so the layers link the same way.
set(IV_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the browser's libraries")
set(IV_WEB_BAKED_DIR "" CACHE PATH "The baked assets the host baker made, packed into the page")
set(IV_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page and its files are written")
if(NOT IV_WEB_PREFIX OR NOT EXISTS "${IV_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build needs the libraries scripts/build-web makes (IV_WEB_PREFIX)")
endif()
if(IV_THREADS)
  message(FATAL_ERROR "The browser build runs on one thread: configure it with -DIV_THREADS=OFF")
endif()

# Headers this emscripten's C++ library lacks, ahead of its own.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# Its clang finds the coroutine machinery under std::experimental and says so at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(iv_web_library name)
  cmake_parse_arguments(lib "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  list(TRANSFORM lib_LIBS PREPEND "${IV_WEB_PREFIX}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${lib_LIBS}"
    INTERFACE_INCLUDE_DIRECTORIES "${lib_INCLUDES}" INTERFACE_COMPILE_OPTIONS "${lib_OPTIONS}")
  # Their headers are others' code, whose warnings are not ours to fix.
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${lib_INCLUDES}")
endfunction()

iv_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES "${IV_WEB_PREFIX}/include/SDL2")
iv_web_library(PkgConfig::SDL2TTF LIBS libSDL2_ttf.a libfreetype.a INCLUDES "${IV_WEB_PREFIX}/include/SDL2")
iv_web_library(PkgConfig::EPOXY) # WebGL 2 is reached through emscripten's own OpenGL ES 3 headers
iv_web_library(PkgConfig::SQLITE3 LIBS libsqlite3.a INCLUDES "${IV_WEB_PREFIX}/include")
iv_web_library(PkgConfig::UTF8PROC LIBS libutf8proc.a INCLUDES "${IV_WEB_PREFIX}/include"
  OPTIONS -DUTF8PROC_STATIC)
iv_web_library(nlohmann_json::nlohmann_json INCLUDES "${IV_WEB_PREFIX}/headers")
iv_web_library(glm::glm INCLUDES "${IV_WEB_PREFIX}/headers")
iv_web_library(Threads::Threads)
set(IV_STB_INCLUDE_DIR "${IV_WEB_PREFIX}/headers/stb" CACHE PATH "The stb headers" FORCE)

# The baked pictures, models and sounds come from the host's bake, the catalogue and locale tables from the
# source tree, the fonts from Debian's package, each at the path the game looks for it.
add_custom_target(iv_assets)
function(iv_web_page target)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web -lidbfs.js
    -sMINIFY_HTML=0 # Debian's emscripten cannot start its HTML minifier
    "-sEXPORTED_FUNCTIONS=_main,_iv_web_background,_iv_web_export"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall"
    # SDL's Web Audio and its callbacks call these, as emscripten's own SDL port adds them.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js" "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${IV_WEB_BAKED_DIR}@/baked"
    "SHELL:--exclude-file ${IV_WEB_BAKED_DIR}/AppIcon" "SHELL:--exclude-file *.stamp"
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
  # The page is linked again when what it packs changes: the catalogue and texts, and the bake, whose
  # copy scripts/build-web stamps.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(depends ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/shell.html ${packed})
  if(EXISTS ${IV_WEB_BAKED_DIR}/.pack.stamp)
    list(APPEND depends ${IV_WEB_BAKED_DIR}/.pack.stamp)
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${IV_WEB_OUT}
    LINK_DEPENDS "${depends}")
endfunction()
