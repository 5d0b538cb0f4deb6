// Information on a press with the right or middle button: the element at levels 1
// and 2, its group at levels 3 and 4, the table at level 5, brief or detailed. The
// message blocks: nothing reaches the window while it is open, and the new question
// of levels 1 and 2 comes only after it has been closed.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import {
    TABLE, assertNoProblems, clickTab, closeMessage, countQuestionWrites, element, group, openMessage,
    openQuiz, pressCell, pressPicture, testDataFile, text,
} from './harness.mjs';

function expected(level, n, detailed) {
    const lines = (source) => [...source.basic, ...(detailed ? source.detail : [])].join('\n');
    const e = element(n);
    if (level <= 2) {
        return { title: `${e.symbol} - ${e.name}`, body: lines(e), newQuestion: true };
    }
    if (level <= 4) {
        return e.group
            ? { title: group(e.group).title, body: lines(group(e.group)), newQuestion: false }
            : { title: '??', body: '', newQuestion: false };
    }
    return { title: 'Periodická tabulka prvků', body: lines(TABLE), newQuestion: false };
}

describe('information messages', () => {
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

    const cases = [
        // level, element, detailed, button
        [1, 26, false, 'right'],
        [1, 26, true, 'right'],
        [1, 110, false, 'middle'],
        [2, 47, true, 'right'],
        [3, 8, false, 'right'],
        [3, 8, true, 'middle'],
        [3, 110, true, 'right'],
        [4, 9, false, 'right'],
        [5, 57, false, 'right'],
        [5, 92, true, 'right'],
    ];
    for (const [level, n, detailed, button] of cases) {
        it(`level ${level}, element ${n}, ${detailed ? 'detailed' : 'basic'}, ${button} button`, async () => {
            await clickTab(page, level - 1);
            await page.click(detailed ? '#RadioButton2' : '#RadioButton1');
            const grade = await text(page, '#Label2');
            const question = await text(page, '#Label1');
            const writes = await countQuestionWrites(page);

            await pressCell(page, n, button);
            const want = expected(level, n, detailed);
            const shown = await openMessage(page);
            assert.deepEqual(shown, { title: want.title, body: want.body });

            // While the message is open the window takes no input: no answer, no
            // other message, no tab change, no reset.
            await pressCell(page, 1, 'left');
            await clickTab(page, level % 5);
            await page.keyboard.press('d');
            assert.equal(await writes(), 0, 'no new question while the message is open');
            assert.equal(await text(page, '#Label1'), question);
            assert.equal(await page.$$eval('.page', (p) => p.findIndex((e) => !e.hidden)), level - 1);

            await closeMessage(page);
            assert.equal(await writes(), want.newQuestion ? 1 : 0);
            assert.equal(await text(page, '#Label2'), grade, 'the score stays');
            assert.equal(await page.$eval('#message', (d) => d.open), false);
        });
    }

    it('shows nothing for a press outside the cells', async () => {
        await clickTab(page, 0);
        const writes = await countQuestionWrites(page);
        await pressPicture(page, [10, 10], 'right');
        await pressPicture(page, [537, 30], 'middle');
        await pressPicture(page, [100, 242], 'right');
        assert.equal(await writes(), 0);
        assert.equal(await page.$eval('#message', (d) => d.open), false);
    });
});
