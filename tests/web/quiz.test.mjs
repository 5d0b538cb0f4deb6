// The quiz in the page: start-up, answers with their colours and grade words, the
// mapping of a press to picture pixels, presses outside the cells, the tabs and
// "Další".
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import {
    assertNoProblems, cellPoint, clickTab, colour, countQuestionWrites, numberOfQuestion, openQuiz,
    pressCell, pressPicture, screenPoint, testDataFile, text,
} from './harness.mjs';

const GREEN = 'rgb(0, 128, 0)';
const RED = 'rgb(255, 0, 0)';
const BLACK = 'rgb(0, 0, 0)';
const SILVER = 'rgb(192, 192, 192)';
const BUTTON_FACE = 'rgb(192, 192, 192)';

async function target(page) {
    return numberOfQuestion(await text(page, '#Label1'));
}

async function answer(page, right) {
    const n = await target(page);
    await pressCell(page, right ? n : (n % 109) + 1);
}

async function state(page) {
    return {
        panel: await colour(page, '#Panel1', 'backgroundColor'),
        question: await colour(page, '#Label1'),
        grade: await colour(page, '#Label2'),
        gradeText: await text(page, '#Label2'),
    };
}

describe('the quiz in the page', () => {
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

    it('opens on level 1 with the tip of the day, a question and the focus on "Véén!"', async () => {
        assert.match(await text(page, '#Label1'), /^Označte prvek prvek č\. \d+$/);
        assert.equal(await text(page, '#Label2'), 'Typ dne: Vodu pijte ředěnou!');
        assert.deepEqual(await page.$$eval('#TabSet1 [role="tab"]', (tabs) =>
            tabs.map((t) => [t.textContent, t.getAttribute('aria-selected')])), [
            ['Analfabet', 'true'], ['Začátečník', 'false'], ['Pokročilý', 'false'], ['Expert', 'false'],
            ['Superman', 'false']]);
        assert.deepEqual(await page.$$eval('.page', (pages) => pages.map((p) => p.hidden)),
            [false, true, true, true, true]);
        assert.equal(await page.$eval('#RadioButton1 input', (e) => e.checked), true);
        assert.equal(await page.$eval('#RadioButton2 input', (e) => e.checked), false);
        assert.equal(await colour(page, '#Panel1', 'backgroundColor'), BUTTON_FACE);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'BitBtn1');
        assert.equal(await page.title(), 'Periodická tabulka prvků © 2026 tým Periodické tabulky');
        assert.deepEqual(await page.$$eval('[title]', (all) => all.map((e) => [e.id, e.title])), [
            ['BitBtn2', 'Další žák na přezkoušení'],
            ['RadioButton1', 'Jen základní informace'],
            ['RadioButton2', 'Spousta užitečných informací'],
            ['BitBtn1', 'Konec programu'],
        ]);
    });

    it('judges answers: colours, grade words and a new question each time', async () => {
        // Level 1: right (1 of 1), wrong (0.5 of 2, a ratio on the threshold 0.25 takes
        // the lower word), right (1.5 of 3, on 0.5), right (2.5 of 4).
        const steps = [
            [true, GREEN, BLACK, 'výborně'],
            [false, RED, SILVER, 'dostatečně'],
            [true, GREEN, BLACK, 'dobře'],
            [true, GREEN, BLACK, 'chvalitebně'],
        ];
        for (const [right, panel, lines, word] of steps) {
            const writes = await countQuestionWrites(page);
            await answer(page, right);
            assert.deepEqual(await state(page),
                { panel, question: lines, grade: lines, gradeText: `Hodnocení: ${word}` });
            assert.equal(await writes(), 1, 'one new question');
        }
        assert.equal(await page.evaluate(() => document.activeElement.id), 'BitBtn1', 'presses keep the focus');
    });

    it('starts afresh with "Další", keeping the colours', async () => {
        await page.click('#BitBtn2');
        assert.equal(await text(page, '#Label2'), 'Nápověda: Hliník je v Humpolci!');
        assert.equal(await colour(page, '#Panel1', 'backgroundColor'), GREEN);
        // The first answer after the reset is graded on the new totals alone.
        await answer(page, false);
        assert.equal(await text(page, '#Label2'), 'Hodnocení: nedostatečně');
    });

    it('takes a double click as two answers', async () => {
        await page.click('#BitBtn2');
        const writes = await countQuestionWrites(page);
        const [x, y] = await screenPoint(page, cellPoint(await target(page)));
        await page.mouse.click(x, y, { count: 2 });
        assert.equal(await writes(), 2);
        assert.match(await text(page, '#Label2'), /^Hodnocení: (dostatečně|výborně)$/);
    });

    it('ignores presses outside every cell and inside the title panel', async () => {
        const before = await state(page);
        const writes = await countQuestionWrites(page);
        for (const point of [[10, 10], [100, 250], [537, 30], [300, 20], [540, 340], [200, 60]]) {
            await pressPicture(page, point);
        }
        assert.equal(await writes(), 0);
        assert.deepEqual(await state(page), before);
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
            await page.click('#BitBtn2');  // a fresh score for each press
            await page.mouse.click(box.left + x, y, { button: 'right' });
            const title = await text(page, '#message-title');
            await page.click('#message-ok');
            assert.equal(title, `Ž${cell} - prvek č. ${cell}`, `screen x ${x}`);
        }
        await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
        await page.waitForFunction(() => document.documentElement.dataset.scale === '2');
    });

    it('changes the level by a left press on another tab only', async () => {
        await answer(page, true);
        const before = await state(page);
        let writes = await countQuestionWrites(page);
        await clickTab(page, 0);               // the current tab: nothing
        await clickTab(page, 2, 'right');      // another button: nothing
        assert.equal(await writes(), 0);
        assert.deepEqual(await page.$$eval('.page', (p) => p.map((e) => e.hidden)), [false, true, true, true, true]);

        writes = await countQuestionWrites(page);
        await clickTab(page, 2);
        assert.equal(await writes(), 1, 'a new question');
        assert.deepEqual(await page.$$eval('.page', (p) => p.map((e) => e.hidden)), [true, true, false, true, true]);
        assert.equal(await page.$eval('#TabSet1 [data-index="2"]', (t) => t.getAttribute('aria-selected')), 'true');
        assert.deepEqual(await state(page), before, 'score, grade line and colours stay');

        // A wrong answer at level 3 as the first of a new pupil: -1.5 of 3.
        await page.click('#BitBtn2');
        await answer(page, false);
        assert.deepEqual(await state(page),
            { panel: RED, question: SILVER, grade: SILVER, gradeText: 'Hodnocení: nedostatečně' });
        const shown = await page.$eval('.page:not([hidden]) img', (img) => [img.complete, img.naturalWidth,
            new URL(img.src).pathname]);
        assert.deepEqual(shown, [true, 563, '/level3.png']);
    });
});

describe('the quiz with the data file of the site', () => {
    it('asks Czech names read from the Windows-1250 file', async () => {
        const session = await openQuiz();
        try {
            const question = await text(session.page, '#Label1');
            assert.match(question, /^Označte prvek \p{Ll}[\p{L} ]*$/u);
            assert.doesNotMatch(question, /\?\?|\uFFFD/);
            await pressCell(session.page, 1, 'right');
            assert.equal(await text(session.page, '#message-title'), 'H - vodík');
            await session.page.click('#message-ok');
            assertNoProblems(session);
        } finally {
            await session.close();
        }
    });

    it('runs on the defaults without a data file', async () => {
        const session = await openQuiz({ dataFile: null });
        try {
            assert.equal(await text(session.page, '#Label1'), 'Označte prvek ??');
            await pressCell(session.page, 5, 'right');
            assert.equal(await text(session.page, '#message-title'), '?? - ??');
            assert.equal(await text(session.page, '#message-body'), '');
            await session.page.click('#message-ok');
            // The missing file is the server's 404, which the browser reports.
            assert.ok(session.problems.every((p) => /404|periodicka-tabulka\.INI/.test(p)), session.problems.join('\n'));
        } finally {
            await session.close();
        }
    });
});
