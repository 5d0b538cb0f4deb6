// The teacher's own data file, picked with the page's own-file picker: every
// encoding that the desktop programs read, files of several megabytes, a file too
// large for the page, a kept file on which the start fails, and the checker's
// verdict before a file is kept: garbage refused, faults listed, a file lost from
// the browser's storage.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import {
    SITE, assertNoProblems, closeMessage, keptFile, notice, numberOfQuestion, openMessage, openQuiz,
    pickOwnFile, pressCell, testDataFile, text, waitReady, windows1250,
} from './harness.mjs';
import { answerFindings, findingsShown, pickFaultyFile, teachersFile } from './teachers-files.mjs';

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

describe('an own file checked before it is kept', () => {
    let session;
    let page;
    let folder;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile() });
        page = session.page;
        folder = mkdtempSync(join(tmpdir(), 'peri-web-check-'));
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
        rmSync(folder, { recursive: true, force: true });
    });

    // Files that are no data file, with what the checker says of each.
    const binary = Buffer.from(Array.from({ length: 1024 }, (_, i) => (i * 131 + 7) % 256));
    const GARBAGE = [
        ['a binary file', 'obrazek.INI', binary, 'Soubor není datový soubor prvků: není to text, ale nejspíš program'],
        ['an empty file', 'prazdny.INI', Buffer.alloc(0), 'Soubor není datový soubor prvků: soubor je prázdný'],
        ['UTF-16 without its byte-order mark', 'utf16.INI', Buffer.from(SHIPPED_TEXT, 'utf16le'),
            'Soubor: soubor je uložený v UTF-16 bez úvodní značky (BOM)'],
        ['a login portal saved as the file', 'portal.INI', Buffer.from('<!doctype html>\n<title>Přihlášení</title>\n<form>Jméno</form>\n'),
            'Soubor není datový soubor prvků: není v něm žádná sekce [...]'],
    ];
    for (const [what, name, bytes, reason] of GARBAGE) {
        it(`refuses ${what} with the checker's reason`, async () => {
            await pickOwnFile(page, folder, name, bytes);
            const said = await notice(page);
            assert.ok(said.startsWith(`Soubor ${name} stránka nevzala. ${reason}`), said);
            assert.ok(said.endsWith('. Data se nezměnila.'), said);
            assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
            assert.equal(await keptFile(page), null);
            await page.keyboard.press('KeyD');
            numberOfQuestion(await text(page, '#Label1'));
        });
    }

    it('lists the line of a file that mixes encodings', async () => {
        const mixed = Buffer.concat([SHIPPED, Buffer.from('[26]\r\nN=železo v UTF-8\r\n', 'utf8')]);
        await pickFaultyFile(page, folder, 'smiseny.INI', mixed);
        const shown = await findingsShown(page);
        // Iron's section comes twice, which is the other finding.
        assert.equal(shown.title, 'Soubor smiseny.INI: Nalezeny 2 problémy.');
        assert.ok(shown.items.some((item) => /^\[26\] N \(řádek \d+\): řádek je v UTF-8, ostatní řádky souboru ve Windows-1250/
            .test(item)), shown.items.join('\n'));
        await answerFindings(page, 'keep');
        assert.equal(await keptFile(page), null);
    });

    // The test data with iron's name lost and a line that is no key.
    const faulty = () => Buffer.from(testDataFile().toString('latin1')
        .replace('N=prvek č. 26\r\n'.replace('č', '\xE8'), '')
        .replace('[27]\r\n', '[27]\r\npokračování řádku bez rovnítka\r\n'.replace(/[čř]/g, (c) => (c === 'č' ? '\xE8' : '\xF8'))), 'latin1');

    it('lists the faults of a faulty file, and keeps the data where the teacher says so', async () => {
        const question = await text(page, '#Label1');
        await pickFaultyFile(page, folder, 'vadny.INI', faulty());
        const shown = await findingsShown(page);
        // The test data gives element 110 no group.
        assert.equal(shown.title, 'Soubor vadny.INI: Nalezeny 3 problémy.');
        assert.equal(shown.items.length, 3);
        assert.match(shown.items[0], /^\[27\] \(řádek 210\): řádek není ani „klíč=hodnota“, ani „\[sekce\]“/);
        assert.equal(shown.items[1], '[26] N (řádek 202): chybí název prvku (N): otázka i titulek zprávy ukážou místo něj „??“');
        assert.match(shown.items[2], /^\[110\] S \(řádek 874\): chybí skupina prvku \(S\)/);
        await answerFindings(page, 'keep');
        assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
        assert.equal(await text(page, '#Label1'), question);
        assert.equal(await keptFile(page), null);
    });

    it('uses a faulty file where the teacher chooses it, and asks the question anew from it', async () => {
        await pickFaultyFile(page, folder, 'vadny.INI', faulty());
        await answerFindings(page, 'use');
        await page.waitForFunction(() => document.getElementById('data-file-state').textContent === 'Data: vlastní soubor vadny.INI');
        assert.deepEqual(await keptFile(page), { name: 'vadny.INI', size: faulty().length });
        // A file in which every element has another name: the question asked is named from it at once.
        await pickOwnFile(page, folder, 'jiny.INI', teachersFile('jiný prvek', 'Ji'));
        assert.equal(await text(page, '#Label1'), 'Označte prvek jiný prvek');
        await page.click('#data-file-remove');
        await page.waitForFunction(() => document.getElementById('data-file-remove').hidden);
        numberOfQuestion(await text(page, '#Label1'));
    });

    it('says that it forgot the teacher\'s file after the browser lost it', async () => {
        await pickOwnFile(page, folder, 'ztraceny.INI', teachersFile('ztracený prvek', 'Zt'));
        await page.evaluate(() => new Promise((resolve) => {
            const request = indexedDB.deleteDatabase('periodicka-tabulka');
            request.onsuccess = resolve;
            request.onerror = resolve;
        }));
        await reload(page);
        assert.equal(await notice(page), 'Stránka zapomněla vlastní datový soubor ztraceny.INI: úložiště prohlížeče ho '
            + 'ztratilo. Program běží se souborem ze serveru; vyberte ho znovu tlačítkem „Vlastní datový soubor…“.');
        assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
        numberOfQuestion(await text(page, '#Label1'));
        await reload(page);
        assert.equal(await notice(page), '');
    });

    it('says that it forgot the teacher\'s file after the browser spoilt it', async () => {
        await pickOwnFile(page, folder, 'poskozeny.INI', teachersFile('poškozený prvek', 'Po'));
        await page.evaluate(() => new Promise((resolve, reject) => {
            const request = indexedDB.open('periodicka-tabulka', 1);
            request.onsuccess = () => {
                const transaction = request.result.transaction('files', 'readwrite');
                transaction.objectStore('files').put({ name: 'poskozeny.INI', bytes: 'spoilt' }, 'data-file');
                transaction.oncomplete = () => resolve();
                transaction.onerror = () => reject(transaction.error);
            };
        }));
        await reload(page);
        assert.equal(await notice(page), 'Vlastní datový soubor poskozeny.INI nešel použít (úložiště prohlížeče ho '
            + 'poškodilo), a tak ho stránka zapomněla: program běží se souborem ze serveru.');
        numberOfQuestion(await text(page, '#Label1'));
        assert.equal(await keptFile(page), null);
    });
});
