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
