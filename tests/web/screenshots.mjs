// Takes the screenshots of the web edition for the documentation, with the browser's
// own screenshot: a desktop after a right answer, and a phone held sideways showing
// the information on an element.
//
//   PERI_WEB_SITE=build-web/web/site node tests/web/screenshots.mjs docs
import { join, resolve } from 'node:path';

import { openQuiz, pressCell, screenPoint, cellPoint, text } from './harness.mjs';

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
console.log(`Screenshots in ${folder}: web-desktop.png, web-phone.png`);
