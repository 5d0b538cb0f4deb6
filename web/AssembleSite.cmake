# Puts the web site together in SITE (run by the target web-site):
#   MADE     what the generators made (page, manifest, pictures, icons)
#   PAGE     the hand-written files of the page
#   SCRIPT   the page's script, joined from its modules (JoinScript.cmake)
#   MODULE   the quiz module (.mjs; its .wasm lies beside it)
#   CLASSIC  the quiz as a classic script with its WebAssembly inside (.js)
#   DATA     the element data file
#   TERSER   Debian's terser, and NODE_MODULES where Debian's Node modules are
# The service worker gets the list of the files with their digests and a version
# made from their contents, so that a changed site replaces what browsers keep
# offline. The list leaves out what only a page that cannot use the rest needs:
# the classic script (kept once a page has used it) and data-file.js (for a page
# opened from a folder, which has no service worker).
cmake_minimum_required(VERSION 3.25)  # the policies of the project, in script mode
file(MAKE_DIRECTORY ${SITE})
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME_WE)
get_filename_component(classic_name ${CLASSIC} NAME)
get_filename_component(data_name ${DATA} NAME)

# data-file.js: the data file's bytes in hexadecimal, for a page opened from a
# folder, where a browser reads no file beside the page but runs scripts.
file(READ ${DATA} data_hex HEX)
file(WRITE ${SITE}/data-file.js.new
    "// ${data_name} as it was when the site was built, for a page opened from a folder\n"
    "// (page/served-file.js). To change the data, change ${data_name}, not this file.\n"
    "self.periodickaTabulkaDataFile = '${data_hex}';\n")
file(COPY_FILE ${SITE}/data-file.js.new ${SITE}/data-file.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/data-file.js.new)

file(GLOB made_files ${MADE}/*)
set(sources ${made_files} ${SCRIPT} ${PAGE}/page.css ${MODULE} ${module_dir}/${module_name}.wasm ${CLASSIC} ${DATA})
set(on_demand ${classic_name})

set(names "")
set(digests "")
foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    get_filename_component(folder ${source} DIRECTORY)
    if(folder STREQUAL PAGE AND name MATCHES "\\.m?js$")
        # The page's own scripts go minified, half their bytes gzipped, which a
        # phone on mobile data waits for; the texts that they show stay as written.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_MODULES}
                ${TERSER} ${source} --compress passes=2 --mangle -o ${SITE}/${name}.new
            COMMAND_ERROR_IS_FATAL ANY)
        file(COPY_FILE ${SITE}/${name}.new ${SITE}/${name} ONLY_IF_DIFFERENT)
        file(REMOVE ${SITE}/${name}.new)
    else()
        file(COPY_FILE ${source} ${SITE}/${name} ONLY_IF_DIFFERENT)
    endif()
    file(SHA256 ${source} digest)
    string(APPEND digests "${name}=${digest}\n")
    file(SHA256 ${SITE}/${name} digest_of_${name})  # as served, minified or not
    if(NOT name IN_LIST on_demand)
        list(APPEND names ${name})
    endif()
endforeach()
list(SORT names)
# What an earlier build put here and the site no longer has would be uploaded and
# kept offline for nothing.
file(GLOB present RELATIVE ${SITE} ${SITE}/*)
foreach(name IN LISTS present)
    if(NOT name IN_LIST names AND NOT name IN_LIST on_demand AND NOT name MATCHES "^(data-file|sw)\\.js$")
        file(REMOVE ${SITE}/${name})
    endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)

# Each file with its SHA-256, so that the service worker keeps none that came spoilt.
set(list "")
foreach(name IN LISTS names)
    if(name STREQUAL "index.html")
        string(APPEND list "    ['./', '${digest_of_${name}}'],\n")
    endif()
    string(APPEND list "    ['${name}', '${digest_of_${name}}'],\n")
endforeach()
set(on_demand_list "")
foreach(name IN LISTS on_demand)
    string(APPEND on_demand_list "['${name}', '${digest_of_${name}}'], ")
endforeach()
file(READ ${PAGE}/sw.js.in worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${list}" worker "${worker}")
string(REPLACE "@ON_DEMAND@" "${on_demand_list}" worker "${worker}")
string(REPLACE "@DATA_FILE@" "${data_name}" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
