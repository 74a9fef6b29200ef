# Installs the headers, the library, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/ixo2)
install(DIRECTORY include/ixo2 TYPE INCLUDE)
install(TARGETS ixo2 EXPORT ixo2 INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT ixo2 NAMESPACE ixo2:: FILE ixo2Config.cmake DESTINATION ${package_folder})
write_basic_package_version_file(ixo2ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ixo2ConfigVersion.cmake DESTINATION ${package_folder})

# The paths are relative to the file itself, so they hold for any prefix given at installation.
file(RELATIVE_PATH libdir_to_includedir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/ixo2.pc.in ixo2.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ixo2.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
