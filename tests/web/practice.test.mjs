// The practice mode in the page: its link and its address, alone and with the
// keyboard mode; after a miss the cross over the pressed cell, the frame round the
// cell asked for and the sentence of where it was, then the next question when the
// page's timer ends; after a right answer the tick; the marks and the frame pixel
// for pixel at one and two device pixels a CSS pixel, and placed with the picture at
// a fractional scale; what a screen reader hears; and a miss that comes back.
//
// The module's test seams hold the draw's chance (peri_test_hold_chance) and, where
// a test reads the screen while a miss shows, the timer (peri_test_hold_timer, then
// peri_test_elapse_timer); elsewhere the page's own timer runs.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import {
    RINGS, comparePicture, framedCell, markPixels, markPlace, MASKS, ringPixels, shownFrame, shownMarks,
} from './overlays.mjs';
import {
    accessibleNodes, assertNoProblems, colour, liveRegions, numberOfQuestion, openQuiz, pressCell, sharedText,
    testDataFile, text, waitReady, watchProblems,
} from './harness.mjs';

const MODE = 'window/PracticeMode.h';
const QUERY = sharedText(MODE, 'kPracticeModeQuery');
const KEYBOARD_QUERY = sharedText('window/KeyboardMode.h', 'kKeyboardModeQuery');
const BOTH = `?${KEYBOARD_QUERY}&${QUERY}`;
const CAPTION_START = sharedText(MODE, 'kPracticeModeCaptionStart');
const NEXT_QUESTION_AFTER_MS = Number(/\bkNextQuestionAfterMissMs = (\d+);/.exec(
    readFileSync(new URL(`../../${MODE}`, import.meta.url), 'utf8'))[1]);
// The data file of the window scenarios, whose names are the real ones: at chance 18
// the draw asks potassium (19) first, then calcium (20).
const SCENARIO_DATA = readFileSync(new URL('../scenarios/window.INI', import.meta.url));
const [SODIUM, POTASSIUM, CALCIUM] = [11, 19, 20];
const TIMEOUT = 10000;

// Start-up has ended, and with it the layout: the data file's tools show.
async function startedUp(page) {
    await waitReady(page);
    await page.waitForSelector('#data-file-pick:not([hidden])', { timeout: TIMEOUT });
}

// The page at `query` in a new tab (the last one closed): with the draw's chance
// held at `chance` (null: the system's) and, with `holdTimer`, the timer held.
async function openMode(session, { query = `?${QUERY}`, chance = null, holdTimer = false,
    viewport = { width: 620, height: 520, deviceScaleFactor: 1 } } = {}) {
    await session.page.close();
    const page = session.page = await session.browser.newPage();
    watchProblems(page, session.problems);
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument((chance, holdTimer) => {
        document.addEventListener('quizloaded', ({ detail: quiz }) => {
            window.testQuiz = quiz;
            if (chance !== null) {
                quiz.ccall('peri_test_hold_chance', null, ['number'], [chance]);
            }
            quiz.ccall('peri_test_hold_timer', null, ['number'], [Number(holdTimer)]);
        });
    }, chance, holdTimer);
    await page.goto(`${session.server.url}${query}`);
    await startedUp(page);
    return page;
}

const heldTimer = (page) => page.evaluate(() => window.testQuiz.ccall('peri_test_timer', 'number', [], []));
const elapseTimer = (page) => page.evaluate(() => window.testQuiz.ccall('peri_test_elapse_timer', 'number', [], []));

const asPlaced = ({ left, top, width, height }) => [left, top, width, height];

// The picture pixels from the cell of `first` to that of `last` (below and right of
// it), with 4 more on each side (the rings reach 2 beyond a cell; the table's title
// covers the picture a few pixels right of calcium's row).
function areaOf(first, last) {
    const [a, b] = [framedCell(first), framedCell(last)];
    return { left: a.left - 4, top: a.top - 4, width: b.left + b.width - a.left + 8, height: b.top + b.height - a.top + 8 };
}

