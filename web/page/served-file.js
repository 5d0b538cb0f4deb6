// The data file that comes with the page: the one on the server beside it, or,
// for a page opened from a folder, the copy built into data-file.js. The module
// reads any encoding that the desktop programs read (Windows-1250, UTF-8 with or
// without a byte-order mark, UTF-16 with one), so the page hands it the bytes as
// they are.
//
// The server is asked at every start, with revalidation, so that a teacher's edit
// reaches every pupil however the server lets browsers cache. What it answers is
// used only where it is a data file by the checker's rules (page/data-file-check.js):
// an error, a web page in its place (a school's login portal) or a file that is no
// data file never reaches the quiz, and the service worker's copy (page/sw.js.in)
// answers instead; a good answer is handed to the service worker to keep.
import { FROM_FOLDER } from './elements.js';
import { currentQuiz, noCallWaiting } from './calls.js';
import { isNoDataFile } from './data-file-check.js';
import { loadScript } from './load-module.js';

// The data file on the server, beside the page; the module reads it under the
// same name (checked at start-up).
export const DATA_FILE_NAME = 'periodicka-tabulka.INI';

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

let copyName = null;  // the service worker's copy, named in its answers

// An answer as the page judges it: where it came from ('server', 'copy', or null
// where the network failed and nothing answered), its status and type, its bytes.
async function read(response) {
    if (!response) {
        return { source: null };
    }
    copyName = response.headers.get('X-Copy') ?? copyName;
    return {
        source: response.headers.get('X-Data-Source') ?? 'server',
        status: response.status,
        page: /html/i.test(response.headers.get('Content-Type') ?? ''),
        bytes: response.ok ? new Uint8Array(await response.arrayBuffer()) : null,
    };
}

async function ask(init = {}) {
    try {
        return await read(await fetch(DATA_FILE_NAME, { cache: 'no-cache', ...init }));
    } catch {
        return { source: null };
    }
}

// The server's answer, asked for now.
export function askServer() {
    return FROM_FOLDER ? shippedFile().then((bytes) => ({ source: 'folder', status: 200, bytes })) : ask();
}

// What an answer is in place of the data file, or '' where it is the data file.
async function wrongAnswer(answer) {
    if (answer.status !== 200) {
        return `chybu ${answer.status}`;
    }
    if (answer.page) {
        return 'webovou stránku';
    }
    await noCallWaiting();
    return isNoDataFile(answer.bytes) ? 'soubor, který není datový soubor prvků' : '';
}

function keepCopy(bytes) {
    if (copyName && navigator.serviceWorker?.controller) {
        fetch(DATA_FILE_NAME, { method: 'PUT', body: bytes, headers: { 'X-Copy': copyName } })
            .then((response) => response.arrayBuffer()).catch(() => undefined);
    }
}

// The served file to use, from the server's `answer`, with what the page says of
// it: { bytes (null for none), state }. The module must be loaded.
export async function servedFile(answer) {
    const got = await answer;
    if (got.source === 'folder') {
        return {
            bytes: got.bytes,
            state: got.bytes ? 'Data: soubor dodaný se stránkou (stránka otevřená ze složky nečte změny v souboru '
                + `${DATA_FILE_NAME}; upravený soubor vyberte tlačítkem „Vlastní datový soubor…“)`
                : 'Data: žádný datový soubor',
        };
    }
    const offline = got.source !== 'server';
    const instead = offline ? '' : await wrongAnswer(got);
    if (!offline && !instead) {
        keepCopy(got.bytes);
        return { bytes: got.bytes, state: 'Data: soubor ze serveru' };
    }
    // Only a service worker keeps a copy; a server would answer as it just did.
    const copy = offline || !navigator.serviceWorker?.controller ? got : await ask({ headers: { 'X-Kept-Copy': '1' } });
    const why = offline ? 'stránka běží bez připojení' : `server teď místo něj poslal ${instead}`;
    if (copy.source === 'copy' && copy.bytes && !await wrongAnswer(copy)) {
        return { bytes: copy.bytes, state: `Data: soubor ze serveru uložený v prohlížeči (${why})` };
    }
    return { bytes: null, state: `Data: žádný datový soubor (${why})` };
}

// Where the module reads the data file, in its own file system.
export const dataFilePath = () => currentQuiz().ccall('peri_data_file_path', 'string', [], []);

// The quiz reads the file afresh at every question and press, so a new file
// counts from the next one on. Without any file every read gives its default.
export function putDataFile(bytes) {
    const { FS } = currentQuiz();
    const path = dataFilePath();
    if (bytes) {
        FS.writeFile(path, bytes);
    } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
    }
}
