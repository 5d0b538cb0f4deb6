// The window in the page: every control where the layout puts it, and the
// pictures, glyphs and icons pixel for pixel as the picture generator drew them.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { assertNoProblems, openQuiz, testDataFile } from './harness.mjs';

const PICTURES = process.env.PERI_WEB_PICTURES;

// Outer rectangles in the window's client coordinates: left, top, width, height.
const LAYOUT = [
    ['Notebook1', [0, 0, 561, 345]],
    ['Image1', [0, 0, 561, 345]],
    ['Panel2', [96, 8, 265, 73]],
    ['Label3', [120, 16, 217, 29]],
    ['Label4', [192, 40, 64, 29]],
    ['TabSet1', [0, 345, 561, 21]],
    ['Panel1', [0, 366, 561, 45]],
    ['BitBtn2', [416, 376, 61, 27]],
    ['RadioGroup1', [8, 368, 185, 41]],
    ['RadioButton1', [16, 384, 81, 17]],
    ['RadioButton2', [104, 384, 81, 17]],
    ['BitBtn1', [488, 376, 61, 27]],
];

describe('the window', () => {
    let session;
    let page;
    before(async () => {
        // One CSS pixel per picture pixel.
        session = await openQuiz({ dataFile: testDataFile(), viewport: { width: 600, height: 480 } });
        page = session.page;
        await page.waitForFunction(() => document.documentElement.dataset.scale === '1');
    });
    after(async () => {
        assertNoProblems(session);
        await session.close();
    });

    it('places every control at its rectangle', async () => {
        const placed = await page.evaluate((names) => {
            const form = document.querySelector('.form').getBoundingClientRect();
            return names.map((name) => {
                const box = document.getElementById(name).getBoundingClientRect();
                return [name, [box.left - form.left, box.top - form.top, box.width, box.height]];
            });
        }, LAYOUT.map(([name]) => name));
        assert.deepEqual(placed, LAYOUT);
        const form = await page.$eval('.form', (e) => [e.offsetWidth, e.offsetHeight]);
        assert.deepEqual(form, [561, 411]);
        // The question and grade lines start at their places and fit their texts.
        const lines = await page.evaluate(() => ['Label1', 'Label2'].map((name) => {
            const form = document.querySelector('.form').getBoundingClientRect();
            const box = document.getElementById(name).getBoundingClientRect();
            return [box.left - form.left, box.top - form.top];
        }));
        assert.deepEqual(lines, [[200, 374], [200, 390]]);
    });

    it('shows the drag pointer of the description over the pictures, its tip the hot spot', async () => {
        const pointer = await page.$eval('.picture', async (picture) => {
            const [, url, spot] = /^url\("(.*)"\) (\d+ \d+), default$/.exec(getComputedStyle(picture).cursor);
            const image = new Image();
            image.src = url;
            await image.decode();
            const canvas = new OffscreenCanvas(image.width, image.height);
            canvas.getContext('2d').drawImage(image, 0, 0);
            return { spot, size: image.width, tip: [...canvas.getContext('2d').getImageData(0, 0, 1, 1).data] };
        });
        assert.deepEqual(pointer, { spot: '0 0', size: 32, tip: [0, 0, 0, 255] });
    });

    it('shows the pictures, glyphs and icons as drawn', { skip: !PICTURES && 'PERI_WEB_PICTURES not set' }, async () => {
        // The browser decodes the generator's own BMP and ICO files as well; both
        // must give the same pixels as what the page shows: the pictures that the
        // quiz drew in the page, the PNG files of the glyphs and icons.
        const pairs = [
            ...[1, 2, 3, 4, 5].map((n) => [`.picture[data-level="${n}"] img`, `level${n}.bmp`, 'whole']),
            ['glyph-next.png', 'glyph-next.bmp', 'glyph'],
            ['glyph-close.png', 'glyph-close.bmp', 'glyph'],
            ['icon-32.png', 'mainicon.ico', 'whole'],
            ['icon-192.png', 'mainicon.ico', 'enlarged'],
        ];
        const originals = Object.fromEntries(pairs.map(([, original]) =>
            [original, [...readFileSync(join(PICTURES, original))]]));
        const differences = await page.evaluate(async (list, files) => {
            const pixels = async (blob) => {
                const bitmap = await createImageBitmap(blob);
                const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                const context = canvas.getContext('2d');
                context.drawImage(bitmap, 0, 0);
                return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
            };
            const found = [];
            for (const [shown, original, how] of list) {
                const address = shown.startsWith('.') ? document.querySelector(shown).src : shown;
                const png = await pixels(await (await fetch(address)).blob());
                const drawn = await pixels(new Blob([new Uint8Array(files[original])]));
                const factor = how === 'enlarged' ? png.width / drawn.width : 1;
                const width = how === 'glyph' ? drawn.height : drawn.width;
                if (png.width !== width * factor || png.height !== drawn.height * factor) {
                    found.push(`${shown}: ${png.width}x${png.height}`);
                    continue;
                }
                // The glyphs' olive is transparent; so are the masked pixels of the icon.
                const olive = (d, i) => d[i] === 128 && d[i + 1] === 128 && d[i + 2] === 0;
                let wrong = 0;
                for (let y = 0; y < png.height; ++y) {
                    for (let x = 0; x < png.width; ++x) {
                        const p = (y * png.width + x) * 4;
                        const o = (Math.floor(y / factor) * drawn.width + Math.floor(x / factor)) * 4;
                        const want = how === 'glyph' && olive(drawn.data, o)
                            ? [0, 0, 0, 0] : [...drawn.data.slice(o, o + 4)];
                        const got = [...png.data.slice(p, p + 4)];
                        const same = want[3] === 0 ? got[3] === 0 : got.every((v, i) => v === want[i]);
                        wrong += same ? 0 : 1;
                    }
                }
                if (wrong) {
                    found.push(`${shown}: ${wrong} pixels differ from ${original}`);
                }
            }
            return found;
        }, pairs, originals);
        assert.deepEqual(differences, []);
    });
});
