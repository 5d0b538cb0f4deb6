// The data file that comes with the page: the one on the server beside it, or,
// for a page opened from a folder, the copy built into data-file.js. The module
// reads any encoding that the desktop programs read (Windows-1250, UTF-8 with or
// without a byte-order mark, UTF-16 with one), so the page hands it the bytes as
// they are.
import { FROM_FOLDER } from './elements.js';
import { currentQuiz } from './calls.js';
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

// At start-up the page takes the file that it preloaded; later it asks the server
// again, for the file may have been edited meanwhile.
export async function servedFile(again = true) {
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
