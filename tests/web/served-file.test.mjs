// The data file on the server reaches every pupil: asked for afresh at every start
// even where the server lets browsers cache it, and taken from the browser's copy
// only where the network fails; an error, a web page or no data file in its place
// leaves the quiz on the last good file; the copy mends itself; and a new version
// of the site says so and comes with the reload it offers.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import {
    DATA_FILE, SITE, assertNoProblems, numberOfQuestion, pressCell, startBrowser, testDataFile, text, waitReady,
    watchProblems,
} from './harness.mjs';
import { teachersFile } from './teachers-files.mjs';

const EDITED = 'Označte prvek upravený prvek';
const edited = () => teachersFile('upravený prvek', 'Up');

// The page on a plain server (no Cache-Control), once the service worker holds its copy.
async function openOnPlainServer() {
    const session = await startBrowser({ dataFile: testDataFile() });
    session.server.plain = true;
    session.problems = [];
    session.page = await session.browser.newPage();
    watchProblems(session.page, session.problems);
    await session.page.setViewport({ width: 1200, height: 900 });
    await session.page.goto(session.server.url);
    await waitReady(session.page);
    await session.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    return session;
}

async function reload(page) {
    await page.reload();
    await waitReady(page);
}

// The service worker's copy of `path`: its bytes, or null.
const kept = (page, path) => page.evaluate(async (wanted) => {
    const name = (await caches.keys()).find((n) => n.startsWith('periodicka-tabulka-'));
    const copy = name && await (await caches.open(name)).match(wanted);
    return copy ? [...new Uint8Array(await copy.arrayBuffer())] : null;
}, path);

async function waitUntilKept(page, path, bytes) {
    await page.waitForFunction(async (wanted, expected) => {
        const name = (await caches.keys()).find((n) => n.startsWith('periodicka-tabulka-'));
        const copy = name && await (await caches.open(name)).match(wanted);
        return copy && (await copy.arrayBuffer()).byteLength === expected;
    }, { timeout: 10000, polling: 100 }, path, bytes.length).catch((error) => {
        throw new Error(`${path} is not kept: ${error.message}`);
    });
    assert.ok(Buffer.from(await kept(page, path)).equals(bytes), `${path} as kept`);
}

describe('the data file on a plain server', () => {
    let session;
    let page;
    before(async () => {
        session = await openOnPlainServer();
        page = session.page;
    });
    after(async () => {
        // The browser says that the server answered 503; nothing else failed.
        assert.deepEqual(session.problems.filter((problem) => !/status of 503 \(Service Unavailable\)$/.test(problem)), []);
        await session.close();
    });

    it('reaches a returning page once edited, with and without the service worker', async () => {
        // Then in a tab that the service worker does not serve, as where a browser runs
        // none; a tab in the background draws nothing, so one at a time.
        let unserved = null;
        for (const served of [true, false]) {
            const what = served ? 'through the service worker' : 'without it';
            if (!served) {
                unserved = await session.browser.newPage();
                watchProblems(unserved, session.problems);
                await unserved.setBypassServiceWorker(true);
                await unserved.goto(session.server.url);
                await waitReady(unserved);
            }
            const tab = unserved ?? page;
            session.overrides.set(DATA_FILE, edited());
            await reload(tab);
            assert.equal(await text(tab, '#Label1'), EDITED, what);
            assert.equal(await text(tab, '#data-file-state'), 'Data: soubor ze serveru', what);
            session.overrides.set(DATA_FILE, testDataFile());
            await reload(tab);
            numberOfQuestion(await text(tab, '#Label1'));
        }
        await unserved.close();
        await page.bringToFront();
        // Unchanged, it came back as "not modified".
        assert.ok(session.server.served.some((answer) => answer.path === DATA_FILE && answer.notModified));
        await waitUntilKept(page, DATA_FILE, testDataFile());
    });

    const WRONG_ANSWERS = [
        ['a login portal', { status: 200, type: 'text/html; charset=utf-8',
            body: '<!doctype html><title>Přihlášení</title><form>Jméno: <input></form>' }, 'webovou stránku'],
        ['an error', { status: 503, type: 'text/plain', body: 'Service Unavailable' }, 'chybu 503'],
        ['a file that is no data file', { status: 200, type: 'text/plain', body: Buffer.from([0x89, 0x50, 0x4E, 0x47, 0, 0, 0, 0x0D]) },
            'soubor, který není datový soubor prvků'],
    ];
    it('gives way to the last good file where the server answers no data file', async () => {
        session.overrides.set(DATA_FILE, edited());
        await reload(page);
        assert.equal(await text(page, '#Label1'), EDITED);
        await waitUntilKept(page, DATA_FILE, edited());
        for (const [what, answer, said] of WRONG_ANSWERS) {
            session.overrides.set(DATA_FILE, answer);
            await reload(page);
            assert.equal(await text(page, '#Label1'), EDITED, what);
            assert.match(await text(page, '#data-file-state'),
                new RegExp(`^Data: soubor ze serveru uložený v prohlížeči \\(server teď místo něj poslal ${said}`), what);
            await page.keyboard.press('KeyD');
            assert.equal(await text(page, '#Label1'), EDITED, what);
            assert.ok(Buffer.from(await kept(page, DATA_FILE)).equals(edited()), `${what}: the copy stays`);
        }
        session.overrides.set(DATA_FILE, testDataFile());
        await reload(page);
        numberOfQuestion(await text(page, '#Label1'));
    });

    it('mends junk and gaps in the copy from the server', async () => {
        await page.evaluate(async () => {
            const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('periodicka-tabulka-')));
            await cache.put('app.js', new Response('<!doctype html><title>Přihlášení</title>', { headers: { 'Content-Type': 'text/html' } }));
            await cache.put('periodicka-tabulka.INI', new Response('<!doctype html><title>Přihlášení</title>'));
            await cache.delete('page.css');
            await cache.delete('glyph-next.png');
        });
        await reload(page);
        const n = numberOfQuestion(await text(page, '#Label1'));
        await pressCell(page, n);
        assert.equal(await text(page, '#Label2'), 'Hodnocení: výborně');
        for (const file of ['app.js', 'page.css', 'glyph-next.png']) {
            await waitUntilKept(page, file, readFileSync(join(SITE, file)));
        }
        await waitUntilKept(page, DATA_FILE, testDataFile());
    });
});

