// The main window in the browser. What the pupil's input means is decided by the
// window's controller in the WebAssembly module (quiz.mjs: web/WebQuiz.cpp over
// window/Controller.h); this script translates the page's events into the
// controller's calls and carries out what the controller asks of the window: texts,
// colours, the current tab and page, the focus, the radio buttons, the boxes and
// the end of the program. Only what the page alone knows is decided here: touch
// gestures, fitting the window to the screen and the teacher's own data file.
import createQuiz from './quiz.mjs';

const LONG_PRESS_MS = 500;  // a touch held this long asks for information
const TOUCH_SLOP = 12;      // CSS pixels a touch may wander and still be a tap
const MIN_TARGET = 24;      // the smallest comfortable cell width, in CSS pixels
const TOOLS_SIDE_WIDTH = 170;

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const form = document.querySelector('.form');
const tabs = [...document.querySelectorAll('#TabSet1 [role="tab"]')];
const pages = [...document.querySelectorAll('#Notebook1 .page')];
const pictures = [...document.querySelectorAll('.picture')];
const dialog = $('message');
const tools = $('tools');

let quiz = null;  // the module, once loaded
let ended = false;

// ---------------------------------------------------------------------------
// What the controller asks of the window

const rgb = (red, green, blue) => `rgb(${red}, ${green}, ${blue})`;

// The element of a control that takes the focus: a button, or a radio button's input.
const focusable = (control) => control.querySelector('input') ?? control;

// A box with one OK button: the message, or the error box with its stop icon. The
// promise settles when the pupil has closed it.
function openBox(title, lines, error) {
    $('message-title').textContent = title;
    $('message-icon').hidden = !error;
    $('message-body').replaceChildren(...lines.map((line) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        return paragraph;
    }));
    return new Promise((resolve) => {
        dialog.addEventListener('close', () => resolve(), { once: true });
        dialog.returnValue = '';
        dialog.showModal();
        $('message-ok').focus();
    });
}

// The program ends: a browser closes only a window that a script opened;
// elsewhere the program ends in the page, visibly, and can be started again.
function endProgram() {
    ended = true;
    window.close();
    form.hidden = true;
    tools.hidden = true;
    $('ended').hidden = false;
    $('restart').focus();
}

const view = {
    setText: (control, text) => { $(control).textContent = text; },
    setBackground: (control, r, g, b) => { $(control).style.backgroundColor = rgb(r, g, b); },
    setTextColour: (control, r, g, b) => { $(control).style.color = rgb(r, g, b); },
    setCurrentTab: (index) => tabs.forEach((tab, i) => tab.setAttribute('aria-selected', String(i === index))),
    showPage: (index) => pages.forEach((page, i) => { page.hidden = i !== index; }),
    focus: (control) => focusable($(control)).focus(),
    check: (radio) => { focusable($(radio)).checked = true; },
    showMessage: (title, lines) => openBox(title, lines, false),
    showError: (title, text) => openBox(title, [text], true),
    close: endProgram,
};

// ---------------------------------------------------------------------------
// Calls into the module

// A transport rule, not a decision of the window: while a call waits in the module
// for a box to close (Asyncify has set its stack aside), no other call may enter
// the module. Input meanwhile reaches nothing, as on a desktop window under a modal
// box; the window is marked busy until the call has ended.
let waiting = null;

// The call's result, or its promise when it waits for a box; null when it could
// not enter.
function enter(name, returnType, types = [], args = []) {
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

// The names the controller gives the pointer buttons, by MouseEvent.button; back,
// forward and any further button are "other", which presses nothing.
const BUTTON_NAMES = ['left', 'middle', 'right'];
const buttonName = (event) => BUTTON_NAMES[event.button] ?? 'other';

// ---------------------------------------------------------------------------
// Presses on the tabs and the pictures

for (const tab of tabs) {
    tab.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        enter('peri_press_tab', null, ['number', 'string'], [Number(tab.dataset.index), buttonName(event)]);
    });
}

