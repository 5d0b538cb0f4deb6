// The teacher's own data file: picked or dropped on the page, checked by the
// checker's rules, kept in the browser and used at every later start, until the
// teacher goes back to the served file. What the page says about the data file in
// use is said here too.
import { $, FROM_FOLDER, root } from './elements.js';
import { enter, noCallWaiting, windowRuns } from './calls.js';
import { checkDataFile } from './data-file-check.js';
import { showFindings } from './findings.js';
import { showNotice } from './notices.js';
import { missWaits } from './practice-mode.js';
import { DATA_FILE_NAME, askServer, dataFilePath, putDataFile, servedFile } from './served-file.js';

// The largest own file the page takes, in bytes. The module reads the file whole
// at every question, as the desktop programs do; the file we ship has 135 kB.
const OWN_FILE_LIMIT = 32 * 1024 * 1024;
let ownFileKept = false;  // the teacher's file is in use, not the served one

const STORE = { database: 'periodicka-tabulka', objects: 'files', key: 'data-file' };
// The name of the kept file, also beside the store: where the store has lost the
// file (the browser cleared or damaged it), the page knows what it forgot.
const KEPT_NAME = 'periodicka-tabulka-vlastni-soubor';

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

function keptName(name) {
    try {
        if (name === undefined) {
            return localStorage.getItem(KEPT_NAME);
        }
        if (name === null) {
            localStorage.removeItem(KEPT_NAME);
        } else {
            localStorage.setItem(KEPT_NAME, name);
        }
    } catch {
        // no local storage: the page cannot tell what it forgot
    }
    return null;
}

const storedFile = () => inStore('readonly', (objects) => objects.get(STORE.key)).catch(() => undefined);
async function keepFile(file) {
    await inStore('readwrite', (objects) => objects.put(file, STORE.key));
    keptName(file.name);
}
export async function forgetFile() {
    keptName(null);
    await inStore('readwrite', (objects) => objects.delete(STORE.key)).catch(() => undefined);
}

const megabytes = (bytes) => (bytes / (1024 * 1024)).toLocaleString('cs', { maximumFractionDigits: 1 });

// Why the page does not take a file, or null when it does.
function refusal(size) {
    return size > OWN_FILE_LIMIT
        ? `má ${megabytes(size)} MB a stránka bere datové soubory nejvýše do ${megabytes(OWN_FILE_LIMIT)} MB`
        : null;
}

function showDataFileState(text, own) {
    ownFileKept = own;
    $('data-file-state').textContent = text;
    $('data-file-remove').hidden = !own;
}

// A new file under the question asked: the question asks again, in the new file's
// words; after a miss in the practice mode the next question comes from it anyway.
function askAgain() {
    if (!missWaits()) {
        enter('peri_ask_again');
    }
}

async function takeOwnFile(name, bytes) {
    putDataFile(bytes);
    askAgain();
    showNotice('');
    try {
        await keepFile({ name, bytes });
        showDataFileState(`Data: vlastní soubor ${name}`, true);
    } catch {
        showDataFileState(`Data: vlastní soubor ${name} (jen do zavření stránky)`, true);
    }
}

async function useOwnFile(file) {
    if (!windowRuns()) {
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
    } catch (error) {
        showNotice(`Soubor ${file.name} se nepodařilo přečíst (${error?.message ?? error}). Data se nezměnila.`);
        return;
    }
    await noCallWaiting();
    if (!windowRuns()) {
        return;
    }
    const check = checkDataFile(bytes);
    showNotice('');  // what the page said of an earlier file
    if (check.verdict === 'none') {
        showNotice(`Soubor ${file.name} stránka nevzala. ${check.reason}. Data se nezměnila.`);
    } else if (check.verdict === 'unchecked') {
        showNotice(`Soubor ${file.name} se nepodařilo zkontrolovat (${check.reason}). Data se nezměnila.`);
    } else if (check.verdict === 'findings') {
        if (await showFindings(file.name, check) && windowRuns()) {
            await noCallWaiting();
            await takeOwnFile(file.name, bytes);
        }
    } else {
        await takeOwnFile(file.name, bytes);
    }
}

// Back to the served file. Where the program has stopped, it starts again, and so
// with the served file.
async function useServedFile() {
    await forgetFile();
    showNotice('');
    if (!windowRuns()) {
        window.location.reload();
        return;
    }
    const { bytes, state } = await servedFile(askServer());
    putDataFile(bytes);
    askAgain();
    showDataFileState(state, false);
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
// teacher's file, that one stays; where the server answers no data file now, the
// file in use stays.
document.addEventListener('visibilitychange', async () => {
    if (document.visibilityState === 'visible' && windowRuns() && !ownFileKept && !FROM_FOLDER) {
        const answer = await askServer();
        if (answer.source !== 'server' || !windowRuns() || ownFileKept) {
            return;
        }
        const { bytes, state } = await servedFile(answer);
        if (bytes && state === 'Data: soubor ze serveru' && windowRuns() && !ownFileKept) {
            putDataFile(bytes);
            showDataFileState(state, false);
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
    if (file) {
        await useOwnFile(file);
    }
});

// At start-up: the teacher's file kept in the browser and the server's answer are
// fetched while the module loads.
export function fetchDataFiles() {
    return { own: storedFile(), served: askServer() };
}

// Puts the kept file in place, or with `own` null the served one; returns whether
// the kept one, and what the page has to say of a kept file that it lost. A kept
// file that the page cannot take (one kept by an older page, which had no limit,
// or spoilt in the store) fails.
export async function placeDataFile(own, served) {
    const path = dataFilePath();
    if (!path.endsWith(`/${DATA_FILE_NAME}`)) {
        throw new Error(`the quiz reads ${path}`);
    }
    const kept = await own;
    if (kept) {
        if (!(kept.bytes instanceof Uint8Array) || typeof kept.name !== 'string') {
            throw new Error('úložiště prohlížeče ho poškodilo');
        }
        const refused = refusal(kept.bytes.length);
        if (refused) {
            throw new Error(refused);
        }
        putDataFile(kept.bytes);
        showDataFileState(`Data: vlastní soubor ${kept.name}`, true);
        return { own: true, said: '' };
    }
    const lost = keptName();
    const { bytes, state } = await servedFile(served);
    putDataFile(bytes);
    showDataFileState(state, false);
    if (lost === null) {
        return { own: false, said: '' };
    }
    keptName(null);
    return {
        own: false,
        said: `Stránka zapomněla vlastní datový soubor ${lost}: úložiště prohlížeče ho ztratilo. Program běží se `
            + `souborem ${FROM_FOLDER ? 'dodaným se stránkou' : 'ze serveru'}; vyberte ho znovu tlačítkem `
            + '„Vlastní datový soubor…“.',
    };
}
