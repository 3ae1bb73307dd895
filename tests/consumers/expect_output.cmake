# Runs COMMAND (a list) in the directory DIR; fails unless it ends with status 0 and its
# standard output matches EXPECT.
function(expect_output dir expect)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir} OUTPUT_VARIABLE out RESULT_VARIABLE status)
  message("${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGV2} ended with status ${status}")
  endif()
  if(NOT out MATCHES "${expect}")
    message(FATAL_ERROR "${ARGV2} did not print what was expected: ${expect}")
  endif()
endfunction()
