# The suite's URI base: each plug-in is <base><bundle>, its editor <base><bundle>#ui.
set(VORLAK_LV2_URI_BASE "urn:vorlakware:lv2:")

# lv2_identity_source(<variable> <bundle>)
# A source, generated in the current build folder, defining the URIs of the plug-in and
# its editor that a library wraps.
function(lv2_identity_source variable bundle)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/lv2_${bundle}_identity.cpp)
    set(uri "${VORLAK_LV2_URI_BASE}${bundle}")
    file(CONFIGURE OUTPUT ${file} CONTENT
        "#include \"lv2/Lv2PluginIdentity.h\"\n\nconst char* const kLv2PluginUri = \"${uri}\";\nconst char* const kLv2UiUri = \"${uri}#ui\";\n")
    set(${variable} ${file} PARENT_SCOPE)
endfunction()

# add_lv2_bundle(<target> NAME <bundle> VST <plug-in target> CLASS <lv2 class>
#                SOURCES ... [LIBRARIES ...] [BITMAPS <id> <file> ...])
# An LV2 bundle of the effect the VST 2 target builds: <bundle>.lv2/ in the build tree
# holding <bundle>.so (the same effect sources behind the LV2 entries) and its
# description files (manifest, plug-in, programs as presets), which lv2_turtle writes from
# the plug-in's own answers. Copied to dist/lv2/ by the build that fills a dist folder.
# Does nothing without framework_lv2 or without the tools.
function(add_lv2_bundle target)
    if(NOT TARGET framework_lv2 OR NOT VORLAK_TOOLS)
        return()
    endif()
    cmake_parse_arguments(BUNDLE "" "NAME;VST;CLASS" "SOURCES;LIBRARIES;BITMAPS" ${ARGN})
    set(uri "${VORLAK_LV2_URI_BASE}${BUNDLE_NAME}")
    set(ui_uri "${uri}#ui")
    lv2_identity_source(identity ${BUNDLE_NAME})
    set(bundle ${CMAKE_BINARY_DIR}/lv2/${BUNDLE_NAME}.lv2)

    add_library(${target} MODULE ${BUNDLE_SOURCES} ${identity})
    target_link_libraries(${target} PRIVATE framework_lv2_entry framework_lv2 framework_main framework_platform_entry
                          ${BUNDLE_LIBRARIES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${BUNDLE_NAME}
        LIBRARY_OUTPUT_DIRECTORY ${bundle}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
    link_linux_module(${target} ${PROJECT_SOURCE_DIR}/framework/platform/posix/lv2-exports.map)
    if(BUNDLE_BITMAPS)
        embed_bitmaps(${target} ${BUNDLE_BITMAPS})
    endif()

    set(turtle ${bundle}/manifest.ttl ${bundle}/${BUNDLE_NAME}.ttl ${bundle}/presets.ttl)
    add_custom_command(OUTPUT ${turtle}
        COMMAND lv2_turtle $<TARGET_FILE:${BUNDLE_VST}> ${bundle} ${uri} ${ui_uri} ${BUNDLE_NAME}.so ${BUNDLE_CLASS}
        DEPENDS lv2_turtle ${BUNDLE_VST}
        COMMENT "Describing the LV2 bundle ${BUNDLE_NAME}.lv2"
        VERBATIM)
    add_custom_target(${target}_bundle ALL DEPENDS ${turtle} ${target})
    if(VORLAK_DIST_NAME)
        set(dist ${PROJECT_SOURCE_DIR}/dist/lv2/${BUNDLE_NAME}.lv2)
        add_custom_command(TARGET ${target}_bundle POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${turtle} ${dist}/
            VERBATIM)
    endif()
    set_target_properties(${target} PROPERTIES VORLAK_BUNDLE_DIR ${bundle} VORLAK_LV2_URI ${uri})
endfunction()
