# Runs the dialog script writer on an output in a folder that does not exist: it must fail with a message naming
# the file and leave neither the output nor its partial copy.
#   cmake -DPROGRAM=tavrik-dialog-script -DOUTPUT=FOLDER/MISSING/FILE -P unwritable_output.cmake
execute_process(COMMAND ${PROGRAM} ${OUTPUT} RESULT_VARIABLE result ERROR_VARIABLE message)
if(result EQUAL 0)
  message(FATAL_ERROR "the writer succeeded on ${OUTPUT}")
endif()
if(NOT message MATCHES "cannot write .*dialogs\\.rc")
  message(FATAL_ERROR "the writer's message does not name the output: ${message}")
endif()
if(EXISTS ${OUTPUT} OR EXISTS ${OUTPUT}.partial)
  message(FATAL_ERROR "the writer left a file behind")
endif()
