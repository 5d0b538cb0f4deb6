# Puts the web site together in SITE (run by the target web-site):
#   MADE    what the generators made (page, manifest, pictures, icons)
#   PAGE    the hand-written files of the page
#   MODULE  the quiz module (.mjs; its .wasm lies beside it)
#   DATA    the element data file
# The service worker gets the list of the files and a version made from their
# contents, so that a changed site replaces what browsers keep offline.
file(MAKE_DIRECTORY ${SITE})
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME_WE)
get_filename_component(data_name ${DATA} NAME)

file(GLOB made_files ${MADE}/*)
set(sources ${made_files} ${PAGE}/app.js ${PAGE}/page.css ${MODULE} ${module_dir}/${module_name}.wasm ${DATA})

set(names "")
set(digests "")
foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    file(COPY_FILE ${source} ${SITE}/${name} ONLY_IF_DIFFERENT)
    file(SHA256 ${source} digest)
    string(APPEND digests "${name}=${digest}\n")
    list(APPEND names ${name})
endforeach()
list(SORT names)
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)

set(list "")
foreach(name IN LISTS names)
    if(name STREQUAL "index.html")
        string(APPEND list "    './',\n")
    endif()
    string(APPEND list "    '${name}',\n")
endforeach()
file(READ ${PAGE}/sw.js.in worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${list}" worker "${worker}")
string(REPLACE "@DATA_FILE@" "${data_name}" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
