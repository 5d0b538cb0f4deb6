# Joins the page's script, written as ES modules in page/*.js, into the one classic
# script that the page loads (run by the target web-site):
#   ENTRY    the module that starts the page (page/app.js)
#   OUTPUT   the classic script to write
# A page opened from a folder (file://) runs classic scripts but fetches no module
# scripts, so the modules cannot be loaded as they are. They share one scope in
# the joined script, each after the modules it imports, so that an imported name
# is the exported one itself, as between modules. What that needs of a module is
# checked here: imports only of `{ names }` (or for its effects) from './file.js',
# with no `as`; exports only as `export` before a declaration of one name; no
# cycle of imports; and no two modules declaring the same name at their top level.
cmake_minimum_required(VERSION 3.25)  # the policies of the project, in script mode
get_filename_component(page_dir ${ENTRY} DIRECTORY)

set(order "")      # the modules, each after those it imports
set(visiting "")   # the chain of imports being followed
set(declared "")   # every top-level name so far, as module:name

function(fail module message)
    message(FATAL_ERROR "${page_dir}/${module}: ${message}")
endfunction()

# Fails unless each line of `module` (its `text`) that begins with `keyword` is
# one of `known` (the lines are cut before any semicolon or bracket, which a CMake
# list takes apart).
function(all_known module text keyword known advice)
    string(REGEX MATCHALL "(^|\n)${keyword} [^\n;[]*" lines "${text}")
    list(LENGTH lines line_count)
    list(LENGTH known known_count)
    if(NOT line_count EQUAL known_count)
        fail(${module} "has an ${keyword} that the joiner does not know; ${advice}")
    endif()
endfunction()

# Adds `module` to the order after the modules that it imports.
function(visit module)
    if(module IN_LIST order)
        return()
    endif()
    if(module IN_LIST visiting)
        string(REPLACE ";" " -> " chain "${visiting};${module}")
        message(FATAL_ERROR "The page's modules import each other in a circle: ${chain}")
    endif()
    if(NOT EXISTS ${page_dir}/${module})
        list(GET visiting -1 importer)
        fail(${importer} "imports ${module}, which is not there")
    endif()
    list(APPEND visiting ${module})
    set(visiting "${visiting}" PARENT_SCOPE)
    file(READ ${page_dir}/${module} text)

    # Imports: `import { a, b } from './x.js';` or `import './x.js';`, each at the
    # start of a line (the statement's semicolon is left out of the matches, which
    # make a CMake list).
    string(REGEX MATCHALL "(^|\n)import ({[^}]*} from )?'[^']*'" imports "${text}")
    all_known(${module} "${text}" import "${imports}" "write import { names } from './file.js'")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE ".*'([^']*)'$" "\\1" from "${import}")
        if(NOT from MATCHES "^\\./[a-z0-9-]+\\.js$")
            fail(${module} "imports ${from}; only ./file.js from the page's folder can be joined")
        endif()
        string(SUBSTRING ${from} 2 -1 imported)
        visit(${imported})
        set(names "")
        if(import MATCHES "{([^}]*)}")
            set(names_text "${CMAKE_MATCH_1}")
            if(names_text MATCHES "[^A-Za-z0-9_$, \n]| as ")
                fail(${module} "imports {${names_text}}; only plain names can be joined")
            endif()
            string(REGEX MATCHALL "[A-Za-z_$][A-Za-z0-9_$]*" names "${names_text}")
        endif()
        get_property(exported GLOBAL PROPERTY peri_exports_${imported})
        foreach(name IN LISTS names)
            if(NOT name IN_LIST exported)
                fail(${module} "imports ${name}, which ${imported} does not export")
            endif()
        endforeach()
    endforeach()

    # Top-level declarations: one name each, none that another module declares.
    string(REGEX MATCHALL "(^|\n)(export )?(const|let|var|class|function|async function)[ *]+[^ (=;]+"
           declarations "${text}")
    set(exported "")
    foreach(declaration IN LISTS declarations)
        string(REGEX REPLACE ".*[ *]" "" name "${declaration}")
        if(NOT name MATCHES "^[A-Za-z_$][A-Za-z0-9_$]*$")
            fail(${module} "declares ${name} at its top level; declare one plain name at a time")
        endif()
        foreach(other IN LISTS declared)
            if(other MATCHES "^(.*):${name}$")
                fail(${module} "declares ${name}, as ${CMAKE_MATCH_1} does; the joined modules share one scope")
            endif()
        endforeach()
        list(APPEND declared ${module}:${name})
        if(declaration MATCHES "export ")
            list(APPEND exported ${name})
        endif()
    endforeach()
    all_known(${module} "${text}" export "${exported}" "write export before a declaration")
    set_property(GLOBAL PROPERTY peri_exports_${module} "${exported}")
    set(declared "${declared}" PARENT_SCOPE)

    # The module's text without its imports and the word export.
    string(REGEX REPLACE "(^|\n)import ({[^}]*} from )?'[^']*';" "\\1" text "${text}")
    string(REGEX REPLACE "(^|\n)export " "\\1" text "${text}")
    string(REGEX REPLACE "\n\n\n+" "\n\n" text "${text}")
    set_property(GLOBAL PROPERTY peri_text_${module} "${text}")

    list(REMOVE_AT visiting -1)
    set(visiting "${visiting}" PARENT_SCOPE)
    list(APPEND order ${module})
    set(order "${order}" PARENT_SCOPE)
endfunction()

get_filename_component(entry_name ${ENTRY} NAME)
visit(${entry_name})

set(script "// The page's script, joined by the build from the modules in web/page/ (see\n")
string(APPEND script "// web/JoinScript.cmake). To change it, change those, not this file.\n")
string(APPEND script "(() => {\n'use strict';\n")
foreach(module IN LISTS order)
    get_property(text GLOBAL PROPERTY peri_text_${module})
    string(APPEND script "\n// ---------------------------------------------------------------------------\n")
    string(APPEND script "// ${module}\n\n${text}")
endforeach()
string(APPEND script "})();\n")
file(WRITE ${OUTPUT}.new "${script}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
