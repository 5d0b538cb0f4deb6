// Takes the screenshots of the web edition for the documentation, with the browser's
// own screenshot: a desktop after a right answer, a phone held sideways showing the
// information on an element, the keyboard mode's cursor at levels 1 and 5, at one
// and two device pixels a CSS pixel, and a miss in the practice mode.
//
//   PERI_WEB_SITE=build-web/web/site node tests/web/screenshots.mjs docs
import { join, resolve } from 'node:path';

import { openQuiz, pressCell, screenPoint, cellPoint, text, waitReady } from './harness.mjs';

const folder = resolve(process.argv[2] ?? '.');

// The atomic number of an element by its name in the site's data file.
async function numberOf(page, name) {
    return page.evaluate(async (wanted) => {
        const bytes = await (await fetch('periodicka-tabulka.INI')).arrayBuffer();
        const file = new TextDecoder('windows-1250').decode(bytes);
        let section = '';
        for (const line of file.split(/\r?\n/)) {
            const header = /^\[(.*)\]$/.exec(line.trim());
            if (header) {
                section = header[1];
            } else if (line.trim() === `N=${wanted}`) {
                return Number(section);
            }
        }
        return 0;
    }, name);
}

const desktop = await openQuiz({ viewport: { width: 1200, height: 900 } });
try {
    const { page } = desktop;
    const name = (await text(page, '#Label1')).replace('Označte prvek ', '');
    await pressCell(page, await numberOf(page, name));
    await page.mouse.move(1190, 890);
    await page.screenshot({ path: join(folder, 'web-desktop.png') });
} finally {
    await desktop.close();
}

const phone = await openQuiz({
    viewport: { width: 740, height: 360, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
});
try {
    const { page } = phone;
    const [x, y] = await screenPoint(page, cellPoint(26));
    await page.touchscreen.touchStart(x, y);
    await page.waitForSelector('#message[open]');
    await page.touchscreen.touchEnd();
    await page.screenshot({ path: join(folder, 'web-phone.png') });
} finally {
    await phone.close();
}
// The keyboard mode's address is where its link on the page leads.
const keyboard = await openQuiz({ viewport: { width: 620, height: 520 } });
const keyboardShots = [];
try {
    const { page } = keyboard;
    const address = await page.$eval('#keyboard-mode-link', (link) => link.href);
    for (const scale of [1, 2]) {
        await page.setViewport({ width: 620, height: 520, deviceScaleFactor: scale });
        await page.goto(address);
        await waitReady(page);
        await page.waitForSelector('#data-file-pick:not([hidden])');
        // The cursor on iron, then the same cell at level 5.
        for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', ...Array(7).fill('ArrowRight')]) {
            await page.keyboard.press(key);
        }
        for (const [level, keys] of [[1, []], [5, [['Control', 'Shift'], 'Tab']]]) {
            if (keys.length) {
                await Promise.all(keys[0].map((modifier) => page.keyboard.down(modifier)));
                await page.keyboard.press(keys[1]);
                await Promise.all(keys[0].map((modifier) => page.keyboard.up(modifier)));
            }
            const name = `keyboard-web-level${level}-${scale}x.png`;
            await page.screenshot({ path: join(folder, name) });
            keyboardShots.push(name);
        }
    }
} finally {
    await keyboard.close();
}
// A miss in the practice mode: potassium asked (the draw's chance held), sodium
// pressed, the timer held so that the miss stays.
const practice = await openQuiz({ viewport: { width: 620, height: 520 } });
try {
    const { page } = practice;
    const address = await page.$eval('#practice-mode-link', (link) => link.href);
    await page.evaluateOnNewDocument(() => {
        document.addEventListener('quizloaded', ({ detail: quiz }) => {
            quiz.ccall('peri_test_hold_chance', null, ['number'], [18]);
            quiz.ccall('peri_test_hold_timer', null, ['number'], [1]);
        });
    });
    await page.goto(address);
    await waitReady(page);
    await page.waitForSelector('#data-file-pick:not([hidden])');
    await pressCell(page, await numberOf(page, 'sodík'));
    await page.mouse.move(610, 510);
    await page.screenshot({ path: join(folder, 'practice-web-miss.png') });
} finally {
    await practice.close();
}
console.log(`Screenshots in ${folder}: web-desktop.png, web-phone.png, ${keyboardShots.join(', ')}, practice-web-miss.png`);
