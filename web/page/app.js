// The main window in the browser. What the pupil's input means is decided by the
// window's controller in the WebAssembly module (web/WebQuiz.cpp over
// window/Controller.h); this script translates the page's events into the
// controller's calls and carries out what the controller asks of the window: texts,
// colours, the current tab and page, the focus, the radio buttons, the boxes, the
// end of the program and, in the keyboard mode, the cursor and what a screen reader
// is to say. Only what the page alone knows is decided here: touch gestures,
// fitting the window to the screen, loading the module and the teacher's own data
// file.
//
// A classic script, not a module: a page opened from a folder (file://) runs it
// where a browser refuses module scripts there. It loads the quiz itself (see
// "Loading the quiz").
(() => {
    'use strict';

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
    let startErrors = [];  // the texts of the error boxes shown at start-up

    // ---------------------------------------------------------------------------
    // What the controller asks of the window

    const rgb = (red, green, blue) => `rgb(${red}, ${green}, ${blue})`;

    // The element of a control that takes the focus: a button, a radio button's input,
    // the tab strip's current tab, or a picture.
    const focusable = (control) =>
        control.querySelector('input, [role="tab"][aria-selected="true"]') ?? control;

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
            // The window goes on once the browser has drawn the focus given back, which
            // it reports to screen readers then: a reader says where the focus is before
            // what the window says next (a new question), instead of cutting that off.
            dialog.addEventListener('close', () => requestAnimationFrame(() => requestAnimationFrame(resolve)),
                { once: true });
            dialog.returnValue = '';
            // The page behind a modal box leaves the accessibility tree and comes back
            // as it closes; a reader would read the last announcement again then.
            $('announcer').replaceChildren();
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
        setCurrentTab: (index) => {
            const focusOnStrip = tabs.includes(document.activeElement);
            tabs.forEach((tab, i) => {
                tab.setAttribute('aria-selected', String(i === index));
                if (keyboardMode) {
                    tab.tabIndex = i === index ? 0 : -1;
                }
            });
            // The strip keeps the focus: on its current tab.
            if (focusOnStrip) {
                tabs[index].focus();
            }
        },
        showPage: (index) => pages.forEach((page, i) => { page.hidden = i !== index; }),
        focus: (control) => focusable($(control)).focus(),
        check: (radio) => { focusable($(radio)).checked = true; },
        showMessage: (title, lines) => openBox(title, lines, false),
        showError: (title, text) => {
            if (!running) {
                startErrors.push(text);
            }
            return openBox(title, [text], true);
        },
        close: endProgram,
        showCursor: (level, left, top, width, height, said) => showCursor(level, [left, top, width, height], said),
        announce: (text) => announce(text),
    };

    // ---------------------------------------------------------------------------
    // The keyboard mode: the page's address asks the module for it (?klavesnice).
    // The cursor's frame is drawn over the picture (its rings come with the page);
    // a screen reader hears the cursor's cell as the picture's active item, and what
    // the controller announces through a live region.

    let keyboardMode = false;
    const cursor = $('cursor');
    // Each cell the cursor has stood on is an item of its picture, made the first
    // time and kept in its place: a screen reader that sees its focused item removed,
    // or the same item renamed, says the whole list again instead of the cell.
    const cellItems = new Map();  // picture level and cell rectangle → item

    function cellItem(level, picture, left, top) {
        const key = `${level}-${left}-${top}`;
        let item = cellItems.get(key);
        if (!item) {
            item = document.createElement('div');
            item.id = `cell-${key}`;
            item.className = 'unseen';
            item.setAttribute('role', 'option');
            item.setAttribute('aria-selected', 'false');
            picture.append(item);
            cellItems.set(key, item);
        }
        return item;
    }

    function startKeyboardMode() {
        if (keyboardMode) {
            return;
        }
        keyboardMode = true;
        // The window is an application, which Chromium gives readers as "embedded", a
        // word Orca says in English: it is called a window, in Czech.
        form.setAttribute('aria-roledescription', 'okno');
        form.removeAttribute('aria-description');  // which tells how to get here
        // The information is an alert dialog, named by its title and described by its
        // text, which a reader says as the focus comes into it.
        dialog.setAttribute('role', 'alertdialog');
        // The link's landmark goes too: a screen reader starts from the page's first
        // landmark when the page has loaded, and reads from there on, which it does
        // not where the first thing on the page is the window, an application.
        $('keyboard-mode-link').parentElement.hidden = true;
        const caption = $('keyboard-mode-caption');
        caption.hidden = false;
        document.title = caption.textContent;
        // The announcements say the question and the grade: the lines stay quiet.
        $('Label1').removeAttribute('aria-live');
        $('Label2').removeAttribute('aria-live');
        for (const picture of pictures) {
            const image = picture.querySelector('img');
            picture.setAttribute('role', 'listbox');
            picture.setAttribute('aria-label', image.alt);
            picture.tabIndex = 0;
            image.setAttribute('aria-hidden', 'true');
        }
        for (const tab of tabs) {
            tab.tabIndex = tab.getAttribute('aria-selected') === 'true' ? 0 : -1;
        }
        // Tab leaves the window from the end of its focus chain, and Shift+Tab comes
        // back to it there, by the order of the document: in the mode "Véén!" is the
        // chain's last control, so it comes last (it stacks above the answer panel
        // all the same).
        const close = $('BitBtn1');
        close.parentElement.append(close);
    }

    function showCursor(level, [left, top, width, height], said) {
        const picture = pictures[level - 1];
        Object.assign(cursor.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
        cursor.hidden = false;
        if (cursor.parentElement !== picture) {
            picture.append(cursor);
        }
        const item = cellItem(level, picture, left, top);
        item.textContent = said;
        const before = picture.getAttribute('aria-activedescendant');
        if (before && before !== item.id) {
            $(before).setAttribute('aria-selected', 'false');
        }
        item.setAttribute('aria-selected', 'true');
        for (const other of pictures.filter((each) => each !== picture)) {
            other.removeAttribute('aria-activedescendant');
        }
        picture.setAttribute('aria-activedescendant', item.id);
    }

    // The page's address asks for the mode as the link to it does. The picture then
    // takes the focus at once, before the page has loaded, where the module would
    // give it only later: a screen reader reads a loaded page aloud from its top
    // unless the focus is on a control of it by then.
    function focusPictureEarly() {
        if (!new URLSearchParams(window.location.search).has($('keyboard-mode-link').search.slice(1))) {
            return;
        }
        startKeyboardMode();
        // The first level, as the window starts: its tab then does not change while
        // the picture has the focus, which a reader would follow to the tab.
        view.setCurrentTab(0);
        pages.forEach((page, i) => { page.hidden = i !== 0; });
        // The window shows before it is made, so that its picture can take the focus
        // and a reader finds the whole window (the tab strip too) in place by then.
        form.style.visibility = 'visible';
        pictures[0].focus();
    }

    // A new text node each time, so that the same words said twice are said again.
    function announce(text) {
        $('announcer').replaceChildren(document.createTextNode(text));
    }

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
    const KEY_NAMES = {
        Tab: 'Tab', Enter: 'Enter', ' ': 'Space', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up',
        ArrowDown: 'Down', Home: 'Home', End: 'End', ContextMenu: 'Menu', F10: 'F10',
    };

    // The controller says whether the browser may do its own with a key; a key whose
    // work opens a box has been used. A key typed on one of the page's own controls,
    // outside the window, is the page's.
    document.addEventListener('keydown', (event) => {
        const letter = /^Key([A-Z])$/.exec(event.code)?.[1];
        const active = document.activeElement;
        const focused = active?.closest('.form .control')?.id ?? '';
        const outside = active && active !== document.body && !active.closest('.form');
        const withheld = enter('peri_key', 'number',
            ['string', 'number', 'number', 'number', 'number', 'string', 'number'], [
                letter ? 'Letter' : KEY_NAMES[event.key] ?? 'Other', letter?.charCodeAt(0) ?? 0,
                Number(event.shiftKey), Number(event.ctrlKey || event.metaKey), Number(event.altKey), focused,
                Number(Boolean(outside))]);
        if (withheld === 1 || withheld instanceof Promise) {
            event.preventDefault();
        }
    });

    // ---------------------------------------------------------------------------
    // Loading the quiz

    // A page opened from a folder. Chromium fetches neither module scripts nor files
    // there (each file is an origin of its own), but runs classic scripts.
    const FROM_FOLDER = window.location.protocol === 'file:';
    // Start-up that takes longer than this says so, and goes on waiting.
    const SLOW_START_MS = 8000;

    let running = false;  // the window runs: start-up has ended, the module has not stopped

    function loadScript(source) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = source;
            script.onload = () => resolve();
            script.onerror = () => reject(new Error(`${source} se nenačetl`));
            document.head.append(script);
        });
    }

    // A failure to load the module, as opposed to one of its start.
    class LoadFailure extends Error {}

    // The ES module and its WebAssembly, asked for as soon as the page starts: the
    // browser compiles the WebAssembly while the page is laid out and the data files
    // come, not only once the module's script has run. Each start of the quiz makes
    // a new instance of the same compiled code.
    let moduleFiles = null;

    function loadModuleFiles() {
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

    // A new instance of the quiz: the ES module quiz.mjs with quiz.wasm beside it, or,
    // where those cannot load (a page opened from a folder, a server that sends .mjs
    // or .wasm with a wrong type or lacks one of them), quiz.js, a classic script that
    // holds the same module with its WebAssembly. root.dataset.quiz says which.
    async function newQuiz() {
        const settings = () => ({ peri: view, onAbort: quizStopped });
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
                    createQuiz({ ...settings(), instantiateWasm }).then(resolve, reject);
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
            return await self.createQuiz(settings());
        } catch (error) {
            throw new LoadFailure([failure, error].filter(Boolean).map((e) => e.message ?? e).join(' – '));
        }
    }

    // The module stopped (Emscripten's abort). At start-up the call that stopped it
    // fails; later the program ends in the page, with the reason.
    function quizStopped(what) {
        if (running) {
            running = false;
            quiz = null;
            showFailure('Program se zastavil.', 'Spusťte ho znovu tlačítkem níže.', what);
        }
    }

    // A paragraph in the tools, for what the page has to say about itself; empty, none.
    function showNotice(text) {
        $('notice').textContent = text;
        $('notice').hidden = !text;
        layout();
    }

    // The program does not run: what happened, what to do, and the details.
    function showFailure(what, advice, details) {
        root.dataset.state = 'failed';
        if (dialog.open) {
            dialog.close();
        }
        form.hidden = true;
        const shown = $('ended');
        shown.querySelector('p').textContent = what;
        shown.querySelector('p + p').textContent = advice;
        $('ended-details').textContent = details ? `Podrobnosti: ${details}` : '';
        $('ended-details').hidden = !details;
        shown.hidden = false;
    }

    // ---------------------------------------------------------------------------
    // The data file: the teacher's own, kept in the browser, or the one on the server.
    // Everything the page does with the data file is in this section. The module
    // reads any encoding that the desktop programs read (Windows-1250, UTF-8 with or
    // without a byte-order mark, UTF-16 with one), so the page hands it the bytes as
    // they are.

    // The data file on the server, beside the page; the module reads it under the
    // same name (checked at start-up).
    const DATA_FILE_NAME = 'periodicka-tabulka.INI';
    // The largest own file the page takes, in bytes. The module reads the file whole
    // at every question, as the desktop programs do; the file we ship has 135 kB.
    const OWN_FILE_LIMIT = 32 * 1024 * 1024;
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
    const forgetFile = () => inStore('readwrite', (objects) => objects.delete(STORE.key)).catch(() => undefined);

    const megabytes = (bytes) => (bytes / (1024 * 1024)).toLocaleString('cs', { maximumFractionDigits: 1 });

    // Why the page does not take a file, or null when it does.
    function refusal(size) {
        return size > OWN_FILE_LIMIT
            ? `má ${megabytes(size)} MB a stránka bere datové soubory nejvýše do ${megabytes(OWN_FILE_LIMIT)} MB`
            : null;
    }

    // A page opened from a folder reads no file beside it (fetch refuses file://), but
    // it runs classic scripts: data-file.js holds the data file as it was when the
    // site was built.
    let shippedCopy = null;

    function shippedFile() {
        shippedCopy ??= loadScript('data-file.js').then(() => {
            const hex = self.periodickaTabulkaDataFile;
            delete self.periodickaTabulkaDataFile;
            return Uint8Array.from({ length: hex.length / 2 }, (_, i) => parseInt(hex.substr(2 * i, 2), 16));
        }).catch(() => null);
        return shippedCopy;
    }

    // At start-up the page takes the file that it preloaded; later it asks the server
    // again, for the file may have been edited meanwhile.
    async function servedFile(again = true) {
        if (FROM_FOLDER) {
            return shippedFile();
        }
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

    function showServedState(bytes) {
        if (FROM_FOLDER) {
            showDataFileState(bytes
                ? 'Data: soubor dodaný se stránkou (stránka otevřená ze složky nečte změny v souboru '
                    + `${DATA_FILE_NAME}; upravený soubor vyberte tlačítkem „Vlastní datový soubor…“)`
                : 'Data: žádný datový soubor', false);
        } else {
            showDataFileState(bytes ? 'Data: soubor ze serveru' : 'Data: žádný datový soubor', false);
        }
    }

    async function useOwnFile(file) {
        if (!running) {
            return;
        }
        const refused = refusal(file.size);
        if (refused) {
            showNotice(`Soubor ${file.name} stránka nevzala: ${refused}. Data se nezměnila.`);
            return;
        }
        let bytes;
        try {
            bytes = new Uint8Array(await file.arrayBuffer());
            putDataFile(bytes);
        } catch (error) {
            showNotice(`Soubor ${file.name} se nepodařilo přečíst (${error?.message ?? error}). Data se nezměnila.`);
            return;
        }
        showNotice('');
        try {
            await keepFile({ name: file.name, bytes });
            showDataFileState(`Data: vlastní soubor ${file.name}`, true);
        } catch {
            showDataFileState(`Data: vlastní soubor ${file.name} (jen do zavření stránky)`, true);
        }
    }

    // Back to the served file. Where the program has stopped, it starts again, and so
    // with the served file.
    async function useServedFile() {
        await forgetFile();
        showNotice('');
        if (!running) {
            window.location.reload();
            return;
        }
        const bytes = await servedFile();
        putDataFile(bytes);
        showServedState(bytes);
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
        if (document.visibilityState === 'visible' && running && !ownFileKept && !FROM_FOLDER) {
            const bytes = await servedFile();
            if (bytes && running && !ownFileKept) {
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

    // Puts the kept file in place, or with `own` null the served one; true for the
    // kept one. A kept file that the page cannot take (one kept by an older page,
    // which had no limit) fails.
    async function placeDataFile(own, served) {
        dataFilePath = quiz.ccall('peri_data_file_path', 'string', [], []);
        if (!dataFilePath.endsWith(`/${DATA_FILE_NAME}`)) {
            throw new Error(`the quiz reads ${dataFilePath}`);
        }
        const kept = await own;
        if (kept) {
            if (!(kept.bytes instanceof Uint8Array)) {
                throw new Error('stránka ho neumí přečíst');
            }
            const refused = refusal(kept.bytes.length);
            if (refused) {
                throw new Error(refused);
            }
            putDataFile(kept.bytes);
            showDataFileState(`Data: vlastní soubor ${kept.name}`, true);
            return true;
        }
        const bytes = await served;
        putDataFile(bytes);
        showServedState(bytes);
        return false;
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

    // The module, the data file, the window made and shown. Throws LoadFailure when
    // the module did not load; fails where the start shows an error with the
    // teacher's kept file.
    async function run(own, served) {
        running = false;
        startErrors = [];
        delete root.dataset.state;
        delete root.dataset.pictures;
        quiz = await newQuiz();
        if (quiz.ccall('peri_keyboard_mode', 'number', [], []) === 1) {
            startKeyboardMode();
        }
        // The first level's picture: the kept one, or one drawn now and decoded by the
        // browser while the window is made.
        const firstPicture = (await firstKept) ? keptFirstShown : showPicture(1, await drawPicture(1));
        firstPicture.catch(() => {});  // awaited below, after the window's own start
        const ownInUse = await placeDataFile(own, served);

        // The module is loaded and the window not yet made: the moment at which a test
        // holds the clock of the draws (peri_test_hold_clock, the module's test seam).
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
        running = true;
    }

    // The level pictures are drawn by the module, as the desktop programs draw
    // theirs, not downloaded: the first one while the window is made, the others
    // right after it, one at a time, so that the pupil can answer meanwhile.
    // <html data-pictures="drawn"> says that all five are there. The service worker
    // keeps what was drawn beside the files of its version (sw.js), and a later visit
    // shows those at once.
    const drawnPictures = [];  // by level - 1, as BMP files
    let pictureCopy = null;    // the name of the service worker's copy, from its first answer
    const controlledAtStart = !FROM_FOLDER && Boolean(navigator.serviceWorker?.controller);
    let firstKept = null;       // the kept picture of the first level, or null
    let keptFirstShown = null;  // the same shown

    // The service worker's answer for the kept picture of `level`; it names its copy.
    async function askForKept(level) {
        const response = await fetch(`drawn/level${level}.bmp`);
        pictureCopy ??= response.headers.get('X-Copy');
        return response;
    }

    async function keptPicture(level) {
        if (!controlledAtStart && pictureCopy === null) {
            return null;
        }
        try {
            const response = await askForKept(level);
            const file = await response.blob();  // none kept: no content
            return response.status === 200 && file.size > 0 ? file : null;
        } catch {
            return null;
        }
    }

    function keepPicture(level) {
        if (pictureCopy && drawnPictures[level - 1]) {
            fetch(`drawn/level${level}.bmp`, {
                method: 'PUT', body: drawnPictures[level - 1], headers: { 'X-Copy': pictureCopy },
            }).then((response) => response.arrayBuffer()).catch(() => undefined);
        }
    }

    // A first visit: once the service worker has kept the files, the pictures drawn
    // so far go beside them, and the later ones as they are drawn.
    if (!controlledAtStart && !FROM_FOLDER && 'serviceWorker' in navigator) {
        navigator.serviceWorker.addEventListener('controllerchange', async () => {
            if (pictureCopy === null) {
                try {
                    await (await askForKept(1)).arrayBuffer();
                } catch {
                    return;
                }
                drawnPictures.forEach((_, i) => keepPicture(i + 1));
            }
        });
    }

    // The picture of `level` drawn by the module, as a BMP file.
    async function drawPicture(level) {
        while (waiting) {  // a box is open: the module takes no call until it closes
            await waiting.catch(() => {});
        }
        const begun = performance.now();
        const start = quiz.ccall('peri_level_picture', 'number', ['number'], [level]);
        const size = quiz.ccall('peri_picture_size', 'number', [], []);
        const file = new Blob([quiz.HEAPU8.slice(start, start + size)], { type: 'image/bmp' });
        performance.measure(`picture ${level} drawn`, { start: begun });  // for the measurements
        drawnPictures[level - 1] = file;
        keepPicture(level);
        return file;
    }

    // Settles once the browser has decoded the picture.
    async function showPicture(level, file) {
        const image = pictures[level - 1].querySelector('img');
        if (image.src.startsWith('blob:')) {
            URL.revokeObjectURL(image.src);
        }
        const source = URL.createObjectURL(file);
        image.src = source;
        try {
            await image.decode();
        } catch (error) {
            if (image.src === source) {
                throw error;
            }  // else a later start has shown its own picture meanwhile
        }
    }

    // The pictures of the other levels, for the module of this start only: a start
    // that failed, and was followed by one with the served file, draws no more.
    function showOtherPictures() {
        const drawing = quiz;
        const next = (level) => setTimeout(async () => {
            if (quiz !== drawing) {
                return;
            }
            if (level > pictures.length) {
                root.dataset.pictures = 'drawn';
                return;
            }
            const file = (await keptPicture(level)) ?? (await drawPicture(level));
            if (quiz !== drawing) {
                return;
            }
            await showPicture(level, file);
            next(level + 1);
        });
        next(2);
    }

    // Runs the window with the teacher's kept file, where there is one, or the served
    // file; returns what the page has to say about it. A start that fails with the
    // kept file (which every later visit would fail on as well) starts again with
    // the served file, and the kept one is forgotten.
    async function runWithDataFile(files) {
        try {
            await run(files.own, files.served);
            return '';
        } catch (error) {
            const kept = await files.own;
            if (!kept || error instanceof LoadFailure) {
                throw error;
            }
            await forgetFile();
            await run(null, files.served);
            return `Vlastní datový soubor ${kept.name} nešel použít (${error?.message ?? error}), a tak ho `
                + `stránka zapomněla: program běží se souborem ${FROM_FOLDER ? 'dodaným se stránkou' : 'ze serveru'}.`;
        }
    }

    async function start() {
        // New questions and grades are read out by screen readers.
        $('Label1').setAttribute('aria-live', 'polite');
        $('Label2').setAttribute('aria-live', 'polite');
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
            firstKept = keptPicture(1);
            keptFirstShown = firstKept.then((file) => file && showPicture(1, file));  // while the module loads
            keptFirstShown.catch(() => {});
            showNotice(await runWithDataFile(fetchDataFiles()));
        } finally {
            clearTimeout(slow);
        }
        $('data-file-pick').hidden = false;
        performance.mark('interactive');
    }

    start().then(() => {
        if ('serviceWorker' in navigator && !FROM_FOLDER) {
            navigator.serviceWorker.register('sw.js').catch(() => undefined);
        }
    }, (error) => {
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
})();
