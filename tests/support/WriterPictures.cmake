# honokaze_writer_pictures(TARGET PREFIX): BMP files as ImageMagick writes them
# (MakeWriterPictures.cmake), made once per build tree where its convert is installed
# (scripts/install-deps.sh installs it), with HONOKAZE_WRITER_PICTURES naming their folder to
# TARGET's sources, PREFIX in front ("Z:" for a program under Wine). Without convert the macro
# stays undefined and the tests that read the files skip.
function(honokaze_writer_pictures target prefix)
    if(CMAKE_HOST_WIN32)
        return()  # there, convert.exe is the system's file-system converter
    endif()
    find_program(HONOKAZE_CONVERT convert)
    if(NOT HONOKAZE_CONVERT)
        return()
    endif()
    set(out ${CMAKE_BINARY_DIR}/writer-pictures)
    if(NOT TARGET writer_pictures)
        set(script ${PROJECT_SOURCE_DIR}/tests/support/MakeWriterPictures.cmake)
        add_custom_command(OUTPUT ${out}/made
            COMMAND ${CMAKE_COMMAND} -DCONVERT=${HONOKAZE_CONVERT} -DOUT=${out} -P ${script}
            DEPENDS ${script}
            COMMENT "BMP files as ImageMagick writes them")
        add_custom_target(writer_pictures DEPENDS ${out}/made)
    endif()
    add_dependencies(${target} writer_pictures)
    target_compile_definitions(${target} PRIVATE HONOKAZE_WRITER_PICTURES="${prefix}${out}")
endfunction()
