// The keyboard mode in the page: its link and its address, the cursor's frame over
// the picture at whole and fractional scales, what a screen reader gets from
// Chromium's accessibility tree, Tab leaving the window for the page, and axe-core's
// findings on the page in the mode and out of it.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { RINGS, comparePicture, ringPixels, steadyScreenshot } from './overlays.mjs';
import {
    accessibleFocus, accessibleNodes, assertNoProblems, closeMessage, colour, liveRegions, numberOfQuestion,
    openQuiz, pressCell, sharedText, testDataFile, text, waitReady,
} from './harness.mjs';

const MODE = 'window/KeyboardMode.h';
const CAPTION = sharedText(MODE, 'kKeyboardModeCaption');
const QUERY = sharedText(MODE, 'kKeyboardModeQuery');
const PRACTICE_QUERY = sharedText('window/PracticeMode.h', 'kPracticeModeQuery');
// Iron's cell, where the cursor goes from hydrogen by these keys, in picture pixels.
const IRON_KEYS = ['ArrowDown', 'ArrowDown', 'ArrowDown', ...Array(7).fill('ArrowRight')];
const IRON_CELL = { left: 33 + 28 * 7, top: 18 + 32 * 3, width: 29, height: 33 };
const TIMEOUT = 10000;

async function openMode(session, viewport) {
    const { page } = session;
    if (viewport) {
        await page.setViewport(viewport);
    }
    await page.goto(`${session.server.url}?${QUERY}`);
    await startedUp(page);
    return page;
}

// Start-up has ended, and with it the layout: the data file's tools show.
async function startedUp(page) {
    await waitReady(page);
    await page.waitForSelector('#data-file-pick:not([hidden])', { timeout: TIMEOUT });
}

async function pressKeys(page, keys) {
    for (const key of keys) {
        await page.keyboard.press(key);
    }
}

async function chord(page, modifiers, key) {
    for (const modifier of modifiers) {
        await page.keyboard.down(modifier);
    }
    await page.keyboard.press(key);
    for (const modifier of modifiers) {
        await page.keyboard.up(modifier);
    }
}

// Where the focus is: a control of the window by its name, a control of the page
// by its id, or "browser" where nothing in the page has it.
const focusIsOn = (page) => page.evaluate(() => {
    const focused = document.activeElement;
    if (!focused || focused === document.body) {
        return 'browser';
    }
    return focused.closest('.form .control')?.id ?? focused.id;
});

// Presses Tab or Shift+Tab, and again where the browser's own controls take the
// focus (which headless Chromium gives them on some rounds, not on others): where
// the focus goes next in the page.
async function tabTo(page, key) {
    for (let round = 0; round < 2; ++round) {
        await chord(page, key === 'Shift+Tab' ? ['Shift'] : [], 'Tab');
        const on = await focusIsOn(page);
        if (on !== 'browser') {
            return on;
        }
    }
    return 'browser';
}

// The cell with 8 picture pixels round it.
const around = (cell) => ({ left: cell.left - 8, top: cell.top - 8, width: cell.width + 16, height: cell.height + 16 });

