// What the page draws over the level pictures, as the shared code describes it and
// as the screen shows it: the rings of a framed cell (the keyboard mode's cursor,
// the practice mode's target) and the practice mode's marks, compared device pixel
// by device pixel with a screenshot; the marks read back from one, and where the
// frames stand. A page here is puppeteer's or one of ./engines/: what is read of it
// goes through evaluate() and screenshot({ encoding: 'base64' }) alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { cellPoint } from './harness.mjs';

const source = (header) => readFileSync(new URL(`../../${header}`, import.meta.url), 'utf8');
const KEYBOARD_MODE = source('window/KeyboardMode.h');
const PRACTICE_MODE = source('window/PracticeMode.h');
const number = (text, name) => Number(new RegExp(`\\b${name} = (\\d+);`).exec(text)[1]);
const rgb = (text, name) => new RegExp(`\\b${name}\\{(\\d+), (\\d+), (\\d+)\\}`).exec(text).slice(1).map(Number);

// The cursor's rings: colour, outset, width.
export const RINGS = [...KEYBOARD_MODE.matchAll(/CursorRing\{\{(\d+), (\d+), (\d+)\}, (\d+), (\d+)\}/g)]
    .map(([, r, g, b, outset, width]) => ({ colour: [r, g, b].map(Number), outset: Number(outset), width: Number(width) }));

// The marks' masks, row by row, and the colour of each of their letters.
const maskRows = (name) => {
    const body = new RegExp(`\\b${name} = \\{([^}]*)\\}`).exec(PRACTICE_MODE)[1];
    return [...body.matchAll(/"([^"]*)"/g)].map(([, row]) => row);
};
export const MASKS = { tick: maskRows('kTickMask'), cross: maskRows('kCrossMask') };
export const MARK_COLOURS = { X: rgb(PRACTICE_MODE, 'kMarkInk'), o: rgb(PRACTICE_MODE, 'kMarkOutline') };
const MARK_WIDTH = number(PRACTICE_MODE, 'kMarkWidth');
const MARK_HEIGHT = number(PRACTICE_MODE, 'kMarkHeight');
assert.ok(Object.values(MASKS).every((rows) => rows.length === MARK_HEIGHT && rows.every((row) => row.length === MARK_WIDTH)));

// The cell of element `n` with its lines, in picture pixels (as FramedCell gives it).
export function framedCell(n) {
    const [x, y] = cellPoint(n);  // the middle of the cell's inside
    return { left: x - 14, top: y - 16, width: 29, height: 33 };
}

// Where the mark of element `n`'s cell stands (as MarkPlace gives it): in the middle
// of the cell's inside, which begins a pixel inside its corner.
export function markPlace(n) {
    const cell = framedCell(n);
    return {
        left: cell.left + 1 + Math.floor((cell.width - 2 - MARK_WIDTH) / 2),
        top: cell.top + 1 + Math.floor((cell.height - 2 - MARK_HEIGHT) / 2),
        width: MARK_WIDTH,
        height: MARK_HEIGHT,
    };
}

// The number of mask pixels that a mark paints.
export const markPixels = (mark) => MASKS[mark].join('').replace(/ /g, '').length;

// The number of picture pixels that the rings round a cell cover.
export const ringPixels = (cell) => RINGS.reduce((sum, { outset, width }) => {
    const outer = (cell.width + 2 * outset) * (cell.height + 2 * outset);
    const inner = (cell.width + 2 * (outset - width)) * (cell.height + 2 * (outset - width));
    return sum + outer - inner;
}, 0);

// A screenshot of the page once two in a row are alike: Chromium's first frame of a
// picture may be drawn in a quick, rough way, and the exact one follows.
export async function steadyScreenshot(page) {
    let last = null;
    for (let round = 0; round < 10; ++round) {
        const shot = await page.screenshot({ encoding: 'base64' });
        if (shot === last) {
            return shot;
        }
        last = shot;
    }
    return assert.fail('the screenshots do not settle');
}

// The shown picture's level, its corner on the screen and its scale.
const shownPicture = (page) => page.evaluate(() => {
    const e = document.querySelector('.page:not([hidden]) .picture');
    const box = e.getBoundingClientRect();
    return { level: e.dataset.level, left: box.left, top: box.top, scale: box.width / e.offsetWidth };
});

// Where the frame `id` (the cursor, the target) stands on the shown picture, in
// picture pixels: left, top, width and height of the cell that it frames; null
// where it does not show there.
export const shownFrame = (page, id) => page.evaluate((id) => {
    const frame = document.getElementById(id);
    const picture = frame.closest('.picture');
    if (!picture?.checkVisibility() || !frame.checkVisibility()) {
        return null;
    }
    const area = picture.getBoundingClientRect();
    const scale = area.width / picture.offsetWidth;
    const box = frame.getBoundingClientRect();
    return [box.left - area.left, box.top - area.top, box.width, box.height].map((v) => v / scale);
}, id);

