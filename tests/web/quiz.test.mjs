// What only the page does around the window's behaviour (which the window
// scenarios test): a press mapped to the picture pixel under it at any scale, every
// press of a double click, nothing reaching the window under an open message, the
// data file of the site and none, and the end of the program in the page.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import {
    assertNoProblems, cellPoint, clickTab, closeMessage, countQuestionWrites, numberOfQuestion, openMessage,
    openQuiz, pressCell, screenPoint, testDataFile, text,
} from './harness.mjs';

describe('the page around the window', () => {
    let session;
    let page;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile() });
        page = session.page;
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    it('takes each press of a double click', async () => {
        const writes = await countQuestionWrites(page);
        const [x, y] = await screenPoint(page, cellPoint(numberOfQuestion(await text(page, '#Label1'))));
        await page.mouse.click(x, y, { count: 2 });
        assert.equal(await writes(), 2);
        assert.match(await text(page, '#Label2'), /^Hodnocení: (dostatečně|výborně)$/);
    });

    it('passes nothing to the window while a message is open', async () => {
        const writes = await countQuestionWrites(page);
        await pressCell(page, 26, 'right');
        await openMessage(page);
        await pressCell(page, 1, 'left');
        await clickTab(page, 3);
        await page.keyboard.press('KeyD');
        assert.equal(await writes(), 0, 'no new question while the message is open');
        assert.equal(await page.$$eval('.page', (p) => p.findIndex((e) => !e.hidden)), 0);
        await closeMessage(page);
        assert.equal(await writes(), 1, 'the new question of level 1 once it has closed');
    });

    it('maps a press to the picture pixel under it, rounding down', async () => {
        // Picture x 60 is the last column of cell 3 (column 0); x 61 the first of cell 4.
        await page.setViewport({ width: 1800, height: 1400, deviceScaleFactor: 1 });
        // Whole picture pixels on a large screen, once the page has followed the change.
        await page.waitForFunction(() => document.documentElement.dataset.scale === '3');
        const scale = 3;
        const box = await page.$eval('.page:not([hidden]) .picture', (e) => e.getBoundingClientRect().toJSON());
        const y = box.top + 60 * scale + 1;
        for (const [x, cell] of [[60 * scale, 3], [61 * scale - 1, 3], [61 * scale, 4], [62 * scale - 1, 4]]) {
            await page.mouse.click(box.left + x, y, { button: 'right' });
            const { title } = await openMessage(page);
            await closeMessage(page);
            assert.equal(title, `Ž${cell} - prvek č. ${cell}`, `screen x ${x}`);
        }
        await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
        await page.waitForFunction(() => document.documentElement.dataset.scale === '2');
    });
});

describe('the data file', () => {
    it('of the site: Czech names read from the Windows-1250 file', async () => {
        const session = await openQuiz();
        try {
            const question = await text(session.page, '#Label1');
            assert.match(question, /^Označte prvek \p{Ll}[\p{L} ]*$/u);
            assert.doesNotMatch(question, /\?\?|\uFFFD/);
            await pressCell(session.page, 1, 'right');
            assert.equal((await openMessage(session.page)).title, 'H - vodík');
            await closeMessage(session.page);
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });

    it('missing: the window runs on the defaults', async () => {
        const session = await openQuiz({ dataFile: null });
        try {
            assert.equal(await text(session.page, '#Label1'), 'Označte prvek ??');
            await pressCell(session.page, 5, 'right');
            assert.deepEqual(await openMessage(session.page), { title: '?? - ??', body: '' });
            await closeMessage(session.page);
            // The missing file is the server's 404, which the browser reports.
            assert.ok(session.problems.every((p) => /404|periodicka-tabulka\.INI/.test(p)), session.problems.join('\n'));
        } finally {
            await session.close();
        }
    });
});

describe('the end of the program', () => {
    let session;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile() });
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    it('shows in the page, which can start it again', async () => {
        const { page } = session;
        await page.click('#BitBtn1');
        await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
        assert.equal(await text(page, '#ended p'), 'Program skončil.');
        await Promise.all([page.waitForNavigation(), page.click('#restart')]);
        await page.waitForSelector('html[data-state="ready"]');
        assert.equal(await page.$eval('.form', (e) => e.checkVisibility()), true);
    });

    it('closes a window that a script opened', async () => {
        const opener = await session.openPage();
        const popup = new Promise((resolve) => session.browser.once('targetcreated', (target) => resolve(target.page())));
        await opener.evaluate(() => { window.open(window.location.href, '_blank', 'popup'); });
        const page = await popup;
        await page.waitForSelector('html[data-state="ready"]');
        const closed = new Promise((resolve) => page.once('close', () => resolve(true)));
        // The window goes while the key is still down.
        await page.keyboard.down('KeyV').catch(() => undefined);
        assert.equal(await closed, true);
    });
});
