// Keys in the page, by where the focus is: the window's access keys only while the
// focus is in the window, Enter and Space clicking the focused button, and keys
// pressed while the page is still loading, which do nothing and leave the window
// working.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import {
    assertNoProblems, countQuestionWrites, liveRegions, numberOfQuestion, openQuiz, sharedText, testDataFile, text,
    waitReady, watchProblems,
} from './harness.mjs';

const QUERY = sharedText('window/KeyboardMode.h', 'kKeyboardModeQuery');
const TIMEOUT = 10000;

async function press(page, modifiers, key) {
    for (const modifier of modifiers) {
        await page.keyboard.down(modifier);
    }
    await page.keyboard.press(key);
    for (const modifier of modifiers) {
        await page.keyboard.up(modifier);
    }
}

// The page opened afresh, with the focus on `focus` (a selector), ready for keys.
async function openWithFocus(page, address, focus) {
    await page.goto(address);
    await waitReady(page);
    await page.waitForSelector('#data-file-pick:not([hidden])', { timeout: TIMEOUT });
    await page.focus(focus);
    assert.ok(await page.$eval(focus, (element) => element === document.activeElement), `the focus on ${focus}`);
}

const ended = (page) => page.$eval('#ended', (e) => e.checkVisibility());

// One browser for every test of this file, each on a page of its own address.
let session;
before(async () => {
    session = await openQuiz({ dataFile: testDataFile() });
});
after(async () => {
    assertNoProblems(session);
    await session.close();
});

describe('access keys', () => {
    // Where the focus is, the key, and whether the window takes it: D starts afresh
    // (the question is written anew), V ends the program. The page's own controls
    // are outside the window, and every key on them is theirs.
    const CASES = [
        ['', '#data-file-input', [], 'KeyD', false],
        ['', '#data-file-input', [], 'KeyV', false],
        ['', '#data-file-input', ['Alt'], 'KeyV', false],
        ['', '#keyboard-mode-link', [], 'KeyD', false],
        ['', '#keyboard-mode-link', [], 'KeyV', false],
        ['', '#keyboard-mode-link', ['Alt'], 'KeyD', false],
        ['', '#practice-mode-link', [], 'KeyD', false],
        ['', '#practice-mode-link', [], 'KeyV', false],
        [`?${QUERY}`, '#data-file-input', [], 'KeyD', false],
        [`?${QUERY}`, '#data-file-input', [], 'KeyV', false],
        // The same keys in the window.
        ['', '#RadioButton1 input', [], 'KeyD', true],
        ['', '#BitBtn2', [], 'KeyV', true],
        ['', '#BitBtn2', ['Alt'], 'KeyV', true],
        [`?${QUERY}`, '#Image1', [], 'KeyD', true],
        [`?${QUERY}`, '#Image1', [], 'KeyV', true],
    ];
    for (const [query, focus, modifiers, key, taken] of CASES) {
        const keys = [...modifiers, key.replace(/^Key/, '')].join('+');
        it(`${keys} on ${focus}${query ? ' in the keyboard mode' : ''} is ${taken ? 'the window\'s' : 'the page\'s'}`,
            async () => {
                const { page } = session;
                await openWithFocus(page, `${session.server.url}${query}`, focus);
                const writes = await countQuestionWrites(page);
                await press(page, modifiers, key);
                const started = (await writes()) > 0;
                assert.deepEqual({ started, ended: await ended(page) },
                    { started: taken && key === 'KeyD', ended: taken && key === 'KeyV' });
            });
    }
});

describe('what the browser may do with a key', () => {
    // Where the focus is, the key, and whether the controller withholds it from the
    // browser (used by the window, or suppressed) or leaves it to the browser.
    const CASES = [
        ['', '#BitBtn1', [], 'Enter', true],
        ['', '#BitBtn1', ['Control'], 'Enter', true],
        ['', '#BitBtn1', ['Alt'], 'Space', false],
        ['', '#BitBtn1', [], 'KeyQ', false],
        ['', '#BitBtn1', ['Control'], 'KeyD', false],
        ['', '#BitBtn2', [], 'ArrowDown', true],
        ['', '#BitBtn2', [], 'Tab', false],
        ['', '#RadioButton1 input', [], 'Enter', true],
        ['', '#RadioButton1 input', [], 'ArrowRight', true],
        ['', '#keyboard-mode-link', [], 'KeyV', false],
        ['', '#practice-mode-link', [], 'KeyD', false],
        ['', '#data-file-input', [], 'KeyD', false],
        [`?${QUERY}`, '#Image1', [], 'ArrowDown', true],
        [`?${QUERY}`, '#Image1', [], 'Tab', true],
        [`?${QUERY}`, '#data-file-input', ['Control'], 'Tab', false],
    ];
    for (const [query, focus, modifiers, key, withheld] of CASES) {
        const keys = [...modifiers, key.replace(/^Key/, '')].join('+');
        it(`${keys} on ${focus}${query ? ' in the keyboard mode' : ''} is ${withheld ? 'withheld' : 'the browser\'s'}`,
            async () => {
                const { page } = session;
                await openWithFocus(page, `${session.server.url}${query}`, focus);
                // Heard after the page's own listener, on the way up.
                await page.evaluate(() => {
                    window.addEventListener('keydown', (event) => { window.withheld = event.defaultPrevented; });
                });
                await press(page, modifiers, key);
                assert.equal(await page.evaluate(() => window.withheld), withheld);
            });
    }
});

