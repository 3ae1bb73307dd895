# Installing the libraries: headers, static libraries, the CMake package QV (one export set
# per component, so a Sextan-only user needs neither libpng nor SDL2) and pkg-config files.
include(CMakePackageConfigHelpers)

set(QV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QV)
set(QV_COMPONENTS sextan pictor)
if(QV_WITH_WINDOW)
  list(APPEND QV_COMPONENTS window)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/qv DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

function(qv_install_component component)
  install(TARGETS ${ARGN} EXPORT QV-${component} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT QV-${component} NAMESPACE qv:: FILE QV-${component}.cmake DESTINATION ${QV_PACKAGE_DIR})
endfunction()
qv_install_component(sextan qv_sextan)
qv_install_component(pictor qv_platform qv_pictor)
if(QV_WITH_WINDOW)
  qv_install_component(window qv_window)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QVConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QVConfig.cmake INSTALL_DESTINATION ${QV_PACKAGE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QVConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QVConfig.cmake ${PROJECT_BINARY_DIR}/QVConfigVersion.cmake
        DESTINATION ${QV_PACKAGE_DIR})

# The .pc files find the prefix from their own place, so the installed tree can move.
file(RELATIVE_PATH QV_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QV_PC_TO_PREFIX "${QV_PC_TO_PREFIX}")
function(qv_pkg_config name description requires libs)
  set(QV_PC_NAME ${name})
  set(QV_PC_DESCRIPTION ${description})
  set(QV_PC_REQUIRES ${requires})
  set(QV_PC_LIBS ${libs})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qv.pc.in ${PROJECT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
qv_pkg_config(qv-sextan "Sextan: 2D geometry constructions" "" "-lqv_sextan")
set(png_requires "")
if(QV_WITH_PNG)
  set(png_requires libpng)
endif()
qv_pkg_config(qv-pictor "Pictor: retained-mode 2D graphics on the QV virtual PC" "${png_requires}"
              "-lqv_pictor -lqv_platform")
if(QV_WITH_WINDOW)
  qv_pkg_config(qv-window "The QV window front end (SDL2)" "qv-pictor sdl2" "-lqv_window")
endif()
