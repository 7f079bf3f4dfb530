# What the web build finds in place of the machine's -dev packages: the same libraries,
# compiled by scripts/web into PAW_WEB_PREFIX, under the names the native build uses.
if(NOT EXISTS ${PAW_WEB_PREFIX}/lib/libsqlite3.a)
  message(FATAL_ERROR "no third-party web libraries in '${PAW_WEB_PREFIX}': build with scripts/web")
endif()
set(PAW_WEB_LIB ${PAW_WEB_PREFIX}/lib)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${PAW_WEB_LIB}/libsqlite3.a
                      INTERFACE_INCLUDE_DIRECTORIES ${PAW_WEB_PREFIX}/include)
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread in the browser
set(BULLET_INCLUDE_DIRS ${PAW_WEB_PREFIX}/include/bullet)
set(BULLET_LIBRARIES ${PAW_WEB_LIB}/libBulletDynamics.a ${PAW_WEB_LIB}/libBulletCollision.a
                     ${PAW_WEB_LIB}/libLinearMath.a)
set(RECAST_LIB ${PAW_WEB_LIB}/libRecast.a)
set(DETOUR_LIB ${PAW_WEB_LIB}/libDetour.a)
set(DETOUR_CROWD_LIB ${PAW_WEB_LIB}/libDetourCrowd.a)
# <coroutine> over emscripten's libc++, which keeps it under <experimental/>.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM blocks name their arguments $0, $1.
add_compile_options(-Wno-dollar-in-identifier-extension)
# The runner and the store report bad input by exceptions; emscripten drops them unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(RECAST_INCLUDE_DIR ${PAW_WEB_PREFIX}/include/recastnavigation)
# Debian's emscripten finds its optimiser's JavaScript modules (acorn) only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# A script as the web build plays it, copied to `out_dir`. A line "#! web-digest HEX" is the
# digest the web build reaches where the script expects the native one (web/README.md says why
# they differ); it stands in for the value of the script's one "expect digest" line.
function(paw_web_script script out_dir out)
  get_filename_component(name ${script} NAME)
  set(copy ${out_dir}/${name})
  file(READ ${script} text)
  file(STRINGS ${script} line REGEX "^#! web-digest ")
  if(line)
    string(REGEX REPLACE "^#! web-digest " "" digest "${line}")
    string(REGEX MATCHALL "\nexpect digest [0-9a-fA-F]+" found "${text}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${script}: a web digest needs exactly one 'expect digest' line, found ${count}")
    endif()
    string(REGEX REPLACE "\nexpect digest [0-9a-fA-F]+" "\nexpect digest ${digest}" text "${text}")
  endif()
  if(EXISTS ${copy})
    file(READ ${copy} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${copy} "${text}")
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  set(${out} ${copy} PARENT_SCOPE)
endfunction()

# engine_window for the browser: SDL2 (its emscripten video and audio), Dear ImGui's SDL2 and
# OpenGL ES 3 backends, WebGL 2.
add_compile_options(-sUSE_SDL=0)  # emscripten's own SDL 1 headers would come first otherwise
function(paw_web_window_library)
  set(backends ${PAW_WEB_PREFIX}/share/imgui/backends)
  set(backend_sources ${backends}/imgui_impl_sdl.cpp ${backends}/imgui_impl_opengl3.cpp)
  set_source_files_properties(${backend_sources} PROPERTIES COMPILE_OPTIONS "-w" COMPILE_DEFINITIONS IMGUI_IMPL_OPENGL_ES3)
  add_library(engine_window STATIC ${ARGN} ${backend_sources})
  target_include_directories(engine_window SYSTEM PUBLIC ${PAW_WEB_PREFIX}/include/SDL2 ${PAW_WEB_PREFIX}/include/imgui
                                                         ${backends})
  target_link_libraries(engine_window PUBLIC engine ${PAW_WEB_LIB}/libimgui.a ${PAW_WEB_LIB}/libSDL2.a ${PAW_WEB_LIB}/libz.a)
  # SDL2 built outside emscripten's ports calls these from its JavaScript; the port would ask for them.
  target_link_options(engine_window PUBLIC -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl2-js-deps.json)
endfunction()

# The page: the program's .js and .wasm, the font as a data file, index.html, and the e2e
# scripts (copied by tests/e2e/Runs.cmake) in build/web/page.
function(paw_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME pawhouse RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -lidbfs.js -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall"
                      "-sEXPORTED_FUNCTIONS=_main,_paw_query" --preload-file ${font}@${font})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font})
  set(copies "")
  foreach(file index.html pawhouse-page.js)
    add_custom_command(OUTPUT ${page}/${file} DEPENDS ${CMAKE_SOURCE_DIR}/web/page/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page/${file} ${page}/${file})
    list(APPEND copies ${page}/${file})
  endforeach()
  add_custom_target(${target}_files ALL DEPENDS ${copies})
endfunction()
