// The main window in the browser. What the pupil's input means is decided by the
// window's controller in the WebAssembly module (web/WebQuiz.cpp over
// window/Controller.h); the page translates its events into the controller's calls
// (keys.js, pointer.js) and carries out what the controller asks of the window
// (view.js, keyboard-mode.js, practice-mode.js). Only what the page alone knows is
// decided in the page: touch gestures, fitting the window to the screen, loading
// the module and the teacher's own data file, keeping the site offline.
//
// This file starts it all. The build joins it and the files it imports into the
// one classic script that the page loads (web/JoinScript.cmake): a page opened
// from a folder (file://) runs that where a browser refuses module scripts.
import { $, FROM_FOLDER, form, pictures, root } from './elements.js';
import { endRunning, enter, startRunning, useQuiz, windowRuns } from './calls.js';
import { startKeyboardMode } from './keyboard-mode.js';
import './keys.js';
import { layout } from './layout.js';
import { LoadFailure, loadModuleFiles, newQuiz } from './load-module.js';
import { showFailure, showNotice } from './notices.js';
import { keepSiteOffline } from './offline.js';
import { fetchDataFiles, forgetFile, placeDataFile } from './own-file.js';
import { showKeptFirstPicture, showOtherPictures, startFirstPicture } from './pictures.js';
import './pointer.js';
import { keepKeyboardModeInPractice, startPracticeMode } from './practice-mode.js';
import { view } from './view.js';

// Start-up that takes longer than this says so, and goes on waiting.
const SLOW_START_MS = 8000;

// The module stopped (Emscripten's abort): no call enters it again. At start-up
// the call that stopped it fails; later the program ends in the page, with the
// reason.
function quizStopped(what) {
    const wasRunning = windowRuns();
    endRunning({ stopped: true });
    if (wasRunning) {
        showFailure('Program se zastavil.', 'Spusťte ho znovu tlačítkem níže.', what);
    }
}

// The module, the data file, the window made and shown; returns what the page has
// to say of the data file. Throws LoadFailure when the module did not load; fails
// where the start shows an error with the teacher's kept file.
async function run(own, served, keptFirst) {
    useQuiz(null);  // no input reaches the module of an earlier start meanwhile
    delete root.dataset.state;
    delete root.dataset.pictures;
    const startErrors = [];  // the texts of the error boxes shown at start-up
    const quiz = await newQuiz({
        peri: {
            ...view,
            showError: (title, text) => {
                if (!windowRuns()) {
                    startErrors.push(text);
                }
                return view.showError(title, text);
            },
        },
        onAbort: quizStopped,
    });
    useQuiz(quiz);
    if (quiz.ccall('peri_keyboard_mode', 'number', [], []) === 1) {
        startKeyboardMode();
        keepKeyboardModeInPractice();
    }
    if (quiz.ccall('peri_practice_mode', 'number', [], []) === 1) {
        startPracticeMode();
    }
    const { shown: firstPicture } = await startFirstPicture(quiz, keptFirst);
    const { own: ownInUse, said } = await placeDataFile(own, served);

    // The module is loaded and the window not yet made: the moment at which a test
    // holds the clock of the draws (peri_test_hold_clock, the module's test seam),
    // and the practice mode's chance and timer (peri_test_hold_chance,
    // peri_test_hold_timer).
    document.dispatchEvent(new CustomEvent('quizloaded', { detail: quiz }));
    // The window is made (the first level, a first question) and shown: the score
    // starts afresh with the tip of the day and the first control takes the focus.
    await enter('peri_create');
    layout();
    root.dataset.state = 'ready';
    await enter('peri_show');
    await firstPicture;
    showOtherPictures();
    if (ownInUse && startErrors.length) {
        throw new Error(startErrors[0]);
    }
    startRunning();
    return said;
}

// Runs the window with the teacher's kept file, where there is one, or the served
// file; returns what the page has to say about it. A start that fails with the
// kept file (which every later visit would fail on as well) starts again with
// the served file, and the kept one is forgotten.
async function runWithDataFile(files, keptFirst) {
    try {
        return await run(files.own, files.served, keptFirst);
    } catch (error) {
        const kept = await files.own;
        if (!kept || error instanceof LoadFailure) {
            throw error;
        }
        await forgetFile();
        await run(null, files.served, keptFirst);
        return `Vlastní datový soubor ${kept.name ?? ''} nešel použít (${error?.message ?? error}), a tak ho `
            + `stránka zapomněla: program běží se souborem ${FROM_FOLDER ? 'dodaným se stránkou' : 'ze serveru'}.`;
    }
}

// The page's address asks for the keyboard mode as the link to it does. The picture
// then takes the focus at once, before the page has loaded, where the module would
// give it only later: a screen reader reads a loaded page aloud from its top unless
// the focus is on a control of it by then.
function focusPictureEarly() {
    if (!new URLSearchParams(window.location.search).has($('keyboard-mode-link').search.slice(1))) {
        return;
    }
    startKeyboardMode();
    // The first level, as the window starts: its tab then does not change while the
    // picture has the focus, which a reader would follow to the tab.
    view.setCurrentTab(0);
    view.showPage(0);
    // The window shows before it is made, so that its picture can take the focus and
    // a reader finds the whole window (the tab strip too) in place by then.
    form.style.visibility = 'visible';
    pictures[0].focus();
}

async function start() {
    focusPictureEarly();
    if (!FROM_FOLDER && typeof WebAssembly === 'object') {
        loadModuleFiles();
    }
    layout();
    if (typeof WebAssembly !== 'object') {
        throw new LoadFailure('WebAssembly');
    }
    const slow = setTimeout(() => showNotice(
        'Program se stále načítá. Při pomalém připojení vyčkejte, jinak stránku načtěte znovu.'), SLOW_START_MS);
    try {
        // The module, the data files and a kept first picture, all at once.
        const keptFirst = showKeptFirstPicture();
        showNotice(await runWithDataFile(fetchDataFiles(), keptFirst));
    } finally {
        clearTimeout(slow);
    }
    $('data-file-pick').hidden = false;
    performance.mark('interactive');
}

start().then(keepSiteOffline, (error) => {
    const details = String(error?.message ?? error);
    if (!(error instanceof LoadFailure)) {
        showFailure('Program se nepodařilo spustit.', 'Zkuste ho spustit znovu.', details);
    } else if (typeof WebAssembly !== 'object') {
        showFailure('Program se nepodařilo spustit.',
            'Tento prohlížeč neumí WebAssembly. Otevřete stránku v novějším prohlížeči.', '');
    } else if (FROM_FOLDER) {
        showFailure('Program se nepodařilo načíst.',
            'Stránka otevřená ze složky potřebuje vedle souboru index.html soubor quiz.js. '
            + 'Rozbalte celou složku stránky a otevřete index.html v ní.', details);
    } else {
        showFailure('Program se nepodařilo načíst.',
            'Zkontrolujte připojení a spusťte ho znovu. Správce webu: na serveru musí být celá složka '
            + 'stránky (quiz.mjs se posílá jako text/javascript, quiz.wasm jako application/wasm).', details);
    }
});
