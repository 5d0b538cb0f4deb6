// The quiz module of the current start and the calls into it. Only this file
// keeps the module: the rest of the page reaches it through these functions, and
// none of them calls into a module that has stopped or that a new start is
// replacing.
import { form } from './elements.js';

let quiz = null;  // the module, once loaded
// 'starting' until start-up has ended, then 'running' until the window has ended
// or the module has stopped: 'ended'.
let stage = 'starting';
// A transport rule, not a decision of the window: while a call waits in the module
// for a box to close (Asyncify has set its stack aside), no other call may enter
// the module. Input meanwhile reaches nothing, as on a desktop window under a modal
// box; the window is marked busy until the call has ended.
let waiting = null;

// A new start: its module (null while it loads), its window not yet running.
export function useQuiz(module) {
    quiz = module;
    stage = 'starting';
}

export const currentQuiz = () => quiz;

// Start-up has ended; a window that has ended meanwhile stays so.
export function startRunning() {
    if (stage === 'starting') {
        stage = 'running';
    }
}

// The window has ended, or with `stopped` the module has: no call enters it again.
export function endRunning({ stopped = false } = {}) {
    stage = 'ended';
    if (stopped) {
        quiz = null;
    }
}

export const windowRuns = () => stage === 'running';

export const callWaits = () => waiting !== null;

// Settles when no call waits for a box.
export async function noCallWaiting() {
    for (let call = waiting; call; call = waiting) {  // another may have entered meanwhile
        await call.catch(() => {});
    }
}

// The call's result, or its promise when it waits for a box; null when it could
// not enter.
export function enter(name, returnType, types = [], args = []) {
    if (!quiz || waiting) {
        return null;
    }
    const result = quiz.ccall(name, returnType, types, args);
    if (!(result instanceof Promise)) {
        return result;
    }
    form.setAttribute('aria-busy', 'true');
    waiting = result.finally(() => {
        waiting = null;
        form.removeAttribute('aria-busy');
    });
    return waiting;
}
