// The teacher's own data file: picked or dropped on the page, kept in the browser
// and used at every later start, until the teacher goes back to the served file.
// What the page says about the data file in use is said here too.
import { $, FROM_FOLDER, root } from './elements.js';
import { windowRuns } from './calls.js';
import { showNotice } from './notices.js';
import { DATA_FILE_NAME, dataFilePath, putDataFile, servedFile } from './served-file.js';

// The largest own file the page takes, in bytes. The module reads the file whole
// at every question, as the desktop programs do; the file we ship has 135 kB.
const OWN_FILE_LIMIT = 32 * 1024 * 1024;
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
export const forgetFile = () => inStore('readwrite', (objects) => objects.delete(STORE.key)).catch(() => undefined);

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
    if (!windowRuns()) {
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
    if (document.visibilityState === 'visible' && windowRuns() && !ownFileKept && !FROM_FOLDER) {
        const bytes = await servedFile();
        if (bytes && windowRuns() && !ownFileKept) {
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
    if (file) {
        await useOwnFile(file);
    }
});

// At start-up: the teacher's file kept in the browser and the served file are
// fetched while the module loads; the served file is not needed where the
// teacher's is kept.
export function fetchDataFiles() {
    return { own: storedFile(), served: servedFile(false) };
}

// Puts the kept file in place, or with `own` null the served one; true for the
// kept one. A kept file that the page cannot take (one kept by an older page,
// which had no limit) fails.
export async function placeDataFile(own, served) {
    const path = dataFilePath();
    if (!path.endsWith(`/${DATA_FILE_NAME}`)) {
        throw new Error(`the quiz reads ${path}`);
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
