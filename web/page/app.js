// The main window in the browser. The quiz itself runs in the WebAssembly module
// (quiz.mjs); this script is the window around it: it starts the program, hands the
// module the window's operations (question and grade lines, answer panel colour,
// the choice of detailed information, the information message) and passes the
// pupil's presses, taps, tab changes, buttons and keys to it.
import createQuiz from './quiz.mjs';

const PICTURE_WIDTH = 561;   // the picture controls; a press is reported within them
const PICTURE_HEIGHT = 345;
const LONG_PRESS_MS = 500;   // a touch held this long asks for information
const TOUCH_SLOP = 12;       // CSS pixels a touch may wander and still be a tap
const MIN_TARGET = 24;       // the smallest comfortable cell width, in CSS pixels
const TOOLS_SIDE_WIDTH = 170;
const BUTTON = { left: 0, middle: 1, right: 2 };

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const form = document.querySelector('.form');
const answerPanel = $('Panel1');
const questionLine = $('Label1');
const gradeLine = $('Label2');
const detailedChoice = $('RadioButton2').querySelector('input');
const tabs = [...document.querySelectorAll('#TabSet1 [role="tab"]')];
const pages = [...document.querySelectorAll('#Notebook1 .page')];
const pictures = [...document.querySelectorAll('.picture')];
const nextPupilButton = $('BitBtn2');
const closeButton = $('BitBtn1');
const dialog = $('message');
const tools = $('tools');

let quiz = null;        // the module, once loaded
let busy = false;       // a call into the quiz is running or waits for the message
let ended = false;
let currentTab = -1;
let dataFilePath = '';   // in the module's file system
let ownFileKept = false; // the teacher's file is in use, not the served one
// The data file on the server, beside the page; the module reads it under the
// same name (checked at start-up).
const DATA_FILE_NAME = 'periodicka-tabulka.INI';

// ---------------------------------------------------------------------------
// What the quiz does to the window

const rgb = (red, green, blue) => `rgb(${red}, ${green}, ${blue})`;

function showMessage(title, body) {
    $('message-title').textContent = title;
    // The lines of a message are separated by a single CR.
    $('message-body').textContent = body.replaceAll('\r', '\n');
    return new Promise((resolve) => {
        dialog.addEventListener('close', () => resolve(), { once: true });
        dialog.returnValue = '';
        dialog.showModal();
        $('message-ok').focus();
    });
}

const windowOperations = {
    setAnswerPanelColor: (r, g, b) => { answerPanel.style.backgroundColor = rgb(r, g, b); },
    setQuestionText: (text) => { questionLine.textContent = text; },
    setGradeText: (text) => { gradeLine.textContent = text; },
    setLineTextColor: (r, g, b) => {
        questionLine.style.color = rgb(r, g, b);
        gradeLine.style.color = rgb(r, g, b);
    },
    detailedInformationChosen: () => detailedChoice.checked,
    showMessage,
};

// One event at a time, each to its end: input that comes while the quiz is busy
// (a message open, above all) has no effect.
async function call(name, types = [], args = []) {
    if (busy || ended || !quiz) {
        return false;
    }
    busy = true;
    try {
        await quiz.ccall(name, null, types, args, { async: true });
    } catch (error) {
        // As on the desktop: an error that escapes a handler is shown in a message
        // titled with the program's name, and the program goes on.
        if (!dialog.open) {
            await showMessage(form.getAttribute('aria-label'), String(error?.message ?? error));
        }
    } finally {
        busy = false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Tabs and pages

function showPage(index) {
    pages.forEach((page, i) => { page.hidden = i !== index; });
}

// The tab strip: a change draws a new question, then the page follows the tab.
async function selectTab(index) {
    if (index === currentTab || index < 0 || index >= tabs.length) {
        return;
    }
    if (!await call('peri_tab_change')) {
        return;
    }
    currentTab = index;
    tabs.forEach((tab, i) => tab.setAttribute('aria-selected', String(i === index)));
    showPage(index);
}

for (const tab of tabs) {
    tab.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        if (event.button === BUTTON.left) {
            selectTab(Number(tab.dataset.index));
        }
    });
    tab.addEventListener('contextmenu', (event) => event.preventDefault());
}

// ---------------------------------------------------------------------------
// Presses on the pictures

// The picture pixel under a point of the screen, whatever the window's scale.
function picturePoint(picture, clientX, clientY) {
    const box = picture.getBoundingClientRect();
    const scale = box.width / picture.offsetWidth;
    const clamp = (value, size) => Math.min(Math.max(value, 0), size - 1);
    return [
        clamp(Math.floor((clientX - box.left) / scale), PICTURE_WIDTH),
        clamp(Math.floor((clientY - box.top) / scale), PICTURE_HEIGHT),
    ];
}

