# Included from tests/CMakeLists.txt: paths are relative to tests/.
# End-to-end runs of the headless runner: every script in e2e/ must exit 0. A script may add
# options with a line "#! args ...".
function(paw_e2e_args script out)
  file(STRINGS ${script} lines REGEX "^#! args ")
  set(args "")
  foreach(line ${lines})
    string(REGEX REPLACE "^#! args " "" line "${line}")
    separate_arguments(more UNIX_COMMAND "${line}")
    list(APPEND args ${more})
  endforeach()
  set(${out} ${args} PARENT_SCOPE)
endfunction()

file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*.paw)
foreach(script ${E2E_SCRIPTS})
  get_filename_component(script_name ${script} NAME_WE)
  paw_e2e_args(${script} extra)
  if(EMSCRIPTEN)
    # The copy the page serves, with the web build's own digest.
    paw_web_script(${script} ${CMAKE_BINARY_DIR}/page/e2e script)
  endif()
  add_test(NAME e2e.${script_name}
           COMMAND pawhouse --headless --script ${script}
                   --store ${CMAKE_CURRENT_BINARY_DIR}/e2e-${script_name}.db --fresh-store ${extra})
endforeach()

# Timed checks must hold at a phone's low frame rates too, not only at the default 60.
foreach(fps 13 25)
  add_test(NAME e2e.map-mission.fps${fps}
           COMMAND pawhouse --headless --script ${CMAKE_CURRENT_SOURCE_DIR}/e2e/map-mission.paw
                   --store ${CMAKE_CURRENT_BINARY_DIR}/e2e-map-mission-fps${fps}.db --fresh-store --fps ${fps})
endforeach()

# The built-in demo checks itself.
add_test(NAME e2e.demo COMMAND pawhouse --headless
                               --store ${CMAKE_CURRENT_BINARY_DIR}/e2e-demo.db --fresh-store)

# Launches that share one store, in file-name order: only the first starts from a fresh one.
file(GLOB E2E_RELAUNCH CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/relaunch/*.paw)
list(SORT E2E_RELAUNCH)
set(fresh --fresh-store)
set(previous "")
foreach(script ${E2E_RELAUNCH})
  get_filename_component(script_name ${script} NAME_WE)
  set(test e2e.relaunch.${script_name})
  add_test(NAME ${test}
           COMMAND pawhouse --headless --script ${script}
                   --store ${CMAKE_CURRENT_BINARY_DIR}/e2e-relaunch.db ${fresh})
  if(previous)
    set_tests_properties(${previous} PROPERTIES FIXTURES_SETUP ${previous})
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${previous})
  endif()
  set(fresh "")
  set(previous ${test})
endforeach()

# Runs that must fail: "#! exit N" gives the status, "#! output TEXT" a line the output holds.
file(GLOB E2E_EXIT CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/exit/*.paw)
foreach(script ${E2E_EXIT})
  get_filename_component(script_name ${script} NAME_WE)
  file(STRINGS ${script} exit_line REGEX "^#! exit ")
  file(STRINGS ${script} output_line REGEX "^#! output ")
  string(REGEX REPLACE "^#! exit " "" status "${exit_line}")
  string(REGEX REPLACE "^#! output " "" output "${output_line}")
  paw_e2e_args(${script} extra)
  add_test(NAME e2e.exit.${script_name}
           COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DPAWHOUSE=$<TARGET_FILE:pawhouse> -DSCRIPT=${script}
                   -DSTORE=${CMAKE_CURRENT_BINARY_DIR}/e2e-exit-${script_name}.db -DEXIT=${status}
                   "-DOUTPUT=${output}" "-DARGS=${extra}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/ExpectExit.cmake)
endforeach()