describe('the keyboard mode', () => {
    let session;
    before(async () => {
        // One CSS pixel a picture pixel, with the mode's line below the window too.
        session = await openQuiz({ dataFile: testDataFile(), viewport: { width: 620, height: 520 } });
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    it('is reached by the link that Tab reaches first, hidden until then, and says that it is on', async () => {
        const page = session.page;
        await page.goto(session.server.url);
        await startedUp(page);
        const linkShown = () => page.$eval('#keyboard-mode-link', (link) => {
            const box = link.getBoundingClientRect();
            return box.bottom > 0 && box.top < innerHeight && box.right > 0 && box.left < innerWidth;
        });
        assert.equal(await linkShown(), false, 'the link is out of sight');
        assert.notEqual(await page.title(), CAPTION);
        assert.equal(await page.$eval('#keyboard-mode-caption', (e) => e.checkVisibility()), false);
        // Before the window, after the page's last control and the browser's own.
        assert.equal(await tabTo(page, 'Shift+Tab'), 'keyboard-mode-link');
        assert.equal(await tabTo(page, 'Shift+Tab'), 'data-file-input');
        assert.equal(await tabTo(page, 'Tab'), 'keyboard-mode-link');
        assert.equal(await linkShown(), true, 'the focused link shows');
        const focus = await accessibleFocus(page);
        assert.deepEqual([focus.role, focus.name], ['link', sharedText(MODE, 'kKeyboardModeEntry')]);
        const link = (await accessibleNodes(page)).find((node) => node.role === 'link');
        assert.equal(link.description, sharedText(MODE, 'kKeyboardModeHint'));

        await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
        await startedUp(page);
        assert.equal(new URL(page.url()).search, `?${QUERY}`);
        assert.equal(await page.title(), CAPTION);
        assert.equal(await page.$eval('#keyboard-mode-caption', (e) => e.checkVisibility() && e.textContent), CAPTION);
        assert.equal(await page.$eval('#keyboard-mode-link', (e) => e.checkVisibility()), false);
        assert.equal(await focusIsOn(page), 'Image1');
    });

    it('without it the pictures and tabs take no focus and no cursor is drawn', async () => {
        const page = session.page;
        await page.goto(session.server.url);
        await startedUp(page);
        const state = await page.evaluate(() => ({
            pictures: [...document.querySelectorAll('.picture')].map((p) => [p.tabIndex, p.getAttribute('role')]),
            tabs: [...document.querySelectorAll('[role="tab"]')].map((t) => t.tabIndex),
            cursor: document.getElementById('cursor').checkVisibility(),
        }));
        await page.waitForFunction(() => document.documentElement.dataset.scale === '1');
        assert.deepEqual(state, {
            pictures: Array(5).fill([-1, null]), tabs: Array(5).fill(-1), cursor: false,
        });
        await pressKeys(page, IRON_KEYS);
        const { counts, wrong } = await comparePicture(page, [], around(IRON_CELL));
        assert.deepEqual(wrong, [], 'the picture as drawn');
        assert.equal(counts.picture, (IRON_CELL.width + 16) * (IRON_CELL.height + 16));
    });

    for (const deviceScaleFactor of [1, 2]) {
        it(`draws the cursor's rings over the picture, which stays beneath, at device scale ${deviceScaleFactor}`, async () => {
            const page = await openMode(session, { width: 620, height: 520, deviceScaleFactor });
            await page.waitForFunction(() => document.documentElement.dataset.scale === '1');
            await pressKeys(page, IRON_KEYS);
            const { factor, counts, wrong } = await comparePicture(page, [{ rings: RINGS, cell: IRON_CELL }], around(IRON_CELL));
            assert.equal(factor, deviceScaleFactor);
            assert.deepEqual(wrong, []);
            const [ring] = counts.overlays;
            assert.equal(ring, ringPixels(IRON_CELL) * factor * factor, 'every pixel of the rings');
            assert.equal(counts.picture, (IRON_CELL.width + 16) * (IRON_CELL.height + 16) * factor * factor - ring);
        });
    }

    it('scales the rings with the picture at a fractional scale', async () => {
        const page = await openMode(session, { width: 900, height: 700, deviceScaleFactor: 1 });
        await page.waitForFunction(() => Number(document.documentElement.dataset.scale) % 1 !== 0);
        await pressKeys(page, IRON_KEYS);
        const rings = await page.$$eval('.cursor-ring', (elements) => {
            const picture = document.querySelector('.page:not([hidden]) .picture');
            const area = picture.getBoundingClientRect();
            const scale = area.width / picture.offsetWidth;
            return elements.map((ring) => {
                const box = ring.getBoundingClientRect();
                return { scale, box: [box.left - area.left, box.top - area.top, box.width, box.height].map((v) => v / scale) };
            });
        });
        assert.equal(rings.length, RINGS.length);
        rings.forEach(({ box }, i) => {
            const { outset } = RINGS[i];
            const want = [IRON_CELL.left - outset, IRON_CELL.top - outset, IRON_CELL.width + 2 * outset, IRON_CELL.height + 2 * outset];
            box.forEach((value, j) => assert.ok(Math.abs(value - want[j]) < 0.01, `ring ${i}: ${box} not ${want}`));
        });
        // The middle of each ring's left side shows its colour.
        const { scale } = rings[0];
        const picture = await page.$eval('.page:not([hidden]) .picture', (e) => {
            const box = e.getBoundingClientRect();
            return [box.left, box.top];
        });
        const points = RINGS.map(({ outset, width }) => [
            Math.floor(picture[0] + (IRON_CELL.left - outset + width / 2) * scale),
            Math.floor(picture[1] + (IRON_CELL.top + IRON_CELL.height / 2) * scale),
        ]);
        const shown = await page.evaluate(async (png, points) => {
            const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            return points.map(([x, y]) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)]);
        }, await steadyScreenshot(page), points);
        assert.deepEqual(shown, RINGS.map(({ colour }) => colour));
    });

    it('gives a screen reader the cursor\'s cell as the focused picture\'s item, at levels 1 and 5', async () => {
        const page = await openMode(session, { width: 620, height: 520, deviceScaleFactor: 1 });
        const pictureName = () => page.$eval('.page:not([hidden]) .picture img', (image) => image.alt);
        const cases = [
            [[], 'H, číslo 1, 1. perioda, 1. skupina'],
            [['ArrowRight'], 'He, číslo 2, 1. perioda, 18. skupina'],
            [['ArrowDown'], 'Ne, číslo 10, 2. perioda, 18. skupina'],
            [['ArrowLeft'], 'F, číslo 9, 2. perioda, 17. skupina'],
            [[['Control', 'Shift'], 'Tab'], '2. perioda, 17. skupina'],
            [['Home'], '2. perioda, 1. skupina'],
            [['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown'], '7. perioda, 1. skupina'],
            [['End'], '7. perioda, 10. skupina'],
            [['ArrowDown'], 'lanthanoidy, 8. ze 14, 6. perioda'],
        ];
        for (const [keys, said] of cases) {
            if (Array.isArray(keys[0])) {
                await chord(page, keys[0], keys[1]);
            } else {
                await pressKeys(page, keys);
            }
            const focus = await accessibleFocus(page);
            assert.deepEqual(focus, { role: 'listbox', name: await pictureName(), active: { role: 'option', name: said } },
                `after ${keys}`);
        }
        assert.equal(await page.$eval('[role="tab"][aria-selected="true"]', (tab) => tab.dataset.index), '4');
        // At level 5 nothing that a reader reaches names a cell's number or symbol.
        const named = (await accessibleNodes(page)).map((node) => node.name).filter((name) => /číslo|\bTb\b/.test(name));
        assert.deepEqual(named, []);
    });

    it('says the grade and the question in a live region after an answer, and opens the information as a dialog', async () => {
        const page = await openMode(session, { width: 620, height: 520, deviceScaleFactor: 1 });
        const asked = numberOfQuestion(await text(page, '#Label1'));
        // Hydrogen's cell, or helium's where hydrogen is asked: a wrong answer.
        await page.keyboard.press(asked === 1 ? 'ArrowRight' : 'Enter');
        if (asked === 1) {
            await page.keyboard.press('Enter');
        }
        await page.waitForFunction(() => document.getElementById('announcer').textContent.startsWith('Špatně'), { timeout: TIMEOUT });
        assert.equal(await colour(page, '#Panel1', 'backgroundColor'), 'rgb(255, 0, 0)');
        // The grade as it is said: without the colon that the line shows.
        const grade = (await text(page, '#Label2')).replace('Hodnocení: ', 'Hodnocení ');
        const lines = `${grade}. ${await text(page, '#Label1')}`;
        assert.deepEqual(await liveRegions(page), [{ role: 'status', live: 'polite', text: `Špatně. ${lines}` }],
            'the one live region says the verdict, the grade and the question, and the lines are quiet');

        await page.keyboard.press('ContextMenu');
        await page.waitForSelector('#message[open]', { timeout: TIMEOUT });
        const title = await text(page, '#message-title');
        // An alert dialog in the mode, which a reader reads as it opens.
        assert.ok((await accessibleNodes(page)).some((node) => node.role === 'alertdialog' && node.name === title));
        assert.deepEqual(await accessibleFocus(page), { role: 'button', name: 'OK', active: undefined });
        await closeMessage(page);
        assert.equal(await focusIsOn(page), 'Image1');
    });

    it('announces nothing without the mode, as the desktop windows do, after an answer too', async () => {
        const page = session.page;
        await page.goto(session.server.url);
        await startedUp(page);
        const wrong = numberOfQuestion(await text(page, '#Label1')) === 1 ? 2 : 1;
        await pressCell(page, wrong);
        await page.waitForFunction(() => document.getElementById('Panel1').style.backgroundColor === 'rgb(255, 0, 0)',
            { timeout: TIMEOUT });
        assert.deepEqual(await liveRegions(page), [{ role: 'status', live: 'polite', text: '' }],
            'only the mode\'s announcer, which says nothing');
    });

    // Tab at the ends of the window's focus chain goes on to the page's own controls
    // and the browser, and comes back into the window at the chain's ends.
    const TAB_WAYS = [
        ['', 'BitBtn1', [['Shift+Tab', 'keyboard-mode-link'], ['Tab', 'BitBtn1'], ['Tab', 'RadioButton1'],
            ['Tab', 'BitBtn2'], ['Tab', 'practice-mode-link'], ['Tab', 'data-file-input'], ['Tab', 'keyboard-mode-link'],
            ['Shift+Tab', 'data-file-input'], ['Shift+Tab', 'practice-mode-link'], ['Shift+Tab', 'BitBtn2'],
            ['Shift+Tab', 'RadioButton1']]],
        // The link is hidden in the mode.
        [`?${QUERY}`, 'Image1', [['Shift+Tab', 'data-file-input'], ['Tab', 'Image1'], ['Tab', 'TabSet1'],
            ['Tab', 'RadioButton1'], ['Tab', 'BitBtn2'], ['Tab', 'BitBtn1'], ['Tab', 'practice-mode-link'],
            ['Tab', 'data-file-input'], ['Shift+Tab', 'practice-mode-link'], ['Shift+Tab', 'BitBtn1']]],
        // So is the practice mode's, in its mode.
        [`?${PRACTICE_QUERY}`, 'BitBtn1', [['Tab', 'RadioButton1'], ['Tab', 'BitBtn2'], ['Tab', 'data-file-input'],
            ['Tab', 'keyboard-mode-link'], ['Tab', 'BitBtn1'], ['Shift+Tab', 'keyboard-mode-link']]],
    ];
    for (const [query, first, steps] of TAB_WAYS) {
        it(`lets Tab leave the window for the page and come back${query ? ' in the mode' : ''}`, async () => {
            const page = session.page;
            await page.goto(`${session.server.url}${query}`);
            await startedUp(page);
            assert.equal(await focusIsOn(page), first);
            const way = [];
            for (const [key] of steps) {
                way.push([key, await tabTo(page, key)]);
            }
            assert.deepEqual(way, steps);
        });
    }
});

