# embed_bitmaps(<target> <id> <file.bmp> [<id> <file.bmp> ...])
# Builds bitmap files into a Linux target, where loadEmbeddedBitmap(<id>) finds them: a
# source holding their bytes is generated at build time, and again whenever one of the
# files changes. Call it once per target. Windows builds take their bitmaps from a
# resource script instead, so there it does nothing.
set(VORLAK_EMBED_BITMAPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedBitmapsSource.cmake)

function(embed_bitmaps target)
    if(WIN32)
        return()
    endif()
    list(LENGTH ARGN count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "embed_bitmaps(${target}): expected pairs of an ID and a file")
    endif()
    set(ids "")
    set(files "")
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR next "${i} + 1")
        list(GET ARGN ${i} id)
        list(GET ARGN ${next} file)
        if(NOT id MATCHES "^-?[0-9]+$")
            message(FATAL_ERROR "embed_bitmaps(${target}): '${id}' is not an integer ID")
        endif()
        get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND ids ${id})
        list(APPEND files ${file})
    endforeach()
    # Lists cross the command line joined by '|', as ';' would split the argument.
    string(REPLACE ";" "|" id_arg "${ids}")
    string(REPLACE ";" "|" file_arg "${files}")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_bitmaps.cpp)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DIDS=${id_arg}" "-DFILES=${file_arg}"
                -P ${VORLAK_EMBED_BITMAPS_SCRIPT}
        DEPENDS ${files} ${VORLAK_EMBED_BITMAPS_SCRIPT}
        COMMENT "Embedding bitmaps into ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
    target_link_libraries(${target} PRIVATE framework_gui_raster)
endfunction()

# offset_bitmap_ids(<out-var> <offset> <id> <file.bmp> [...])
# The same pairs with offset added to each ID: for a program that carries the bitmaps of
# several plug-ins, which all use the same IDs.
function(offset_bitmap_ids out offset)
    set(pairs ${ARGN})
    set(result "")
    while(pairs)
        list(POP_FRONT pairs id file)
        math(EXPR id "${id} + ${offset}")
        list(APPEND result ${id} ${file})
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# embed_suite_bitmaps(<target>)
# Embeds the bitmaps of all four effects, each under the offset that
# plugins/linked/LinkedBitmapOffsets.h gives it: for programs that open the editors of
# the effects linked in.
function(embed_suite_bitmaps target)
    get_target_property(vortrem_pairs vortrem VORLAK_BITMAPS)
    get_target_property(vorpan_pairs vorpan VORLAK_BITMAPS)
    get_target_property(kzm_pairs stepdelay_core VORLAK_BITMAPS)
    get_target_property(wibbo_pairs varispeed_core VORLAK_BITMAPS)
    offset_bitmap_ids(vorpan_pairs 1000 ${vorpan_pairs})
    offset_bitmap_ids(kzm_pairs 2000 ${kzm_pairs})
    offset_bitmap_ids(wibbo_pairs 3000 ${wibbo_pairs})
    embed_bitmaps(${target} ${vortrem_pairs} ${vorpan_pairs} ${kzm_pairs} ${wibbo_pairs})
endfunction()
