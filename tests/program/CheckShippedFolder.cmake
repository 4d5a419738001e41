# Installs the folder users unzip into PREFIX from the build BUILD and checks what it holds: the
# program with the installation and the tools beside it, the whole-poem pictures the demo shows, the
# maker's record of them, and the guide, the licences and the poems to start from as Notepad reads
# them (UTF-8 with a byte order mark, CR LF).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

foreach(path honokaze.exe README.txt LICENSE.txt tools/make_installation.exe tools/check_installation.exe
             tools/make_cards.exe
             tools/poems.txt make_installation.txt fuda/001.fuda fuda/100.fuda fuda/test.fuda
             50/題.bmp 50/９.bmp 50/間.bmp 50/歌001.bmp 50/歌test.bmp)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "${path} is missing from the folder users get")
    endif()
endforeach()

foreach(text README.txt LICENSE.txt tools/poems.txt)
    file(READ ${PREFIX}/${text} bytes HEX)
    if(NOT bytes MATCHES "^efbbbf")
        message(FATAL_ERROR "${text} does not start with the UTF-8 byte order mark")
    endif()
    # One byte a word, so that a match never straddles two bytes.
    string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
    string(REGEX MATCHALL " 0a" lineFeeds "${bytes}")
    string(REGEX MATCHALL " 0d 0a" lineEnds "${bytes}")
    list(LENGTH lineFeeds feedCount)
    list(LENGTH lineEnds endCount)
    if(feedCount EQUAL 0 OR NOT feedCount EQUAL endCount)
        message(FATAL_ERROR "${text}: ${feedCount} line feeds, ${endCount} of them after a CR")
    endif()
endforeach()

file(READ ${PREFIX}/LICENSE.txt licence)
foreach(part "MIT License" "IPAフォントライセンスv1.0" "IPA Font License Agreement v1.0")
    string(FIND "${licence}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "LICENSE.txt lacks \"${part}\"")
    endif()
endforeach()
