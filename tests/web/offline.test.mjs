// What the browser keeps: the whole program, so that it starts again without the
// server, and a teacher's own data file, until it is removed.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import {
    DATA_FILE, assertNoProblems, closeMessage, numberOfQuestion, openMessage, openQuiz, pressCell, testDataFile, text,
    waitReady,
} from './harness.mjs';
import { teachersFile as teachersFileOf } from './teachers-files.mjs';

// A teacher's file: every element named alike.
const teachersFile = () => teachersFileOf('vlastní žluťoučký prvek', 'Vl', (n) => `Řádek učitele ${n}`);

const PICTURES = process.env.PERI_WEB_PICTURES;
const OWN_QUESTION = 'Označte prvek vlastní žluťoučký prvek';

async function reload(page) {
    await page.reload();
    await waitReady(page);
}

describe('the teacher\'s own data file', () => {
    let session;
    let page;
    let folder;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile() });
        page = session.page;
        folder = mkdtempSync(join(tmpdir(), 'peri-web-file-'));
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
        rmSync(folder, { recursive: true, force: true });
    });

    it('is read from the next question on when picked, and kept across visits', async () => {
        const file = join(folder, 'ucitel.INI');
        writeFileSync(file, teachersFile());
        const input = await page.$('#data-file-input');
        await input.uploadFile(file);
        await page.waitForFunction(() => /ucitel\.INI/.test(document.getElementById('data-file-state').textContent));
        assert.equal(await text(page, '#Label1'), OWN_QUESTION);  // the question asked anew
        await page.keyboard.press('d');
        assert.equal(await text(page, '#Label1'), OWN_QUESTION);

        await reload(page);
        assert.equal(await text(page, '#Label1'), OWN_QUESTION);
        await pressCell(page, 47, 'right');
        assert.deepEqual(await openMessage(page), { title: 'Vl - vlastní žluťoučký prvek', body: 'Řádek učitele 47' });
        await closeMessage(page);
    });

    it('gives way to the served file when removed', async () => {
        await page.click('#data-file-remove');
        await page.waitForFunction(() => document.getElementById('data-file-remove').hidden);
        await page.keyboard.press('d');
        numberOfQuestion(await text(page, '#Label1'));
        await reload(page);
        numberOfQuestion(await text(page, '#Label1'));
        assert.equal(await text(page, '#data-file-state'), 'Data: soubor ze serveru');
    });

    it('is not needed for an edited served file, read when the pupil comes back', async () => {
        session.overrides.set(DATA_FILE, teachersFile());
        await page.keyboard.press('d');
        numberOfQuestion(await text(page, '#Label1'));  // not yet
        await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
        await page.waitForFunction((want) => {
            document.getElementById('BitBtn2').click();
            return document.getElementById('Label1').textContent === want;
        }, { timeout: 5000 }, OWN_QUESTION);
        session.overrides.set(DATA_FILE, testDataFile());
        await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
        await page.waitForFunction(() => {
            document.getElementById('BitBtn2').click();
            return /prvek č\. \d+$/.test(document.getElementById('Label1').textContent);
        }, { timeout: 5000 });
    });

    it('can be dropped on the page', async () => {
        const bytes = [...teachersFile()];
        await page.evaluate((content) => {
            const transfer = new DataTransfer();
            transfer.items.add(new File([new Uint8Array(content)], 'pretazeny.ini'));
            document.getElementById('stage').dispatchEvent(
                new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }, bytes);
        await page.waitForFunction(() => /pretazeny\.ini/.test(document.getElementById('data-file-state').textContent));
        await page.keyboard.press('d');
        assert.equal(await text(page, '#Label1'), OWN_QUESTION);
        await page.click('#data-file-remove');
        await page.waitForFunction(() => document.getElementById('data-file-remove').hidden);
    });
});

describe('offline', () => {
    it('starts again from what the browser kept when the server is gone', async () => {
        const session = await openQuiz({ dataFile: testDataFile() });
        try {
            const { page } = session;
            // The service worker takes over the page once it has kept every file; the
            // pictures that the page drew go beside them.
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
            const drawn = [1, 2, 3, 4, 5].map((n) => `/drawn/level${n}.bmp`);
            const kept = await (await page.waitForFunction(async (wanted) => {
                const names = await caches.keys();
                const cache = await caches.open(names.find((n) => n.startsWith('periodicka-tabulka-')));
                const files = (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
                return wanted.every((file) => files.includes(file)) && files;
            }, { timeout: 20000, polling: 100 }, drawn)).jsonValue();
            for (const file of ['/', '/app.js', '/quiz.mjs', '/quiz.wasm', '/glyph-next.png', '/periodicka-tabulka.INI', ...drawn]) {
                assert.ok(kept.includes(file), `${file} is kept`);
            }

            // The manifest that lets a school install it like an app.
            const client = await page.createCDPSession();
            const manifest = await client.send('Page.getAppManifest');
            assert.deepEqual(manifest.errors, []);
            const parsed = JSON.parse(manifest.data);
            assert.equal(parsed.name, 'Periodická tabulka');
            assert.deepEqual(parsed.icons.map((icon) => icon.sizes), ['32x32', '192x192', '512x512']);
            const icons = await page.evaluate(async (sources) => Promise.all(sources.map(async (source) => {
                const bitmap = await createImageBitmap(await (await fetch(source)).blob());
                return `${bitmap.width}x${bitmap.height}`;
            })), parsed.icons.map((icon) => icon.src));
            assert.deepEqual(icons, ['32x32', '192x192', '512x512']);

            await session.server.close();
            await reload(page);
            numberOfQuestion(await text(page, '#Label1'));
            const pictures = await page.$$eval('.picture img', (all) => all.map((img) => img.naturalWidth));
            assert.deepEqual(pictures, [563, 563, 563, 563, 563]);
            // The pictures shown again are the kept ones, the generator's files byte for byte.
            if (PICTURES) {
                for (const level of [1, 2, 3, 4, 5]) {
                    const shown = await page.$eval(`.picture[data-level="${level}"] img`, async (image) =>
                        [...new Uint8Array(await (await fetch(image.src)).arrayBuffer())]);
                    assert.ok(Buffer.from(shown).equals(readFileSync(join(PICTURES, `level${level}.bmp`))),
                        `the picture of level ${level}`);
                }
            }
            await page.keyboard.press('d');
            assert.equal(await text(page, '#Label2'), 'Nápověda: Hliník je v Humpolci!');
            const n = numberOfQuestion(await text(page, '#Label1'));
            await pressCell(page, n);
            assert.equal(await text(page, '#Label2'), 'Hodnocení: výborně');

            // The keyboard mode's address too, where its link leads.
            await page.goto(await page.$eval('#keyboard-mode-link', (link) => link.href));
            await waitReady(page);
            assert.equal(await page.title(), await text(page, '#keyboard-mode-caption'));
            assert.equal(await page.evaluate(() => document.activeElement.id), 'Image1');
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });
});
