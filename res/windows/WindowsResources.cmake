# Resources of the Windows window (Fenro.rc): the templates, menus, strings, icon, version information and
# manifest, compiled once with windres into one object file that a target links.
#
#   include(res/windows/WindowsResources.cmake)
#   fenro_windows_resources(Fenro)
#
# The icon is made at build time from res/fenro.svg (rsvg-convert, icotool); the version information
# carries PROJECT_VERSION. Needs a mingw-w64 build: windres is CMAKE_RC_COMPILER when the toolchain sets
# one, otherwise x86_64-w64-mingw32-windres.

# Cached: the functions are called from other folders, where this file's variables are not seen.
set(FENRO_WINDOWS_RES_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "res/windows")

function(fenro_windows_resource_rules)
    get_property(done GLOBAL PROPERTY FENRO_WINDOWS_RESOURCE_RULES)
    if(done)
        return()
    endif()
    set_property(GLOBAL PROPERTY FENRO_WINDOWS_RESOURCE_RULES TRUE)

    if(CMAKE_RC_COMPILER)
        set(windres ${CMAKE_RC_COMPILER})
    else()
        find_program(windres NAMES x86_64-w64-mingw32-windres REQUIRED)
    endif()
    find_program(rsvg_convert NAMES rsvg-convert REQUIRED)
    find_program(icotool NAMES icotool REQUIRED)

    set(src ${FENRO_WINDOWS_RES_DIR})
    set(out ${CMAKE_BINARY_DIR}/res/windows)
    if(NOT PROJECT_VERSION_TWEAK)
        set(PROJECT_VERSION_TWEAK 0)
    endif()
    configure_file(${src}/FenroVersion.h.in ${out}/FenroVersion.h @ONLY)

    # Every size the system asks for, from the taskbar's 16 to the 256 of large icon views; 128 and 256
    # are stored as PNG, as Windows Vista and later read them, which keeps the file small.
    set(bitmap_sizes 16 24 32 48 64)
    set(png_sizes 128 256)
    set(pngs)
    set(icotool_args)
    foreach(size IN LISTS bitmap_sizes png_sizes)
        set(png ${out}/icon/fenro-${size}.png)
        add_custom_command(OUTPUT ${png}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icon
                           COMMAND ${rsvg_convert} -w ${size} -h ${size} -o ${png} ${src}/../fenro.svg
                           DEPENDS ${src}/../fenro.svg
                           VERBATIM)
        list(APPEND pngs ${png})
        if(size IN_LIST png_sizes)
            list(APPEND icotool_args -r ${png})
        else()
            list(APPEND icotool_args ${png})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${out}/Fenro.ico
                       COMMAND ${icotool} -c -o ${out}/Fenro.ico ${icotool_args}
                       DEPENDS ${pngs}
                       COMMENT "Making the Windows icon Fenro.ico"
                       VERBATIM)

    add_custom_command(OUTPUT ${out}/Fenro.res.o
                       COMMAND ${windres} --input-format=rc --output-format=coff -I ${out} -I ${src}
                               -i ${src}/Fenro.rc -o ${out}/Fenro.res.o
                       DEPENDS ${src}/Fenro.rc ${src}/resource.h ${src}/Fenro.manifest ${out}/FenroVersion.h
                               ${out}/Fenro.ico
                       COMMENT "Compiling the Windows resources Fenro.rc"
                       VERBATIM)
    add_custom_target(fenro_windows_resource_object DEPENDS ${out}/Fenro.res.o)
    set_property(GLOBAL PROPERTY FENRO_WINDOWS_RESOURCE_OBJECT ${out}/Fenro.res.o)
endfunction()

# Links the compiled resources into `target` and lets its sources include resource.h (the identifiers).
function(fenro_windows_resources target)
    fenro_windows_resource_rules()
    get_property(object GLOBAL PROPERTY FENRO_WINDOWS_RESOURCE_OBJECT)
    # An object file, not a library: a resource section in an archive member would never be linked.
    target_sources(${target} PRIVATE ${object})
    set_source_files_properties(${object} TARGET_DIRECTORY ${target}
                                PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    add_dependencies(${target} fenro_windows_resource_object)
    target_include_directories(${target} PRIVATE ${FENRO_WINDOWS_RES_DIR} ${CMAKE_BINARY_DIR}/res/windows)
endfunction()
