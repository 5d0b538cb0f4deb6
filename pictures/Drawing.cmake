# The drawing of the pictures as a library, apart from the generator that writes
# them into files: the programs that draw their pictures themselves link it too.
# Included by pictures/CMakeLists.txt and by an edition that draws at start-up.
set(peri_picture_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(peri_picture_drawing STATIC
    ${peri_picture_dir}/BitmapFile.cpp
    ${peri_picture_dir}/ButtonGlyphs.cpp
    ${peri_picture_dir}/Dither.cpp
    ${peri_picture_dir}/ElementTables.cpp
    ${peri_picture_dir}/LevelPicture.cpp
    ${peri_picture_dir}/Palette.cpp
    ${peri_picture_dir}/PixelFaces.cpp
    ${peri_picture_dir}/ProgramIcon.cpp
    ${peri_picture_dir}/TableLettering.cpp
    ${peri_picture_dir}/TitleFace.cpp
)
target_link_libraries(peri_picture_drawing PUBLIC peri_core peri_window)
target_include_directories(peri_picture_drawing PUBLIC ${peri_picture_dir})
# Plain C++: nothing for Qt's code generators to look at.
set_target_properties(peri_picture_drawing PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