// The picture pixel under a point of the screen, whatever the window's scale,
// within the picture control.
function picturePoint(picture, clientX, clientY) {
    const box = picture.getBoundingClientRect();
    const scale = box.width / picture.offsetWidth;
    const clamp = (value, size) => Math.min(Math.max(value, 0), size - 1);
    return [
        clamp(Math.floor((clientX - box.left) / scale), picture.offsetWidth),
        clamp(Math.floor((clientY - box.top) / scale), picture.offsetHeight),
    ];
}

function pressPicture(picture, [x, y], button) {
    enter('peri_press_picture', null, ['number', 'number', 'number', 'string'],
        [Number(picture.dataset.level), x, y, button]);
}

// A touch: a tap is a left press; held for LONG_PRESS_MS it is a right press.
// Both take the point where the finger came down.
let touch = null;

function cancelTouch() {
    if (touch) {
        clearTimeout(touch.timer);
        touch = null;
    }
}

for (const picture of pictures) {
    picture.addEventListener('pointerdown', (event) => {
        event.preventDefault();  // no focus change, no selection, no scrolling
        const point = picturePoint(picture, event.clientX, event.clientY);
        if (event.pointerType === 'mouse') {
            pressPicture(picture, point, buttonName(event));
            return;
        }
        cancelTouch();
        if (!event.isPrimary || waiting) {
            return;
        }
        touch = {
            id: event.pointerId,
            x: event.clientX,
            y: event.clientY,
            timer: setTimeout(() => {
                touch = null;
                pressPicture(picture, point, 'right');
            }, LONG_PRESS_MS),
            tap: () => pressPicture(picture, point, 'left'),
        };
    });
    picture.addEventListener('pointermove', (event) => {
        if (touch && event.pointerId === touch.id &&
            Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > TOUCH_SLOP) {
            cancelTouch();
        }
    });
    picture.addEventListener('pointerup', (event) => {
        if (touch && event.pointerId === touch.id) {
            const { tap } = touch;
            cancelTouch();
            tap();
        }
    });
    picture.addEventListener('pointercancel', cancelTouch);
}

// The browser's own meaning of the other buttons stays out of the window and its
// boxes: no context menu, and no going back or forward in the history on the back
// and forward buttons (which a browser does on their release).
for (const area of [form, dialog]) {
    area.addEventListener('contextmenu', (event) => event.preventDefault());
    area.addEventListener('pointerup', (event) => {
        if (event.button > 2) {
            event.preventDefault();
        }
    });
}

// ---------------------------------------------------------------------------
// Buttons and keys

for (const button of form.querySelectorAll('.glyph-button')) {
    button.addEventListener('click', () => enter('peri_click', null, ['string'], [button.id]));
}
for (const radio of form.querySelectorAll('.radio')) {
    focusable(radio).addEventListener('click', () => enter('peri_click', null, ['string'], [radio.id]));
}
$('restart').addEventListener('click', () => window.location.reload());

