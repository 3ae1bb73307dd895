# Compiles SOURCE with COMPILER and FLAGS against the qv-sextan package in PKG_CONFIG_DIR, as a
# Makefile would with `pkg-config --cflags --libs`, and runs it: it must print what matches EXPECT.
include(${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake)
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${PKG_CONFIG_DIR})
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs qv-sextan OUTPUT_VARIABLE package
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(package UNIX_COMMAND "${package}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
file(MAKE_DIRECTORY ${BINARY})
execute_process(COMMAND ${COMPILER} -std=c++20 ${flags} ${SOURCE} ${package} -o ${BINARY}/sextan_example
                COMMAND_ERROR_IS_FATAL ANY)
expect_output(${BINARY} "${EXPECT}" ${BINARY}/sextan_example)
