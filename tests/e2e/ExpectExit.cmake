# Runs the runner on one script and checks its exit status and a line of its output.
# [-DEMULATOR=node] -DPAWHOUSE= -DSCRIPT= -DSTORE= -DEXIT= -DOUTPUT= [-DARGS=a;b]
execute_process(COMMAND ${EMULATOR} ${PAWHOUSE} --headless --script ${SCRIPT} --store ${STORE} --fresh-store ${ARGS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the output lacks \"${OUTPUT}\"\n${out}${err}")
endif()