// The keys by the controller's names; a letter goes by its place on the keyboard
// (event.code), so that Shift and Alt do not change it.
const KEY_NAMES = { Tab: 'Tab', Enter: 'Enter', ' ': 'Space', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down' };

document.addEventListener('keydown', (event) => {
    const letter = /^Key([A-Z])$/.exec(event.code)?.[1];
    const focused = document.activeElement?.closest('.form .control')?.id ?? '';
    const used = enter('peri_key', 'number', ['string', 'number', 'number', 'number', 'number', 'string'], [
        letter ? 'Letter' : KEY_NAMES[event.key] ?? 'Other', letter?.charCodeAt(0) ?? 0,
        Number(event.shiftKey), Number(event.ctrlKey || event.metaKey), Number(event.altKey), focused]);
    // A key whose work opens a box has been used. The browser's own click of a
    // focused button or radio button on Enter or the space bar, which it makes with
    // Ctrl or Alt as well, is left out: on the window's controls only the
    // controller clicks.
    const activating = focused && (event.key === 'Enter' || event.key === ' ');
    if (used === 1 || used instanceof Promise || activating) {
        event.preventDefault();
    }
});

// ---------------------------------------------------------------------------
// The data file: the teacher's own, kept in the browser, or the one on the server.
// Everything the page does with the data file is in this section.

// The data file on the server, beside the page; the module reads it under the
// same name (checked at start-up).
const DATA_FILE_NAME = 'periodicka-tabulka.INI';
let dataFilePath = '';    // in the module's file system
let ownFileKept = false;  // the teacher's file is in use, not the served one

const STORE = { database: 'periodicka-tabulka', objects: 'files', key: 'data-file' };

function openStore() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open(STORE.database, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(STORE.objects);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

async function inStore(mode, work) {
    const database = await openStore();
    try {
        return await new Promise((resolve, reject) => {
            const transaction = database.transaction(STORE.objects, mode);
            const request = work(transaction.objectStore(STORE.objects));
            transaction.oncomplete = () => resolve(request.result);
            transaction.onerror = () => reject(transaction.error);
        });
    } finally {
        database.close();
    }
}

const storedFile = () => inStore('readonly', (objects) => objects.get(STORE.key)).catch(() => undefined);
const keepFile = (file) => inStore('readwrite', (objects) => objects.put(file, STORE.key));
const forgetFile = () => inStore('readwrite', (objects) => objects.delete(STORE.key));

// At start-up the page takes the file that it preloaded; later it asks the server
// again, for the file may have been edited meanwhile.
async function servedFile(again = true) {
    try {
        const response = await fetch(DATA_FILE_NAME, again ? { cache: 'no-cache' } : {});
        return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch {
        return null;
    }
}

// The quiz reads the file afresh at every question and press, so a new file
// counts from the next one on. Without any file every read gives its default.
function putDataFile(bytes) {
    const { FS } = quiz;
    if (bytes) {
        FS.writeFile(dataFilePath, bytes);
    } else if (FS.analyzePath(dataFilePath).exists) {
        FS.unlink(dataFilePath);
    }
}

function showDataFileState(text, own) {
    ownFileKept = own;
    $('data-file-state').textContent = text;
    $('data-file-remove').hidden = !own;
}

async function useOwnFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    putDataFile(bytes);
    try {
        await keepFile({ name: file.name, bytes });
        showDataFileState(`Data: vlastní soubor ${file.name}`, true);
    } catch {
        showDataFileState(`Data: vlastní soubor ${file.name} (jen do zavření stránky)`, true);
    }
}

async function useServedFile() {
    await forgetFile().catch(() => undefined);
    const bytes = await servedFile();
    putDataFile(bytes);
    showDataFileState(bytes ? 'Data: soubor ze serveru' : 'Data: žádný datový soubor', false);
}

$('data-file-input').addEventListener('change', async (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) {
        await useOwnFile(file);
    }
});
$('data-file-remove').addEventListener('click', useServedFile);

// The file on the server may have been edited meanwhile: a pupil who comes back to
// the page gets the new one from the next question on. Where the browser keeps a
// teacher's file, that one stays.
document.addEventListener('visibilitychange', async () => {
    if (document.visibilityState === 'visible' && quiz && !ownFileKept) {
        const bytes = await servedFile();
        if (bytes && !ownFileKept) {
            putDataFile(bytes);
        }
    }
});

document.addEventListener('dragover', (event) => {
    event.preventDefault();
    root.classList.add('dropping');
});
document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) {
        root.classList.remove('dropping');
    }
});
document.addEventListener('drop', async (event) => {
    event.preventDefault();
    root.classList.remove('dropping');
    const [file] = event.dataTransfer.files;
    if (file && !ended) {
        await useOwnFile(file);
    }
});

// At start-up: the teacher's file kept in the browser and the served file are
// fetched while the module loads; the served file is not needed where the
// teacher's is kept.
function fetchDataFiles() {
    return { own: storedFile(), served: servedFile(false) };
}

async function placeDataFile({ own, served }) {
    dataFilePath = quiz.ccall('peri_data_file_path', 'string', [], []);
    if (!dataFilePath.endsWith(`/${DATA_FILE_NAME}`)) {
        throw new Error(`the quiz reads ${dataFilePath}`);
    }
    const kept = await own;
    if (kept) {
        putDataFile(kept.bytes);
        showDataFileState(`Data: vlastní soubor ${kept.name}`, true);
    } else {
        const bytes = await served;
        putDataFile(bytes);
        showDataFileState(bytes ? 'Data: soubor ze serveru' : 'Data: žádný datový soubor', false);
    }
}

// ---------------------------------------------------------------------------
// Fitting the window to the screen

