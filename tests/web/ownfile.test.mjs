// The teacher's own data file, picked with the page's own-file picker: every
// encoding that the desktop programs read, files of several megabytes, a file too
// large for the page, and a kept file on which the start fails.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import {
    SITE, assertNoProblems, closeMessage, keptFile, notice, numberOfQuestion, openMessage, openQuiz,
    pickOwnFile, pressCell, testDataFile, text, waitReady, windows1250,
} from './harness.mjs';

const MB = 1024 * 1024;

// The data file we ship (Windows-1250), and the same text in the other encodings
// that a teacher's editor saves.
const SHIPPED = readFileSync(join(SITE, 'periodicka-tabulka.INI'));
const SHIPPED_TEXT = new TextDecoder('windows-1250').decode(SHIPPED);
const ENCODINGS = [
    ['Windows-1250', 'ansi.INI', SHIPPED],
    ['UTF-8 without BOM', 'utf8.INI', Buffer.from(SHIPPED_TEXT, 'utf8')],
    ['UTF-8 with BOM', 'utf8-bom.INI', Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(SHIPPED_TEXT, 'utf8')])],
    ['UTF-16 LE with BOM', 'unicode.INI', Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(SHIPPED_TEXT, 'utf16le')])],
];

// The shipped file made `size` bytes long by comment lines after its end.
function largeFile(size) {
    const filler = windows1250('; Výplň: řádek poznámky, který program přeskočí.\r\n');
    return Buffer.concat([SHIPPED, Buffer.alloc(size - SHIPPED.length, filler)]);
}

// What a right press on iron at level 1 shows.
async function ironMessage(page) {
    await pressCell(page, 26, 'right');
    const message = await openMessage(page);
    await closeMessage(page);
    return message;
}

const reload = async (page) => {
    await page.reload();
    await waitReady(page);
};

describe('the own-file picker', () => {
    let session;
    let page;
    let folder;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile() });
        page = session.page;
        folder = mkdtempSync(join(tmpdir(), 'peri-web-own-'));
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
        rmSync(folder, { recursive: true, force: true });
    });

    it('reads the same file in every encoding alike', async () => {
        const shown = [];
        for (const [encoding, name, bytes] of ENCODINGS) {
            await pickOwnFile(page, folder, name, bytes);
            assert.equal(await text(page, '#data-file-state'), `Data: vlastní soubor ${name}`, encoding);
            const message = await ironMessage(page);
            assert.equal(message.title, 'Fe - železo', encoding);
            assert.match(message.body, /^Značka: Fe \(latinsky ferrum\)\nProtonové číslo: 26\n/, encoding);
            assert.match(await text(page, '#Label1'), /^Označte prvek \p{Ll}[\p{L} ]*$/u, encoding);
            shown.push(message);
        }
        for (const [i, [encoding]] of ENCODINGS.entries()) {
            assert.deepEqual(shown[i], shown[0], `${encoding} as Windows-1250`);
        }
    });

    for (const size of [5 * MB, 16 * MB]) {
        it(`takes a file of ${size / MB} MB and keeps it`, async () => {
            const name = `velky-${size / MB}MB.INI`;
            await pickOwnFile(page, folder, name, largeFile(size));
            assert.equal(await notice(page), '');
            assert.deepEqual(await keptFile(page), { name, size });
            assert.equal((await ironMessage(page)).title, 'Fe - železo');
            await page.keyboard.press('KeyD');
            assert.match(await text(page, '#Label1'), /^Označte prvek \p{Ll}[\p{L} ]*$/u);

            // Every later visit starts with it.
            await reload(page);
            assert.equal(await text(page, '#data-file-state'), `Data: vlastní soubor ${name}`);
            assert.match(await text(page, '#Label1'), /^Označte prvek \p{Ll}[\p{L} ]*$/u);
            assert.equal((await ironMessage(page)).title, 'Fe - železo');
        });
    }

    it('gives way to the served file with a question asked', async () => {
        await page.click('#data-file-remove');
        await page.waitForFunction(() => document.getElementById('data-file-remove').hidden);
        assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
        await page.keyboard.press('KeyD');
        numberOfQuestion(await text(page, '#Label1'));
        assert.equal(await keptFile(page), null);
    });

    it('refuses a file too large for it, before keeping it', async () => {
        await pickOwnFile(page, folder, 'obri.INI', Buffer.alloc(33 * MB, 0x20));
        assert.equal(await notice(page),
            'Soubor obri.INI stránka nevzala: má 33 MB a stránka bere datové soubory nejvýše do 32 MB. '
            + 'Data se nezměnila.');
        assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
        assert.equal(await keptFile(page), null);
        await page.keyboard.press('KeyD');
        numberOfQuestion(await text(page, '#Label1'));
    });
});