// Compares the screen, device pixel by device pixel, with the shown picture's file
// over `area` (picture pixels): where one of `overlays` covers a pixel, its colour;
// elsewhere the picture's own. An overlay is { rings, cell } (rings round a cell)
// or { mask, place } (a mark's mask at its place). Counts the pixels of each
// overlay that show it, those of the picture and the wrong ones.
export async function comparePicture(page, overlays, area) {
    const picture = await shownPicture(page);
    const shot = await steadyScreenshot(page);
    return page.evaluate(async (shotBase64, picture, overlays, area, colours) => {
        const pixels = async (blob) => {
            const bitmap = await createImageBitmap(blob);
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            return { width: bitmap.width, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
        };
        const shot = await pixels(await (await fetch(`data:image/png;base64,${shotBase64}`)).blob());
        const image = document.querySelector(`.picture[data-level="${picture.level}"] img`);
        const drawn = await pixels(await (await fetch(image.src)).blob());
        // Device pixels a picture pixel; the picture's corner lies on a device pixel.
        const factor = picture.scale * devicePixelRatio;
        const [left, top] = [picture.left, picture.top].map((v) => Math.round(v * devicePixelRatio));
        const inside = (x, y, r, grow) => x >= r.left - grow && x < r.left + r.width + grow &&
            y >= r.top - grow && y < r.top + r.height + grow;
        const colourOf = (overlay, x, y) => {
            if (overlay.rings) {
                const ring = overlay.rings.find((r) => inside(x, y, overlay.cell, r.outset) &&
                    !inside(x, y, overlay.cell, r.outset - r.width));
                return ring?.colour;
            }
            const letter = inside(x, y, overlay.place, 0) ? overlay.mask[y - overlay.place.top][x - overlay.place.left] : ' ';
            return colours[letter];
        };
        const counts = { overlays: overlays.map(() => 0), picture: 0, wrong: 0 };
        const wrong = [];
        for (let y = area.top * factor; y < (area.top + area.height) * factor; ++y) {
            for (let x = area.left * factor; x < (area.left + area.width) * factor; ++x) {
                const [px, py] = [Math.floor(x / factor), Math.floor(y / factor)];
                const covering = overlays.findIndex((overlay) => colourOf(overlay, px, py));
                const o = (py * drawn.width + px) * 4;
                const want = covering >= 0 ? colourOf(overlays[covering], px, py) : [...drawn.data.slice(o, o + 3)];
                const p = ((top + y) * shot.width + left + x) * 4;
                const got = [...shot.data.slice(p, p + 3)];
                if (!got.every((v, i) => v === want[i])) {
                    counts.wrong += 1;
                    if (wrong.length < 5) {
                        wrong.push(`${x},${y}: ${got} not ${want}`);
                    }
                } else if (covering >= 0) {
                    counts.overlays[covering] += 1;
                } else {
                    counts.picture += 1;
                }
            }
        }
        return { factor, counts, wrong };
    }, shot, picture, overlays, area, MARK_COLOURS);
}

// The colours [r, g, b] that the screen shows at picture pixels [x, y] of the shown
// picture, each sampled in the middle of the pixel.
export async function shownColours(page, points) {
    const picture = await shownPicture(page);
    const shot = await steadyScreenshot(page);
    return page.evaluate(async (shotBase64, picture, points) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${shotBase64}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const { data, width } = context.getImageData(0, 0, bitmap.width, bitmap.height);
        const device = (v) => Math.floor(v * devicePixelRatio);
        return points.map(([x, y]) => {
            const sx = device(picture.left + (x + 0.5) * picture.scale);
            const sy = device(picture.top + (y + 0.5) * picture.scale);
            const p = (sy * width + sx) * 4;
            return [...data.slice(p, p + 3)];
        });
    }, shot, picture, points);
}

const sameColour = (a, b) => a.every((v, i) => v === b[i]);

// The picture pixels that a mark's mask paints at `place`, each with its colour.
const markPixelsAt = (mask, place) => mask.flatMap((row, y) => [...row].flatMap((letter, x) => (letter === ' '
    ? []
    : [{ at: [place.left + x, place.top + y], colour: MARK_COLOURS[letter] }])));

// The picture pixels of the rings round `cell`, each with its ring's colour.
export function ringPixelsAt(cell) {
    const inside = (x, y, grow) => x >= cell.left - grow && x < cell.left + cell.width + grow &&
        y >= cell.top - grow && y < cell.top + cell.height + grow;
    const outmost = Math.max(...RINGS.map((r) => r.outset));
    const pixels = [];
    for (let y = cell.top - outmost; y < cell.top + cell.height + outmost; ++y) {
        for (let x = cell.left - outmost; x < cell.left + cell.width + outmost; ++x) {
            const ring = RINGS.find((r) => inside(x, y, r.outset) && !inside(x, y, r.outset - r.width));
            if (ring) {
                pixels.push({ at: [x, y], colour: ring.colour });
            }
        }
    }
    return pixels;
}

// Those of `pixels` ({ at, colour }) that the screen does not show in their colour,
// as "x,y: shown not wanted".
export async function wrongPixels(page, pixels) {
    const shown = await shownColours(page, pixels.map(({ at }) => at));
    return pixels.flatMap(({ at, colour }, i) => (sameColour(shown[i], colour) ? [] : [`${at}: ${shown[i]} not ${colour}`]));
}

// The marks that the screen shows on the shown picture, read from its pixels: each
// element whose mark's place shows every pixel of the tick's or the cross's mask in
// the mask's colours.
export async function shownMarks(page) {
    const candidates = Array.from({ length: 110 }, (_, i) => i + 1).flatMap((element) => Object.entries(MASKS)
        .map(([mark, mask]) => ({ element, mark, pixels: markPixelsAt(mask, markPlace(element)) })));
    const shown = await shownColours(page, candidates.flatMap(({ pixels }) => pixels.map(({ at }) => at)));
    let next = 0;
    return candidates.filter(({ pixels }) => pixels.map(({ colour }) => sameColour(shown[next++], colour)).every(Boolean))
        .map(({ element, mark }) => ({ element, mark }));
}
