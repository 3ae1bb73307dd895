# Installs the build tree BUILD into a fresh PREFIX.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY
                OUTPUT_QUIET)
# The API reference goes with the package, its main page first.
if(DOCS AND NOT EXISTS ${PREFIX}/share/doc/qv/html/index.html)
  message(FATAL_ERROR "the API reference was not installed in ${PREFIX}/share/doc/qv/html")
endif()
