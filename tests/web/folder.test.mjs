// The page where it does not get what it is built for: opened from a folder
// (file://), from a server that sends its files with wrong types, and without its
// module, or with one that never comes.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import {
    SITE, accessibleFocus, closeMessage, notice, numberOfQuestion, openMessage, openQuiz, pickOwnFile, pressCell,
    startBrowser, testDataFile, text, waitReady, watchProblems,
} from './harness.mjs';
import { teachersFile } from './teachers-files.mjs';

const ironMessage = async (page) => {
    await pressCell(page, 26, 'right');
    const message = await openMessage(page);
    await closeMessage(page);
    return message;
};

describe('the page opened from a folder', () => {
    let session;
    let page;
    let folder;
    before(async () => {
        session = await startBrowser();
        page = await session.browser.newPage();
        session.problems = [];
        watchProblems(page, session.problems);
        await page.setViewport({ width: 1200, height: 900 });
        await page.goto(pathToFileURL(join(SITE, 'index.html')).href);
        await waitReady(page);
        folder = mkdtempSync(join(tmpdir(), 'peri-web-folder-'));
    });
    after(async () => {
        // The browser refuses what the page's head asks for ahead (the module, its
        // WebAssembly, the data file) and the app manifest; nothing else fails.
        const refused = /quiz\.mjs|quiz\.wasm|periodicka-tabulka\.INI|manifest\.webmanifest|^error: Failed to load resource: net::ERR_FAILED$/;
        assert.deepEqual(session.problems.filter((problem) => !refused.test(problem)), []);
        await session.close();
        rmSync(folder, { recursive: true, force: true });
    });

    it('runs the quiz from its classic script on the data file shipped with it', async () => {
        assert.equal(await page.$eval('html', (e) => e.dataset.quiz), 'script');
        const question = await text(page, '#Label1');
        assert.match(question, /^Označte prvek \p{Ll}[\p{L} ]*$/u);
        assert.doesNotMatch(question, /\?\?|\uFFFD/);
        assert.match(await text(page, '#data-file-state'), /^Data: soubor dodaný se stránkou \(stránka otevřená ze složky/);
        assert.equal((await ironMessage(page)).title, 'Fe - železo');
        await page.keyboard.press('KeyD');
        assert.equal(await text(page, '#Label2'), 'Nápověda: Hliník je v Humpolci!');
    });

    it('takes the teacher\'s own file and keeps it', async () => {
        await pickOwnFile(page, folder, 'slozka.INI', teachersFile('prvek ze složky', 'Sl'));
        await page.keyboard.press('KeyD');
        assert.equal(await text(page, '#Label1'), 'Označte prvek prvek ze složky');
        await page.reload();
        await waitReady(page);
        assert.equal(await text(page, '#data-file-state'), 'Data: vlastní soubor slozka.INI');
        assert.equal(await text(page, '#Label1'), 'Označte prvek prvek ze složky');

        await page.click('#data-file-remove');
        await page.waitForFunction(() => document.getElementById('data-file-remove').hidden);
        await page.keyboard.press('KeyD');
        assert.doesNotMatch(await text(page, '#Label1'), /ze složky|\?\?/);
    });

    it('starts in the keyboard mode where its link leads', async () => {
        await page.goto(await page.$eval('#keyboard-mode-link', (link) => link.href));
        await waitReady(page);
        assert.equal(await page.title(), await text(page, '#keyboard-mode-caption'));
        await page.keyboard.press('ArrowRight');
        const focus = await accessibleFocus(page);
        assert.deepEqual([focus.role, focus.active?.name], ['listbox', 'He, číslo 2, 1. perioda, 18. skupina']);
    });
});

describe('a server that sends wrong types', () => {
    const GENERIC = 'application/octet-stream';
    for (const [what, types, quiz] of [
        ['.mjs as a generic type', { '.mjs': GENERIC }, 'script'],
        ['.wasm as a generic type', { '.wasm': GENERIC }, 'module'],
        ['every script and the WebAssembly as text', { '.mjs': 'text/plain', '.js': 'text/plain', '.wasm': 'text/plain' }, 'script'],
    ]) {
        it(`works with ${what}`, async () => {
            const session = await openQuiz({ dataFile: testDataFile(), types });
            try {
                const { page } = session;
                assert.equal(await page.$eval('html', (e) => e.dataset.quiz), quiz);
                const n = numberOfQuestion(await text(page, '#Label1'));
                await pressCell(page, n);
                assert.equal(await text(page, '#Label2'), 'Hodnocení: výborně');
                assert.equal((await ironMessage(page)).title, 'Ž26 - prvek č. 26');
                // The browser says in its console what the server did wrong; the
                // page says nothing, since it works.
                assert.equal(await notice(page), '');
            } finally {
                await session.close();
            }
        });
    }

    it('works offline too, once a page has used the classic script', async () => {
        const session = await openQuiz({ dataFile: testDataFile(), types: { '.mjs': GENERIC } });
        try {
            const { page } = session;
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
            await page.reload();  // the classic script, through the service worker
            await waitReady(page);
            await session.server.close();
            await page.reload();
            await waitReady(page);
            assert.equal(await page.$eval('html', (e) => e.dataset.quiz), 'script');
            numberOfQuestion(await text(page, '#Label1'));
        } finally {
            await session.close();
        }
    });
});

describe('a module that cannot load', () => {
    // The page, not awaited to start, on a server with some of its files taken away
    // or never sent.
    async function open(served) {
        const session = await startBrowser({ dataFile: testDataFile(), ...served });
        session.page = await session.browser.newPage();
        await session.page.goto(session.server.url);
        return session;
    }

    it('says so in Czech within seconds', async () => {
        const session = await open({ files: { '/quiz.mjs': null, '/quiz.js': null } });
        try {
            const { page } = session;
            await page.waitForSelector('html[data-state="failed"]', { timeout: 5000 });
            const shown = await page.$$eval('#ended p', (all) => all.map((p) => (p.checkVisibility() ? p.textContent : '')));
            assert.equal(shown[0], 'Program se nepodařilo načíst.');
            assert.equal(shown[1], 'Zkontrolujte připojení a spusťte ho znovu. Správce webu: na serveru musí být celá '
                + 'složka stránky (quiz.mjs se posílá jako text/javascript, quiz.wasm jako application/wasm).');
            assert.match(shown[2], /^Podrobnosti: .*quiz\.mjs.* – quiz\.js se nenačetl$/);
        } finally {
            await session.close();
        }
    });

    it('without the page\'s script: says which file is missing', async () => {
        const session = await open({ files: { '/app.js': null } });
        try {
            await session.page.waitForFunction(() => /app\.js/.test(document.getElementById('data-file-state').textContent),
                { timeout: 5000 });
            assert.equal(await text(session.page, '#data-file-state'),
                'Stránka není celá: chybí jí soubor app.js. Nahrajte (nebo rozbalte) celou její složku.');
        } finally {
            await session.close();
        }
    });

    it('that never comes: says it is still loading', async () => {
        const session = await open({ stalled: ['/quiz.mjs'] });
        try {
            const { page } = session;
            await page.waitForFunction(() => document.getElementById('notice').checkVisibility(), { timeout: 12000 });
            assert.equal(await notice(page),
                'Program se stále načítá. Při pomalém připojení vyčkejte, jinak stránku načtěte znovu.');
            assert.equal(await page.$eval('html', (e) => e.dataset.state ?? ''), '');
        } finally {
            await session.close();
        }
    });
});