describe('Enter and Space on the focused "Véén!"', () => {
    for (const [query, key] of [['', 'Enter'], ['', 'Space'], [`?${QUERY}`, 'Enter'], [`?${QUERY}`, 'Space']]) {
        it(`${key} ends the program${query ? ' in the keyboard mode' : ''}`, async () => {
            const { page } = session;
            await openWithFocus(page, `${session.server.url}${query}`, '#BitBtn1');
            await page.keyboard.press(key);
            assert.equal(await ended(page), true);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
        });
    }
});

// Holds back the page's first request for each of `names` until it is released.
async function holdRequests(page, names) {
    const held = new Map(names.map((name) => {
        let take;
        const asked = new Promise((resolve) => { take = resolve; });
        return [name, { asked, take, taken: false }];
    }));
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        const hold = held.get(new URL(request.url()).pathname.slice(1));
        if (hold && !hold.taken) {
            hold.taken = true;
            hold.take(request);
            return;
        }
        request.continue();
    });
    return { release: async (name) => (await held.get(name).asked).continue() };
}

describe('keys while the page loads in the keyboard mode', () => {
    // Each key that means something in the window: the cursor, an answer, the
    // information, the tabs, the access keys of the buttons and radio buttons.
    const KEYS = [[[], 'ArrowRight'], [[], 'Enter'], [[], 'Space'], [[], 'ContextMenu'], [['Control'], 'Tab'],
        [[], 'Tab'], [[], 'KeyD'], [['Alt'], 'KeyZ'], [[], 'KeyV']];
    const pressAll = async (page) => {
        for (const [modifiers, key] of KEYS) {
            await press(page, modifiers, key);
        }
    };
    const state = (page) => page.evaluate(() => {
        const { quiz = 'none', state: shown = 'no window' } = document.documentElement.dataset;
        return `${quiz}, ${shown}`;
    });

    it('do nothing, and a screen reader hears the answers afterwards', async () => {
        // A first visit: no copy of the files kept offline answers in place of the server.
        const page = await (await session.browser.createBrowserContext()).newPage();
        watchProblems(page, session.problems);
        await page.setViewport({ width: 620, height: 520 });
        // The module's WebAssembly and the data file come only when released: keys
        // before the module is there, then before the window is made.
        const requests = await holdRequests(page, ['quiz.wasm', 'periodicka-tabulka.INI']);
        const loaded = page.goto(`${session.server.url}?${QUERY}`, { waitUntil: 'domcontentloaded' });
        await page.waitForSelector('#announcer');
        await pressAll(page);
        assert.equal(await state(page), 'none, no window');
        await requests.release('quiz.wasm');
        await page.waitForSelector('html[data-quiz]', { timeout: TIMEOUT });
        await pressAll(page);
        assert.equal(await state(page), 'module, no window');
        await requests.release('periodicka-tabulka.INI');
        await loaded;
        await waitReady(page);

        // The window as it starts: the focus on the picture, the first question; the
        // cursor's cell, hydrogen, answers it.
        assert.equal(await page.evaluate(() => document.activeElement.closest('.control')?.id), 'Image1');
        assert.equal(await ended(page), false);
        const asked = numberOfQuestion(await text(page, '#Label1'));
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.getElementById('announcer').textContent !== '', { timeout: TIMEOUT });
        // The grade as it is said: without the colon that the line shows.
        const grade = (await text(page, '#Label2')).replace('Hodnocení: ', 'Hodnocení ');
        const lines = `${grade}. ${await text(page, '#Label1')}`;
        assert.deepEqual(await liveRegions(page),
            [{ role: 'status', live: 'polite', text: `${asked === 1 ? 'Správně' : 'Špatně'}. ${lines}` }]);
    });
});