describe('axe-core on the page', () => {
    const AXE = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
    // The window's fixed colours: the grey question and grade lines on the red panel
    // of a wrong answer (2.19 : 1). Nothing else may be found.
    const AFTER_A_WRONG_ANSWER = ['color-contrast #Label1', 'color-contrast #Label2'];

    let session;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile(), viewport: { width: 1200, height: 900 } });
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    const findings = async (page) => {
        await page.evaluate(AXE);
        const { violations } = await page.evaluate(() => window.axe.run(document));
        return violations.flatMap((v) => v.nodes.map((node) => `${v.id} ${node.target.join(' ')}`));
    };

    for (const query of ['', `?${QUERY}`]) {
        it(`finds only the window's fixed colours${query ? ' in the mode' : ''}`, async () => {
            const page = session.page;
            await page.goto(`${session.server.url}${query}`);
            await startedUp(page);
            assert.deepEqual(await findings(page), [], 'on the first question');

            const wrong = numberOfQuestion(await text(page, '#Label1')) === 1 ? 2 : 1;
            await pressCell(page, wrong);
            await page.waitForFunction(() => document.getElementById('Panel1').style.backgroundColor === 'rgb(255, 0, 0)',
                { timeout: TIMEOUT });
            assert.deepEqual(await findings(page), AFTER_A_WRONG_ANSWER, 'after a wrong answer');

            await pressCell(page, wrong, 'right');
            await page.waitForSelector('#message[open]', { timeout: TIMEOUT });
            assert.deepEqual(await findings(page), [], 'with the information open');
            await closeMessage(page);
        });
    }
});
