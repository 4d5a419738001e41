# Writes BMP files into OUT the way ImageMagick (CONVERT) writes them, each beside that
# program's own decoding of it (name.rgb: 3 bytes a pixel, R G B, top row first), for the
# tests that read them and compare pixels. Run as a script:
#     cmake -DCONVERT=/usr/bin/convert -DOUT=dir -P MakeWriterPictures.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(run)
    execute_process(COMMAND ${CONVERT} ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "convert ${ARGN}: ${error}")
    endif()
endfunction()

# A picture with flat areas (runs) and gradients (literals) at each width that leaves the rows
# of an 8-bit picture 0 to 3 pixels of padding; the first is the width of the large layout's
# picture area, at which the program's own pictures are made.
foreach(size 722x9 37x23 38x23 39x23 40x23)
    run(-size ${size} "gradient:#2050c0-#f0a020" -fill white -draw "rectangle 4,2 30,4"
        -fill "#102030" -draw "circle 20,5 26,6" ${OUT}/source-${size}.png)
endforeach()

# name | source size | format | options
set(pictures
    "rle8-722x9|722x9|BMP3|-type Palette"
    "rle8-37x23|37x23|BMP3|-type Palette"
    "rle8-38x23|38x23|BMP3|-type Palette"
    "rle8-39x23|39x23|BMP3|-type Palette"
    "rle8-40x23|40x23|BMP3|-type Palette"
    "rle8-v5-37x23|37x23|BMP|-type Palette"
    "palette8-37x23|37x23|BMP3|-type Palette -compress None"
    "palette4-37x23|37x23|BMP3|-colors 16 -type Palette -compress None"
    "palette1-37x23|37x23|BMP3|-colors 2 -type Palette"
    "core8-37x23|37x23|BMP2|-type Palette"
    "rgb24-37x23|37x23|BMP3|-type TrueColor"
    "rgb24-v5-37x23|37x23|BMP|-type TrueColor"
    "argb32-v5-37x23|37x23|BMP|-alpha set -channel A -fx 0.2+0.8*i/w +channel -type TrueColorAlpha"
    "rgb565-v5-37x23|37x23|BMP|-define bmp:subtype=RGB565"
    "rgb555-v5-37x23|37x23|BMP|-define bmp:subtype=RGB555")
foreach(entry ${pictures})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 size)
    list(GET fields 2 format)
    list(GET fields 3 optionText)
    separate_arguments(options UNIX_COMMAND "${optionText}")
    run(${OUT}/source-${size}.png ${options} ${format}:${OUT}/${name}.bmp)
    run(${OUT}/${name}.bmp -depth 8 RGB:${OUT}/${name}.rgb)
endforeach()
file(TOUCH ${OUT}/made)
