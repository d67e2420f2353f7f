# add_vst_plugin(<target> NAME <deliverable> SOURCES ... [LIBRARIES ...] [NO_DIST])
# A loadable plug-in library exporting only its entry, copied to dist/ after each build.
function(add_vst_plugin target)
    cmake_parse_arguments(PLUGIN "NO_DIST" "NAME" "SOURCES;LIBRARIES" ${ARGN})
    add_library(${target} MODULE ${PLUGIN_SOURCES})
    target_link_libraries(${target} PRIVATE framework_main framework_platform_entry ${PLUGIN_LIBRARIES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${PLUGIN_NAME}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    # Deliverables carry no symbol tables.
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
    if(WIN32)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/framework/platform/win32/exports.def)
    else()
        link_linux_module(${target} ${PROJECT_SOURCE_DIR}/framework/platform/posix/exports.map)
    endif()
    if(VORLAK_DIST_NAME AND NOT PLUGIN_NO_DIST)
        set(dist ${PROJECT_SOURCE_DIR}/dist/${VORLAK_DIST_NAME})
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dist}/
            VERBATIM)
    endif()
endfunction()

# link_linux_module(<target> <version script>)
# How a library hosts load is linked on Linux: only what the version script names exported,
# no symbol left undefined, and the C++ runtime inside.
function(link_linux_module target version_script)
    target_link_options(${target} PRIVATE -Wl,--version-script=${version_script})
    # clang puts the sanitizer runtimes into programs only: a sanitized library leaves
    # their symbols to the program that loads it.
    if(NOT (VORLAK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    # The C++ runtime goes inside, so that a host's own runtime never meets ours;
    # sanitizer builds share the process's runtime, which the sanitizers track.
    if(NOT VORLAK_SANITIZE)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${version_script})
endfunction()
