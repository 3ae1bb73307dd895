# Compiles SOURCE with COMPILER and FLAGS against the pkg-config packages PACKAGES (a|b) found
# in PKG_CONFIG_DIR, as a Makefile would with `pkg-config --cflags --libs`, and runs the
# program with the arguments RUN (a|b) in BINARY: it must print what matches EXPECT.
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${PKG_CONFIG_DIR})
string(REPLACE "|" ";" packages "${PACKAGES}")
string(REPLACE "|" ";" run "${RUN}")
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ${packages} OUTPUT_VARIABLE package_flags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(package_flags UNIX_COMMAND "${package_flags}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
file(MAKE_DIRECTORY ${BINARY})
execute_process(COMMAND ${COMPILER} -std=c++20 ${flags} ${SOURCE} ${package_flags} -o ${BINARY}/program
                COMMAND_ERROR_IS_FATAL ANY)
expect_output(${BINARY} "${EXPECT}" ${BINARY}/program ${run})