function layout() {
    // A little room round the window where the screen has it to spare.
    const margin = Math.min(root.clientWidth, root.clientHeight) >= 500 ? 8 : 0;
    const width = root.clientWidth - 2 * margin;
    const height = root.clientHeight - 2 * margin;
    const formWidth = form.offsetWidth;
    const formHeight = form.offsetHeight;
    const portrait = height > width;
    const hint = $('turn-hint');

    // The tools go below the window or, on a wide screen, beside it: wherever the
    // window can be larger.
    tools.style.width = '';
    hint.hidden = true;
    const below = tools.offsetHeight + 8;
    const belowScale = Math.min(width / formWidth, (height - below) / formHeight);
    const besideScale = Math.min((width - TOOLS_SIDE_WIDTH) / formWidth, height / formHeight);
    const beside = besideScale > belowScale;
    let scale = Math.max(belowScale, besideScale, 0.1);

    // Whole device pixels per picture pixel keep the pictures sharp: a scale close
    // above a whole one is taken down to it. From two device pixels on, the pictures
    // are drawn with hard edges; below, smoothly, so that no line is lost.
    const ratio = window.devicePixelRatio || 1;
    const devicePixels = scale * ratio;
    if (devicePixels >= 1 && Math.floor(devicePixels) / devicePixels >= 0.9) {
        scale = Math.floor(devicePixels) / ratio;
    }
    root.classList.toggle('pixelated', devicePixels >= 2);

    // Cells narrower than a finger: a portrait screen is better turned.
    hint.hidden = !(portrait && scale * Number(pictures[0].dataset.cellWidth) < MIN_TARGET);

    const snap = (value) => Math.round(value * ratio) / ratio;
    const used = [formWidth * scale + (beside ? TOOLS_SIDE_WIDTH : 0),
        formHeight * scale + (beside ? 0 : tools.offsetHeight + 8)];
    const left = snap(margin + Math.max((width - used[0]) / 2, 0));
    const top = snap(margin + Math.max((height - used[1]) / 2, 0));
    const scaler = $('scaler');
    scaler.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    tools.classList.toggle('beside', beside);
    if (beside) {
        tools.style.width = `${TOOLS_SIDE_WIDTH - 16}px`;
        tools.style.left = `${left + formWidth * scale + 16}px`;
        tools.style.top = `${top}px`;
    } else {
        tools.style.left = `${left}px`;
        tools.style.top = `${top + formHeight * scale + 8}px`;
        tools.style.width = `${Math.max(formWidth * scale, Math.min(width, 300))}px`;
    }
    // The message's text as large as the window's, but never tiny or huge.
    const windowFont = parseFloat(getComputedStyle(form).fontSize);
    root.style.setProperty('--message-font-size', `${Math.min(Math.max(windowFont * scale, 13), 20)}px`);
    root.dataset.scale = String(scale);
}

window.addEventListener('resize', layout);

// ---------------------------------------------------------------------------
// Start-up

async function start() {
    // New questions and grades are read out by screen readers.
    $('Label1').setAttribute('aria-live', 'polite');
    $('Label2').setAttribute('aria-live', 'polite');
    layout();
    // The module and the data files, all at once.
    const loading = createQuiz({ peri: view });
    const files = fetchDataFiles();
    quiz = await loading;
    await placeDataFile(files);

    // The module is loaded and the window not yet made: the moment at which a test
    // holds the clock of the draws (peri_test_hold_clock, the module's test seam).
    document.dispatchEvent(new CustomEvent('quizloaded', { detail: quiz }));
    // The window is made (the first level, a first question) and shown: the score
    // starts afresh with the tip of the day and the first control takes the focus.
    await enter('peri_create');
    layout();
    root.dataset.state = 'ready';
    await enter('peri_show');
    performance.mark('interactive');

    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(() => undefined);
    }
}

start().catch((error) => {
    // Without WebAssembly (a very old browser) or without its files, say so.
    root.dataset.state = 'failed';
    form.hidden = true;
    const shown = $('ended');
    shown.querySelector('p').textContent = 'Program se nepodařilo spustit.';
    shown.querySelector('p + p').textContent = String(error?.message ?? error);
    shown.hidden = false;
});
