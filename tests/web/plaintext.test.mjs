// The data file's texts are text on the page too: markup in a name or a message
// line shows as its characters, never becomes an element and never loads what it
// names; format specifiers and control characters stay as they are written.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';

import {
    assertNoProblems, closeMessage, openMessage, openQuiz, pressCell, text,
} from './harness.mjs';

const IMAGE = '/markup-image.png';
const NAME = `<b>tučně</b> <img src="${IMAGE}" onerror="window.injected = true"> %s%n %1 a&amp;b \u0007`;
const SYMBOL = '<i>Fe</i>%d';
const LINE = `<p>řádek</p><img src="${IMAGE}" onerror="window.injected = true">%x`;

function hostileFile() {
    const lines = [];
    for (let n = 1; n <= 110; ++n) {
        lines.push(`[${n}]`, `N=${NAME}`, `Z=${SYMBOL}`, 'S=kovy', `I1=${LINE}`);
    }
    lines.push('[kovy]', `N=${NAME}`, `I1=${LINE}`);
    return Buffer.from(`${lines.join('\r\n')}\r\n`, 'utf8');
}

describe('the data file\'s texts', () => {
    let session;
    const requested = [];
    before(async () => {
        session = await openQuiz({ dataFile: hostileFile(), files: { [IMAGE]: null } });
        session.page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    });
    after(async () => {
        // The image that the markup names is never asked for, so nothing failed.
        assertNoProblems(session);
        await session.close();
    });

    it('show on the question line as written', async () => {
        const { page } = session;
        for (let question = 0; question < 3; ++question) {
            await page.keyboard.press('KeyD');
            assert.equal(await text(page, '#Label1'), `Označte prvek ${NAME}`);
            assert.equal(await page.$eval('#Label1', (e) => e.childElementCount), 0);
        }
    });

    it('show in the message as written', async () => {
        const { page } = session;
        await pressCell(page, 26, 'right');
        const message = await openMessage(page);
        assert.deepEqual(message, { title: `${SYMBOL} - ${NAME}`, body: LINE });
        assert.equal(await page.$$eval('#message-title *, #message-body p *', (e) => e.length), 0);
        await closeMessage(page);
    });

    it('load nothing and run nothing', async () => {
        assert.equal(await session.page.evaluate(() => window.injected), undefined);
        assert.deepEqual(requested.filter((path) => path === IMAGE), []);
    });
});