describe('a kept file on which the start fails', () => {
    it('gives way to the served file, and the page says so', async () => {
        const session = await openQuiz({ dataFile: testDataFile() });
        try {
            const { page } = session;
            // A file that an older page kept without asking its size.
            await page.evaluate((size) => new Promise((resolve, reject) => {
                const request = indexedDB.open('periodicka-tabulka', 1);
                request.onsuccess = () => {
                    const transaction = request.result.transaction('files', 'readwrite');
                    transaction.objectStore('files').put({ name: 'stary.INI', bytes: new Uint8Array(size) }, 'data-file');
                    transaction.oncomplete = () => resolve();
                    transaction.onerror = () => reject(transaction.error);
                };
            }), 40 * MB);
            await reload(page);
            assert.equal(await notice(page),
                'Vlastní datový soubor stary.INI nešel použít (má 40 MB a stránka bere datové soubory nejvýše do '
                + '32 MB), a tak ho stránka zapomněla: program běží se souborem ze serveru.');
            assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
            numberOfQuestion(await text(page, '#Label1'));
            await pressCell(page, numberOfQuestion(await text(page, '#Label1')));
            assert.equal(await text(page, '#Label2'), 'Hodnocení: výborně');
            assert.equal(await keptFile(page), null);

            await reload(page);
            assert.equal(await notice(page), '');
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });

    it('for want of memory gives way to the served file as well', async () => {
        const session = await openQuiz({ dataFile: testDataFile() });
        const folder = mkdtempSync(join(tmpdir(), 'peri-web-own-'));
        try {
            const { page } = session;
            await pickOwnFile(page, folder, 'velky.INI', largeFile(16 * MB));
            // A device that gives the page no more memory than the module starts with;
            // and a count of the boxes that open, which follow each other at once.
            await page.evaluateOnNewDocument(() => {
                WebAssembly.Memory.prototype.grow = () => {
                    throw new RangeError('WebAssembly.Memory.grow(): Maximum memory size exceeded');
                };
                window.boxesOpened = 0;
                const { showModal } = HTMLDialogElement.prototype;
                HTMLDialogElement.prototype.showModal = function open() {
                    window.boxesOpened += 1;
                    showModal.call(this);
                };
            });
            await page.reload();
            // The error boxes of the start, each closed by the pupil, until the page
            // has started again.
            const boxes = [];
            for (;;) {
                await page.waitForFunction((seen) => (window.boxesOpened > seen && document.getElementById('message').open)
                    || document.getElementById('notice').checkVisibility(), { timeout: 10000 }, boxes.length);
                if (!await page.$eval('#message', (e) => e.open)) {
                    break;
                }
                boxes.push(await openMessage(page));
                await page.click('#message-ok');
            }
            assert.ok(boxes.length > 0);
            for (const box of boxes) {
                assert.deepEqual(box, { title: 'Periodická tabulka', body: 'Nedostatek paměti.' });
            }
            await waitReady(page);
            assert.equal(await notice(page),
                'Vlastní datový soubor velky.INI nešel použít (Nedostatek paměti.), a tak ho stránka zapomněla: '
                + 'program běží se souborem ze serveru.');
            assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
            numberOfQuestion(await text(page, '#Label1'));
            assert.equal(await keptFile(page), null);
            assertNoProblems(session);
        } finally {
            await session.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });
});

describe('a module that stops while the window runs', () => {
    it('ends the program in the page with the reason, and it starts again', async () => {
        const session = await openQuiz({ dataFile: testDataFile() });
        try {
            const { page } = session;
            await page.evaluateOnNewDocument(() => {
                document.addEventListener('quizloaded', ({ detail }) => { window.testQuiz = detail; });
            });
            await reload(page);
            // As Emscripten's abort() tells the page, before the call that stopped throws.
            await page.evaluate(() => window.testQuiz.onAbort('OOM'));
            await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
            assert.equal(await text(page, '#ended p'), 'Program se zastavil.');
            assert.equal(await text(page, '#ended-details'), 'Podrobnosti: OOM');
            await Promise.all([page.waitForNavigation(), page.click('#restart')]);
            await waitReady(page);
            numberOfQuestion(await text(page, '#Label1'));
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });
});
