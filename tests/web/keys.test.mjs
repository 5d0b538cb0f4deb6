// The keyboard: access keys alone and with Alt, the Tab order round the window,
// Enter and the space bar on the focused button, and the end of the program.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import { assertNoProblems, openQuiz, testDataFile, text } from './harness.mjs';

const focused = (page) => page.evaluate(() => {
    const e = document.activeElement;
    return e.type === 'radio' ? e.closest('label').id : e.id;
});
const checked = (page) => page.$$eval('.radio input', (all) => all.map((e) => e.checked));

async function resetTipShown(page, keys) {
    await page.evaluate(() => { document.getElementById('Label2').textContent = ''; });
    for (const key of keys) {
        await page.keyboard.down(key);
    }
    for (const key of [...keys].reverse()) {
        await page.keyboard.up(key);
    }
    return (await text(page, '#Label2')) === 'Nápověda: Hliník je v Humpolci!';
}

describe('keys', () => {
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

    it('chooses the information with Z and P, alone or with Alt', async () => {
        for (const [keys, want, focus] of [
            [['p'], [false, true], 'RadioButton2'],
            [['z'], [true, false], 'RadioButton1'],
            [['Alt', 'p'], [false, true], 'RadioButton2'],
            [['Alt', 'z'], [true, false], 'RadioButton1'],
            [['Shift', 'P'], [false, true], 'RadioButton2'],
        ]) {
            for (const key of keys) {
                await page.keyboard.down(key);
            }
            for (const key of [...keys].reverse()) {
                await page.keyboard.up(key);
            }
            assert.deepEqual(await checked(page), want, keys.join('+'));
            assert.equal(await focused(page), focus, keys.join('+'));
        }
    });

    it('presses "Další" with D, alone or with Alt, and with Enter or the space bar on it', async () => {
        assert.ok(await resetTipShown(page, ['d']));
        assert.ok(await resetTipShown(page, ['Alt', 'd']));
        await page.focus('#BitBtn2');
        assert.ok(await resetTipShown(page, ['Enter']));
        assert.ok(await resetTipShown(page, ['Space']));
        // Ctrl with the letter is the browser's, not the window's.
        assert.equal(await resetTipShown(page, ['Control', 'd']), false);
    });

    it('moves the focus round the buttons and the checked radio button with Tab', async () => {
        await page.keyboard.press('z');
        await page.focus('#BitBtn1');
        const seen = [];
        for (let i = 0; i < 4; ++i) {
            await page.keyboard.press('Tab');
            seen.push(await focused(page));
        }
        assert.deepEqual(seen, ['RadioButton1', 'BitBtn2', 'BitBtn1', 'RadioButton1']);

        await page.keyboard.press('p');
        seen.length = 0;
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
            seen.push(await focused(page));
        }
        assert.deepEqual(seen, ['BitBtn1', 'BitBtn2', 'RadioButton2']);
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

    for (const [how, act] of [
        ['V', (page) => page.keyboard.press('v')],
        ['Enter at start, the focus being on "Véén!"', (page) => page.keyboard.press('Enter')],
        ['a click on "Véén!"', (page) => page.click('#BitBtn1')],
    ]) {
        it(`ends with ${how}`, async () => {
            const page = await session.openPage();
            const closed = new Promise((resolve) => page.once('close', () => resolve('closed')));
            await act(page);
            // The browser closes a page that a script opened. Here the page stays, and
            // the program ends in it, visibly, its window gone.
            const outcome = await Promise.race([
                closed,
                page.waitForSelector('#ended:not([hidden])', { timeout: 5000 }).then(() => 'ended'),
            ]);
            assert.equal(outcome, 'ended');
            assert.equal(await page.$eval('.form', (e) => e.checkVisibility()), false);
            assert.equal(await text(page, '#ended p'), 'Program skončil.');
            // Nothing reaches the quiz any more.
            await page.keyboard.press('d');
            assert.equal(await text(page, '#Label2'), 'Typ dne: Vodu pijte ředěnou!');
            await Promise.all([page.waitForNavigation(), page.click('#restart')]);
            await page.waitForSelector('html[data-state="ready"]');
            assert.equal(await page.$eval('.form', (e) => e.checkVisibility()), true);
            await page.close();
        });
    }

    it('closes a window that a script opened', async () => {
        const opener = await session.openPage();
        const popup = new Promise((resolve) => session.browser.once('targetcreated', (target) => resolve(target.page())));
        await opener.evaluate(() => { window.open(window.location.href, '_blank', 'popup'); });
        const page = await popup;
        await page.waitForSelector('html[data-state="ready"]');
        const closed = new Promise((resolve) => page.once('close', () => resolve(true)));
        // The window goes while the key is still down.
        await page.keyboard.down('v').catch(() => undefined);
        assert.equal(await closed, true);
    });
});
