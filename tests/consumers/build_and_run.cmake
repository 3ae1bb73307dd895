# Configures the project SOURCE in BINARY (initial cache SETTINGS, cache entries DEFINE as
# NAME=VALUE|...), builds it and runs RUN (program|arguments...) in BINARY, which must print
# what matches EXPECT.
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
string(REPLACE "|" ";" defines "${DEFINE}")
list(TRANSFORM defines PREPEND "-D")
string(REPLACE "|" ";" run "${RUN}")
list(POP_FRONT run program)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -C ${SETTINGS} ${defines}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} COMMAND_ERROR_IS_FATAL ANY)
expect_output(${BINARY} "${EXPECT}" ${BINARY}/${program} ${run})
