# The Windows installer, FenroSetup-VERSION.exe in the build folder, made with NSIS (makensis) from
# FenroSetup.nsi: it holds the window, fenro-cli.exe and the README.
#
#   include(res/windows/WindowsResources.cmake)      # the installer's icon is the window's
#   include(packaging/windows/FenroInstaller.cmake)
#   fenro_windows_installer(Fenro fenro-cli)
#
# Defines the target fenro_installer (part of ALL) and sets FENRO_INSTALLER to the installer's path.

set(FENRO_INSTALLER_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "packaging/windows")

function(fenro_windows_installer gui_target cli_target)
    find_program(makensis NAMES makensis REQUIRED)
    fenro_windows_resource_rules() # the icon
    set(installer ${CMAKE_BINARY_DIR}/FenroSetup-${PROJECT_VERSION}.exe)
    set(icon ${CMAKE_BINARY_DIR}/res/windows/Fenro.ico)
    set(readme ${PROJECT_SOURCE_DIR}/README.md)
    add_custom_command(OUTPUT ${installer}
                       COMMAND ${makensis} -V2 -DVERSION=${PROJECT_VERSION} -DFENRO_EXE=$<TARGET_FILE:${gui_target}>
                               -DCLI_EXE=$<TARGET_FILE:${cli_target}> -DREADME=${readme} -DICON=${icon}
                               -DOUTFILE=${installer} ${FENRO_INSTALLER_DIR}/FenroSetup.nsi
                       DEPENDS ${FENRO_INSTALLER_DIR}/FenroSetup.nsi ${gui_target} ${cli_target} ${readme} ${icon}
                       COMMENT "Making the installer FenroSetup-${PROJECT_VERSION}.exe"
                       VERBATIM)
    add_custom_target(fenro_installer ALL DEPENDS ${installer})
    add_dependencies(fenro_installer fenro_windows_resource_object) # where the icon's rule lives
    set(FENRO_INSTALLER ${installer} PARENT_SCOPE)
endfunction()