describe('offline', () => {
    it('says so in the state line, and runs on the copy', async () => {
        const session = await openOnPlainServer();
        try {
            const { page } = session;
            await waitUntilKept(page, DATA_FILE, testDataFile());
            await session.server.close();
            await reload(page);
            assert.equal(await text(page, '#data-file-state'),
                'Data: soubor ze serveru uložený v prohlížeči (stránka běží bez připojení)');
            numberOfQuestion(await text(page, '#Label1'));
        } finally {
            await session.close();
        }
    });
});

describe('a new version of the site', () => {
    // The next version on the server: another style sheet, and the service worker
    // that lists it.
    function serveNextVersion(session) {
        const css = Buffer.concat([readFileSync(join(SITE, 'page.css')), Buffer.from('\nhtml { --site-version: 2; }\n')]);
        const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');
        const worker = readFileSync(join(SITE, 'sw.js'), 'utf8')
            .replace(/const VERSION = '[^']*'/, "const VERSION = 'next'")
            .replace(`['page.css', '${digest(readFileSync(join(SITE, 'page.css')))}']`, `['page.css', '${digest(css)}']`);
        assert.match(worker, new RegExp(digest(css)));
        session.overrides.set('/page.css', css);
        session.overrides.set('/sw.js', Buffer.from(worker));
    }
    const versionShown = (page) => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--site-version').trim());

    it('says so, and comes with the reload that it offers', async () => {
        const session = await openOnPlainServer();
        try {
            const { page } = session;
            serveNextVersion(session);

            await reload(page);
            const button = await page.waitForSelector('#new-version', { visible: true, timeout: 20000 });
            assert.equal(await text(page, '#new-version'), 'Je k dispozici nová verze – načíst');
            // Still the old version until then.
            assert.equal(await versionShown(page), '');

            await Promise.all([page.waitForNavigation(), button.click()]);
            await waitReady(page);
            assert.equal(await versionShown(page), '2');
            assert.equal(await page.$('#new-version'), null);
            assert.deepEqual(await page.evaluate(() => caches.keys()), ['periodicka-tabulka-next']);
            numberOfQuestion(await text(page, '#Label1'));
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });

    it('takes over at once from a version whose page cannot offer it', async () => {
        const session = await openOnPlainServer();
        try {
            const { page } = session;
            // The copy as an older version kept it, without the mark of one that offers.
            assert.deepEqual(await kept(page, '/offers-new-version'), []);
            await page.evaluate(async () => {
                const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('periodicka-tabulka-')));
                await cache.delete('offers-new-version');
            });
            assert.equal(await kept(page, '/offers-new-version'), null);
            serveNextVersion(session);
            await reload(page);
            await page.waitForFunction(async () => (await caches.keys()).join() === 'periodicka-tabulka-next', { timeout: 20000, polling: 100 });
            await reload(page);
            assert.equal(await versionShown(page), '2');
            assert.equal(await page.$('#new-version'), null);
            numberOfQuestion(await text(page, '#Label1'));
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });
});
