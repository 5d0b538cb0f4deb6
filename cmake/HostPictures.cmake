# Draws the pictures for a cross-built edition (Windows, web): the generator in
# pictures/ is built as a project of its own with the build machine's compiler and
# run there. Gives, as the Linux build does: the target peri_pictures, and
# PERI_PICTURE_DIR and PERI_PICTURE_FILES for the files it draws.
include(ExternalProject)
set(PERI_HOST_CXX c++ CACHE STRING "C++ compiler of the build machine, for the programs that run during the build")

function(peri_add_host_pictures)
    set(dir ${CMAKE_BINARY_DIR}/host-pictures)
    include(${PROJECT_SOURCE_DIR}/pictures/PictureNames.cmake)
    set(files "")
    foreach(name IN LISTS PERI_PICTURE_NAMES)
        list(APPEND files ${dir}/${name})
    endforeach()
    set(args -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${PERI_HOST_CXX} -DPERI_WERROR=${PERI_WERROR})
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        list(APPEND args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    ExternalProject_Add(peri_pictures
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/pictures
        BINARY_DIR ${dir}
        CMAKE_ARGS ${args}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${files}
        USES_TERMINAL_BUILD ON
    )
    set(PERI_PICTURE_DIR ${dir} CACHE INTERNAL "")
    set(PERI_PICTURE_FILES "${files}" CACHE INTERNAL "")
endfunction()
