# The joiner of the page's modules (web/JoinScript.cmake) on small modules of its
# own: what it joins runs with every imported name bound to the exported one, in
# the order of the imports; what cannot share one scope is refused, saying why.
#   JOINER   web/JoinScript.cmake
#   NODE     node, to run a joined script
#   WORK     an empty folder to work in
cmake_minimum_required(VERSION 3.25)

set(failures 0)
# Writes the modules given as NAME TEXT pairs into a fresh folder and joins them
# from app.js; sets result, output (the joiner's messages) and script. A CMake
# list cannot hold a semicolon: the texts write it as @.
function(join_modules case)
    set(folder ${WORK}/${case})
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    set(args ${ARGN})
    while(args)
        list(POP_FRONT args name text)
        string(REPLACE "@" ";" text "${text}")
        file(WRITE ${folder}/${name} "${text}")
    endwhile()
    execute_process(COMMAND ${CMAKE_COMMAND} -DENTRY=${folder}/app.js -DOUTPUT=${folder}/joined.js -P ${JOINER}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX REPLACE "[ \n]+" " " output "${out}${err}")
    set(result ${result} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
    set(script ${folder}/joined.js PARENT_SCOPE)
endfunction()

# Within expect_run and expect_refusal: counts a failed case at the top.
macro(failed case what)
    message(SEND_ERROR "${case}: ${what}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
endmacro()

# Joined: run by node, it prints what the modules print.
function(expect_run case printed)
    join_modules(${case} ${ARGN})
    if(NOT result EQUAL 0)
        failed(${case} "not joined: ${output}")
        return()
    endif()
    execute_process(COMMAND ${NODE} ${script} RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX REPLACE "[ \n]+" " " out "${out}")
    string(STRIP "${out}" out)
    if(NOT ran EQUAL 0 OR NOT out STREQUAL printed)
        failed(${case} "printed '${out}' (${err}), not '${printed}'")
    endif()
endfunction()

# Refused, with `said` among the joiner's words.
function(expect_refusal case said)
    join_modules(${case} ${ARGN})
    string(FIND "${output}" "${said}" found)
    if(result EQUAL 0 OR found EQUAL -1)
        failed(${case} "not refused with '${said}': ${output}")
    endif()
endfunction()

expect_run(OrderOfImports "b a 3 a"
    app.js "import { a, sum } from './a.js'@\nimport './b.js'@\nconsole.log(sum(), a())@\n"
    a.js "import { one, two } from './b.js'@\nexport const a = () => 'a'@\nexport function sum() {\n    return one + two@\n}\nconsole.log('a')@\n"
    b.js "export const one = 1@\nexport let two = 2@\nconsole.log('b')@\n")
expect_run(ExportedClassAndAsyncFunction "true"
    app.js "import {\n    Failure,\n    later,\n} from './c.js'@\nlater().then((f) => console.log(f instanceof Failure))@\n"
    c.js "export class Failure extends Error {}\nexport async function later() {\n    return new Failure()@\n}\n")
expect_refusal(NameDeclaredTwice "declares x, as b.js does"
    app.js "import './b.js'@\nconst x = 1@\n"
    b.js "const x = 2@\n")
expect_refusal(NameNotExported "imports c, which b.js does not export"
    app.js "import { c } from './b.js'@\n"
    b.js "const c = 1@\n")
expect_refusal(Cycle "in a circle: app.js -> b.js -> app.js"
    app.js "import './b.js'@\n"
    b.js "import './app.js'@\n")
expect_refusal(MissingModule "imports b.js, which is not there"
    app.js "import './b.js'@\n")
expect_refusal(RenamedImport "only plain names can be joined"
    app.js "import { a as b } from './b.js'@\n"
    b.js "export const a = 1@\n")
expect_refusal(ImportFromElsewhere "only ./file.js from the page's folder"
    app.js "import { a } from '../b.js'@\n")
expect_refusal(DefaultImport "has an import that the joiner does not know"
    app.js "import b from './b.js'@\n"
    b.js "export const a = 1@\n")
expect_refusal(ExportList "has an export that the joiner does not know"
    app.js "import './b.js'@\n"
    b.js "const a = 1@\nexport { a }@\n")
expect_refusal(Destructuring "declare one plain name at a time"
    app.js "const { a } = { a: 1 }@\n")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of the joiner's cases failed")
endif()
