// Loading the quiz module: the ES module quiz.mjs with quiz.wasm beside it, or,
// where those cannot load, quiz.js, the same module as a classic script.
import { FROM_FOLDER, root } from './elements.js';

export function loadScript(source) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = source;
        script.onload = () => resolve();
        script.onerror = () => reject(new Error(`${source} se nenačetl`));
        document.head.append(script);
    });
}

// A failure to load the module, as opposed to one of its start.
export class LoadFailure extends Error {}

// The ES module and its WebAssembly, asked for as soon as the page starts: the
// browser compiles the WebAssembly while the page is laid out and the data files
// come, not only once the module's script has run. Each start of the quiz makes
// a new instance of the same compiled code.
let moduleFiles = null;

export function loadModuleFiles() {
    if (!moduleFiles) {
        moduleFiles = { script: import('./quiz.mjs'), compiled: compileWasm() };
        moduleFiles.compiled.catch(() => {});  // awaited where the module is used
    }
    return moduleFiles;
}

async function compileWasm() {
    const file = () => fetch('quiz.wasm', { credentials: 'same-origin' });
    try {
        return await WebAssembly.compileStreaming(file());
    } catch {
        // A server that sends it as another type than application/wasm.
        const response = await file();
        if (!response.ok) {
            throw new Error(`quiz.wasm se nenačetl (${response.status})`);
        }
        return WebAssembly.compile(await response.arrayBuffer());
    }
}

// A new instance of the quiz, made with `settings` (what the module factory
// takes): the ES module, or, where it cannot load (a page opened from a folder, a
// server that sends .mjs or .wasm with a wrong type or lacks one of them), quiz.js,
// a classic script that holds the same module with its WebAssembly.
// root.dataset.quiz says which.
export async function newQuiz(settings) {
    let failure = null;
    if (!FROM_FOLDER) {
        try {
            const { script, compiled } = loadModuleFiles();
            const { default: createQuiz } = await script;
            const created = await new Promise((resolve, reject) => {
                // The module's own way in for code compiled beforehand; it takes the
                // instance, and the exports come with it.
                const instantiateWasm = (imports, receive) => {
                    compiled.then((module) => WebAssembly.instantiate(module, imports))
                        .then((instance) => receive(instance), reject);
                    return {};
                };
                createQuiz({ ...settings, instantiateWasm }).then(resolve, reject);
            });
            root.dataset.quiz = 'module';
            return created;
        } catch (error) {
            failure = error;
        }
    }
    try {
        if (!self.createQuiz) {
            await loadScript('quiz.js');
        }
        root.dataset.quiz = 'script';
        return await self.createQuiz({ ...settings });
    } catch (error) {
        throw new LoadFailure([failure, error].filter(Boolean).map((e) => e.message ?? e).join(' – '));
    }
}
