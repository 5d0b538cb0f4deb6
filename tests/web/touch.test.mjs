// A phone: the window fits the screen, a narrow portrait screen asks to be turned,
// a tap answers and a long press shows the information.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import {
    assertNoProblems, cellPoint, colour, element, numberOfQuestion, openMessage, openQuiz, screenPoint,
    testDataFile, text,
} from './harness.mjs';

const PORTRAIT = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 740, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function fit(page) {
    return page.evaluate(() => {
        const form = document.querySelector('.form').getBoundingClientRect();
        const hint = document.getElementById('turn-hint');
        return {
            inside: form.left >= 0 && form.top >= 0 && form.right <= innerWidth + 0.5 && form.bottom <= innerHeight + 0.5,
            cellWidth: 28 * Number(document.documentElement.dataset.scale),
            hint: hint.checkVisibility(),
        };
    });
}

describe('a phone', () => {
    let session;
    let page;
    before(async () => {
        session = await openQuiz({ dataFile: testDataFile(), viewport: LANDSCAPE });
        page = session.page;
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    it('fits the window on a landscape screen with cells of at least 24 pixels', async () => {
        const shown = await fit(page);
        assert.equal(shown.inside, true);
        assert.equal(shown.hint, false);
        assert.ok(shown.cellWidth >= 24, `cell ${shown.cellWidth} px wide`);
    });

    it('answers a tap', async () => {
        const n = numberOfQuestion(await text(page, '#Label1'));
        const [x, y] = await screenPoint(page, cellPoint(n));
        await page.touchscreen.tap(x, y);
        assert.equal(await colour(page, '#Panel1', 'backgroundColor'), 'rgb(0, 128, 0)');
        assert.equal(await text(page, '#Label2'), 'Hodnocení: výborně');
        assert.equal(await page.$eval('#message', (d) => d.open), false);
    });

    it('shows the information on a long press, and nothing moves the score', async () => {
        const grade = await text(page, '#Label2');
        const [x, y] = await screenPoint(page, cellPoint(79));
        await page.touchscreen.touchStart(x, y);
        const shown = await openMessage(page);
        await page.touchscreen.touchEnd();
        assert.equal(shown.title, `${element(79).symbol} - ${element(79).name}`);
        // The finger lifting after the message opened is no answer.
        assert.equal(await text(page, '#Label2'), grade);
        await page.tap('#message-ok');
        await page.waitForSelector('#message:not([open])');
        assert.equal(await text(page, '#Label2'), grade);
    });

    it('takes a touch that moves away for neither', async () => {
        const grade = await text(page, '#Label2');
        const [x, y] = await screenPoint(page, cellPoint(30));
        await page.touchscreen.touchStart(x, y);
        await page.touchscreen.touchMove(x + 40, y + 30);
        await page.touchscreen.touchEnd();
        assert.equal(await text(page, '#Label2'), grade, 'no answer');
        // A long press begun afterwards is the first to show anything: the moved
        // touch would have shown its message before.
        const [x2, y2] = await screenPoint(page, cellPoint(80));
        await page.touchscreen.touchStart(x2, y2);
        const shown = await openMessage(page);
        await page.touchscreen.touchEnd();
        assert.equal(shown.title, `${element(80).symbol} - ${element(80).name}`);
        await page.tap('#message-ok');
        await page.waitForSelector('#message:not([open])');
        assert.equal(await text(page, '#Label2'), grade);
    });

    it('asks to turn a narrow portrait screen, and still fits the window', async () => {
        const hintShown = (want) => page.waitForFunction(
            (visible) => document.getElementById('turn-hint').checkVisibility() === visible, {}, want);
        await page.setViewport(PORTRAIT);
        await hintShown(true);
        const shown = await fit(page);
        assert.equal(shown.inside, true);
        assert.equal(shown.hint, true);
        assert.ok(shown.cellWidth < 24);
        assert.match(await text(page, '#turn-hint'), /^Otočte zařízení na šířku/);
        await page.setViewport(LANDSCAPE);
        await hintShown(false);
        assert.ok((await fit(page)).cellWidth >= 24);
    });
});