describe('the practice mode', () => {
    let session;
    before(async () => {
        session = await openQuiz({ dataFile: SCENARIO_DATA, viewport: { width: 620, height: 520 } });
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    it('is started by its link among the page\'s tools, and with the keyboard mode by the address of both', async () => {
        const { page } = session;
        await startedUp(page);
        const examination = await page.title();
        assert.equal(await page.$eval('#practice-mode-link', (e) => e.checkVisibility()), true, 'the link shows');
        const link = (await accessibleNodes(page)).find((node) => node.role === 'link' && node.name === sharedText(MODE, 'kPracticeModeEntry'));
        assert.equal(link?.description, sharedText(MODE, 'kPracticeModeHint'));

        await Promise.all([page.waitForNavigation(), page.click('#practice-mode-link')]);
        await startedUp(page);
        assert.equal(new URL(page.url()).search, `?${QUERY}`);
        assert.equal(await page.title(), `${CAPTION_START}${examination}`);
        assert.equal(await page.$eval('#practice-mode', (e) => e.checkVisibility() && e.textContent), await page.title());
        assert.equal(await page.$('#practice-mode-link'), null, 'the mode\'s line says it is on, in place of the link');
        assert.equal(await page.$eval('#keyboard-mode-link', (e) => e.search), BOTH, 'the keyboard mode keeps it');

        // The keyboard mode's link to the practice mode keeps the keyboard mode.
        await page.goto(`${session.server.url}?${KEYBOARD_QUERY}`);
        await startedUp(page);
        const keyboardCaption = await page.title();
        await Promise.all([page.waitForNavigation(), page.click('#practice-mode-link')]);
        await startedUp(page);
        assert.equal(new URL(page.url()).search, BOTH);
        assert.equal(await page.title(), `${CAPTION_START}${keyboardCaption}`);
        assert.equal(await page.$eval('#keyboard-mode-caption', (e) => e.checkVisibility()), false, 'one line says both');
        assert.equal(await page.evaluate(() => document.activeElement.closest('.control')?.id), 'Image1', 'the keyboard mode is on');
    });

    it('after a miss shows the cross, frames the cell asked for and says where it was, then asks the next question when its timer ends', async () => {
        const page = await openMode(session, { chance: 18 });
        assert.equal(await text(page, '#Label1'), 'Označte prvek draslík');
        // What the question line says and when, and when the frame shows and goes,
        // from the press on: the page's timer runs by itself meanwhile.
        await page.evaluate(() => {
            window.seen = [];
            const note = (what) => window.seen.push({ what, at: performance.now() });
            document.addEventListener('pointerdown', () => note('press'), { capture: true });
            new MutationObserver(() => note(document.getElementById('Label1').textContent))
                .observe(document.getElementById('Label1'), { childList: true, characterData: true, subtree: true });
            new MutationObserver(() => note(document.getElementById('target').checkVisibility() ? 'framed' : 'unframed'))
                .observe(document.getElementById('target'), { attributes: true, attributeFilter: ['hidden'] });
        });
        await pressCell(page, SODIUM);
        await page.waitForFunction(() => document.getElementById('Label1').textContent.startsWith('Označte'), { timeout: TIMEOUT });
        const seen = await page.evaluate(() => window.seen);
        // The press shows the sentence and the frame; the timer's end the next question
        // in place of the frame (each observer hears one event's changes in turn).
        const what = seen.map(({ what }) => what);
        assert.deepEqual(what.slice(0, 3), ['press', 'Draslík je o periodu níž.', 'framed']);
        assert.deepEqual(what.slice(3).sort(), ['Označte prvek vápník', 'unframed']);
        const stood = seen.at(-1).at - seen[0].at;
        assert.ok(stood >= NEXT_QUESTION_AFTER_MS, `the sentence stood ${stood} ms`);
        assert.deepEqual(await shownMarks(page), [{ element: SODIUM, mark: 'cross' }], 'the cross stays until the next press');
        assert.equal(await colour(page, '#Panel1', 'backgroundColor'), 'rgb(255, 0, 0)', 'the panel\'s colour stays');
    });

    it('frames the cell asked for while the miss shows, and after a right answer shows the tick and asks at once', async () => {
        const page = await openMode(session, { chance: 18, holdTimer: true });
        await pressCell(page, SODIUM);
        assert.deepEqual(await shownFrame(page, 'target'), asPlaced(framedCell(POTASSIUM)),
            'the rings round potassium\'s cell');
        assert.equal(await heldTimer(page), NEXT_QUESTION_AFTER_MS);
        assert.equal(await elapseTimer(page), 1);
        assert.equal(await text(page, '#Label1'), 'Označte prvek vápník');
        assert.equal(await shownFrame(page, 'target'), null);

        await pressCell(page, CALCIUM);
        assert.deepEqual(await shownMarks(page), [{ element: CALCIUM, mark: 'tick' }]);
        assert.equal(await text(page, '#Label1'), 'Označte prvek skandium');
        assert.equal(await colour(page, '#Panel1', 'backgroundColor'), 'rgb(0, 128, 0)');
        assert.equal(await shownFrame(page, 'target'), null);
        assert.equal(await heldTimer(page), 0, 'no timer after a right answer');
    });

    for (const deviceScaleFactor of [1, 2]) {
        it(`draws the marks and the frame over the picture, pixel for pixel, at device scale ${deviceScaleFactor}`, async () => {
            const page = await openMode(session, { chance: 18, holdTimer: true,
                viewport: { width: 620, height: 520, deviceScaleFactor } });
            await page.waitForFunction(() => document.documentElement.dataset.scale === '1');
            const area = areaOf(SODIUM, CALCIUM);
            const cases = [
                // The miss: the cross over sodium, potassium framed.
                [SODIUM, [{ mask: MASKS.cross, place: markPlace(SODIUM) }, { rings: RINGS, cell: framedCell(POTASSIUM) }],
                    [markPixels('cross'), ringPixels(framedCell(POTASSIUM))]],
                // The right answer: the tick over calcium alone.
                [CALCIUM, [{ mask: MASKS.tick, place: markPlace(CALCIUM) }], [markPixels('tick')]],
            ];
            for (const [pressed, overlays, pixels] of cases) {
                await pressCell(page, pressed);
                const { factor, counts, wrong } = await comparePicture(page, overlays, area);
                assert.equal(factor, deviceScaleFactor);
                assert.deepEqual(wrong, [], `after the press on ${pressed}`);
                const square = factor * factor;
                assert.deepEqual(counts.overlays, pixels.map((n) => n * square), 'every pixel of each');
                assert.equal(counts.picture, area.width * area.height * square - counts.overlays.reduce((a, b) => a + b));
                await elapseTimer(page);
            }
        });
    }

    it('places the marks and the frame with the picture at a fractional scale', async () => {
        const page = await openMode(session, { chance: 18, holdTimer: true,
            viewport: { width: 900, height: 700, deviceScaleFactor: 1 } });
        await page.waitForFunction(() => Number(document.documentElement.dataset.scale) % 1 !== 0);
        await pressCell(page, SODIUM);
        const mark = await page.$eval('#mark-cross', (svg) => {
            const picture = svg.closest('.picture');
            const area = picture.getBoundingClientRect();
            const scale = area.width / picture.offsetWidth;
            const box = svg.getBoundingClientRect();
            return [box.left - area.left, box.top - area.top, box.width, box.height].map((v) => v / scale);
        });
        const near = (got, want, what) => got.forEach((v, i) => assert.ok(Math.abs(v - want[i]) < 0.01, `${what}: ${got} not ${want}`));
        near(mark, asPlaced(markPlace(SODIUM)), 'the cross');
        near(await shownFrame(page, 'target'), asPlaced(framedCell(POTASSIUM)), 'the frame');
        assert.deepEqual(await shownMarks(page), [{ element: SODIUM, mark: 'cross' }], 'the cross shows in its colours');
    });

    it('in the keyboard mode says the verdict, the press and where the element was, then the next question', async () => {
        const page = await openMode(session, { query: BOTH, chance: 18, holdTimer: true });
        const said = async () => (await liveRegions(page)).filter((region) => region.role === 'status').map((region) => region.text);
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.getElementById('announcer').textContent.startsWith('Špatně'), { timeout: TIMEOUT });
        assert.deepEqual(await said(), ['Špatně. Označili jste sodík. Draslík je o periodu níž. Hodnocení nedostatečně']);
        assert.deepEqual(await shownMarks(page), [{ element: SODIUM, mark: 'cross' }]);
        assert.equal(await elapseTimer(page), 1);
        assert.deepEqual(await said(), ['Označte prvek vápník']);
    });
});

describe('the practice mode\'s misses', () => {
    let session;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile(), viewport: { width: 620, height: 520 } });
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    // With the system's chance: each element missed is asked again three to five
    // questions later.
    it('come back within five questions until answered right', async () => {
        const page = await openMode(session);
        const asked = async () => numberOfQuestion(await text(page, '#Label1'));
        const questions = [];
        const missed = [];
        for (let round = 0; round < 3; ++round) {
            const miss = await asked();
            questions.push(miss);
            missed.push(questions.length - 1);
            await pressCell(page, miss === 1 ? 2 : 1);
            // The next press asks the next question, and is not judged.
            await pressCell(page, miss === 1 ? 2 : 1);
            for (let i = 0; i < 5; ++i) {
                const n = await asked();
                questions.push(n);
                await pressCell(page, n);
                if (n === miss) {
                    break;
                }
            }
        }
        missed.forEach((at) => {
            const back = questions.indexOf(questions[at], at + 1) - at;
            assert.ok(back >= 3 && back <= 5, `element ${questions[at]} came back ${back} questions later: ${questions}`);
        });
        // Each round ends on the element that came back, answered right.
        assert.equal(await page.evaluate(() => document.getElementById('mark-tick').checkVisibility()), true);
    });

    it('stand apart from the examination, which the same page without the mode gives', async () => {
        const page = await openMode(session, { query: '' });
        const wrong = numberOfQuestion(await text(page, '#Label1')) === 1 ? 2 : 1;
        await pressCell(page, wrong);
        assert.equal(await page.$eval('#Panel1', (e) => e.style.backgroundColor), 'rgb(255, 0, 0)');
        assert.deepEqual(await shownMarks(page), [], 'no mark');
        assert.equal(await page.$eval('#target', (e) => e.checkVisibility()), false, 'no frame');
        assert.match(await text(page, '#Label1'), /^Označte prvek /, 'the next question at once');
        assert.doesNotMatch(await page.title(), new RegExp(`^${CAPTION_START}`));
    });
});