function press(picture, point, button) {
    call('peri_press', ['number', 'number', 'number', 'number'],
        [point[0], point[1], Number(picture.dataset.level), button]);
}

// A touch: a tap answers; held for LONG_PRESS_MS it asks for information, as the
// right button does. Both take the point where the finger came down.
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
        if (busy || ended) {
            return;
        }
        const point = picturePoint(picture, event.clientX, event.clientY);
        if (event.pointerType === 'mouse') {
            press(picture, point, event.button);
            return;
        }
        if (!event.isPrimary) {
            cancelTouch();
            return;
        }
        cancelTouch();
        touch = {
            id: event.pointerId,
            x: event.clientX,
            y: event.clientY,
            timer: setTimeout(() => {
                touch = null;
                press(picture, point, BUTTON.right);
            }, LONG_PRESS_MS),
            tap: () => press(picture, point, BUTTON.left),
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
    picture.addEventListener('contextmenu', (event) => event.preventDefault());
}

// ---------------------------------------------------------------------------
// Buttons and keys

function endProgram() {
    if (busy || ended) {
        return;
    }
    ended = true;
    // A browser closes only a window that a script opened; elsewhere the program
    // ends in the page, visibly, and can be started again.
    window.close();
    form.hidden = true;
    tools.hidden = true;
    $('ended').hidden = false;
    $('restart').focus();
}

nextPupilButton.addEventListener('click', () => call('peri_next_pupil'));
closeButton.addEventListener('click', endProgram);
$('restart').addEventListener('click', () => window.location.reload());

// Access keys: the letter alone or with Alt. A button is clicked; a radio button
// takes the focus and is checked.
const accessKeys = new Map(
    [...document.querySelectorAll('[data-access-key]')].map((control) => [control.dataset.accessKey, control]));

function accessKeyOf(event) {
    if (event.ctrlKey || event.metaKey) {
        return null;
    }
    if (/^[a-z]$/i.test(event.key)) {
        return event.key.toUpperCase();
    }
    // With Alt some keyboards report another character; the key's place tells.
    return event.altKey && /^Key[A-Z]$/.test(event.code) ? event.code.slice(3) : null;
}

// The Tab key goes round the window's controls in their tab order: the buttons and
// the radio button that is checked (the other one takes no focus by Tab).
function focusChain() {
    return [...form.querySelectorAll('[tabindex]')]
        .filter((control) => control.tabIndex > 0 && !(control.type === 'radio' && !control.checked))
        .sort((a, b) => a.tabIndex - b.tabIndex);
}

function moveFocus(backwards) {
    const chain = focusChain();
    const at = chain.indexOf(document.activeElement);
    const step = backwards ? chain.length - 1 : 1;
    const next = at < 0 ? (backwards ? chain.length - 1 : 0) : (at + step) % chain.length;
    chain[next].focus();
}

document.addEventListener('keydown', (event) => {
    if (dialog.open || ended || !quiz) {
        return;
    }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        moveFocus(event.shiftKey);
        return;
    }
    const control = accessKeys.get(accessKeyOf(event));
    if (!control) {
        return;
    }
    event.preventDefault();
    if (busy) {
        return;
    }
    const radio = control.querySelector('input[type="radio"]');
    if (radio) {
        radio.focus();
        radio.checked = true;
    } else {
        control.click();
    }
});

// ---------------------------------------------------------------------------
// The data file: the teacher's own, kept in the browser, or the one on the server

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
    hint.hidden = !(portrait && scale * 28 < MIN_TARGET);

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
    root.style.setProperty('--message-font-size', `${Math.min(Math.max(11 * scale, 13), 20)}px`);
    root.dataset.scale = String(scale);
}

window.addEventListener('resize', layout);

// ---------------------------------------------------------------------------
// Start-up

async function start() {
    // New questions and grades are read out by screen readers.
    questionLine.setAttribute('aria-live', 'polite');
    gradeLine.setAttribute('aria-live', 'polite');
    layout();
    // The module, the teacher's file kept in the browser and the served file, all
    // at once; the served file is not needed where the teacher's is kept.
    const loading = createQuiz({ peri: windowOperations });
    const own = storedFile();
    const served = servedFile(false);
    quiz = await loading;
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

    // The window's creation selects the first tab (a first question, the first
    // page); showing it starts the score afresh with the tip of the day.
    await selectTab(0);
    await call('peri_form_show');
    layout();
    root.dataset.state = 'ready';
    closeButton.focus();
    performance.mark('interactive');

    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(() => undefined);
    }
}

start().catch((error) => {
    // Without WebAssembly (a very old browser) or without its files, say so.
    root.dataset.state = 'failed';
    form.hidden = true;
    const ended = $('ended');
    ended.querySelector('p').textContent = 'Program se nepodařilo spustit.';
    ended.querySelector('p + p').textContent = String(error?.message ?? error);
    ended.hidden = false;
});
