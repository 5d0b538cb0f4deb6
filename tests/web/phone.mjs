// Measures the first visit of the web edition on a pupil's phone on mobile data, as
// Chromium emulates the conditions of Lighthouse's mobile run: 150 ms round trip,
// 1.6 Mbit/s down, 750 kbit/s up, a CPU 4× slower, a phone held sideways (740×360
// CSS pixels at 2×, touch). Each load is in a fresh browser context, the page and a
// blank page from the same gzip server alternately, and it gives:
//   - the page's time to interactive (first question shown, its picture decoded),
//     and of it the time that the quiz took to draw the first picture;
//   - the blank page's, and the limit for the page's own bytes: the blank page plus
//     the bytes that the page asked for before it was interactive, at 1.6 Mbit/s;
//   - those bytes, gzipped, and the files they came in;
//   - the worst interaction, by Event Timing, once all pictures are drawn: a tap on a
//     cell and the first change to each of the levels 2–5.
// With PERI_WEB_SITE_BEFORE naming a second site, it measures that one as well, in
// the same run, its loads alternating with the others.
// A measurement, not a test: it prints numbers and asserts none.
//
//   PERI_WEB_SITE=build-web/web/site node tests/web/phone.mjs [LOADS]
import { startServer } from './server.mjs';
import { BLANK, interactiveTime, launchBrowser, median } from './yardstick.mjs';

const LOADS = Number(process.argv[2] ?? 9);
const DOWN_BITS = 1.6e6;
const NETWORK = { offline: false, latency: 150, downloadThroughput: DOWN_BITS / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;
const PHONE = { width: 740, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TAPPED_CELL = [33 + 28 * 7 + 14, 18 + 32 * 3 + 16];  // iron's, in picture pixels

const sites = [['page', process.env.PERI_WEB_SITE], ['before', process.env.PERI_WEB_SITE_BEFORE]]
    .filter(([, folder]) => folder);
if (!process.env.PERI_WEB_SITE) {
    console.error('PERI_WEB_SITE names the folder of the web site');
    process.exit(2);
}

const servers = new Map();
for (const [name, folder] of sites) {
    servers.set(name, await startServer(folder, { gzip: true, overrides: new Map([['/blank.html', BLANK]]) }));
}
const chromium = await launchBrowser();

// The interactions that a pupil begins with, each awaited until the page has shown
// its result; the longest, in milliseconds, by the browser's Event Timing.
async function worstInteraction(page) {
    await page.waitForSelector('html[data-pictures="drawn"]', { timeout: 60000 });
    await page.evaluate(() => {
        window.interactionTimes = new Map();
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (entry.interactionId) {
                    const known = window.interactionTimes.get(entry.interactionId) ?? 0;
                    window.interactionTimes.set(entry.interactionId, Math.max(known, entry.duration));
                }
            }
        }).observe({ type: 'event', durationThreshold: 16 });
    });
    const painted = () => page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => setTimeout(resolve));
    }));
    const tapAt = async ([x, y]) => {
        await page.touchscreen.tap(x, y);
        await painted();
    };
    const [x, y] = TAPPED_CELL;
    await tapAt(await page.$eval('.page:not([hidden]) .picture', (picture, point) => {
        const box = picture.getBoundingClientRect();
        const scale = box.width / picture.offsetWidth;
        return [box.left + (point[0] + 0.5) * scale, box.top + (point[1] + 0.5) * scale];
    }, [x, y]));
    for (let index = 1; index <= 4; ++index) {
        await tapAt(await page.$eval(`#TabSet1 [data-index="${index}"]`, (tab) => {
            const box = tab.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        }));
    }
    // Event Timing reports an interaction after the frame that shows its result.
    await painted();
    await painted();
    return page.evaluate(() => Math.max(0, ...window.interactionTimes.values()));
}

async function load(server, path) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const session = await page.createCDPSession();
    await session.send('Network.emulateNetworkConditions', NETWORK);
    await session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    const first = server.served.length;
    await page.goto(server.url + path);
    const interactive = await interactiveTime(page);
    // The files asked for before the page was interactive: those that the first
    // question waited for, or that shared the line with them.
    const ready = await page.evaluate(() => performance.timeOrigin + performance.getEntriesByName('interactive')[0].startTime);
    const files = new Map();
    for (const { path: file, bytes, at } of server.served.slice(first)) {
        if (at <= ready && !files.has(file)) {
            files.set(file, bytes);
        }
    }
    const drawing = await page.evaluate(() => performance.getEntriesByName('picture 1 drawn')[0]?.duration);
    const worst = path === '' ? await worstInteraction(page) : undefined;
    await context.close();
    return { interactive, drawing, files, worst };
}

const times = new Map(sites.map(([name]) => [name, { blank: [], page: [], drawing: [], worst: [], files: null }]));
for (const [name] of sites) {
    await load(servers.get(name), '');  // a first load to warm the browser itself
}
for (let i = 0; i < LOADS; ++i) {
    for (const [name] of sites) {
        const server = servers.get(name);
        const measured = times.get(name);
        measured.blank.push((await load(server, 'blank.html')).interactive);
        const { interactive, drawing, files, worst } = await load(server, '');
        measured.page.push(interactive);
        if (drawing !== undefined) {
            measured.drawing.push(drawing);
        }
        measured.worst.push(worst);
        measured.files = files;
    }
}
await chromium.close();
for (const server of servers.values()) {
    await server.close();
}

const list = (values) => values.map((t) => t.toFixed(0)).join(', ');
for (const [name, folder] of sites) {
    const measured = times.get(name);
    const bytes = [...measured.files.values()].reduce((sum, size) => sum + size, 0);
    const limit = median(measured.blank) + (bytes * 8 / DOWN_BITS) * 1000;
    const interactive = median(measured.page);
    const which = sites.length > 1 ? `, ${folder}` : '';
    console.log('A phone on mobile data (150 ms, 1.6 Mbit/s down, 750 kbit/s up, CPU 4× slower, 740×360 at 2×), '
        + `median of ${LOADS}${which}:`);
    console.log(`  page interactive     ${interactive.toFixed(1)} ms   (${list(measured.page)})`);
    if (measured.drawing.length) {
        console.log(`    of it the first picture drawn  ${median(measured.drawing).toFixed(1)} ms   (${list(measured.drawing)})`);
    }
    console.log(`  blank page           ${median(measured.blank).toFixed(1)} ms   (${list(measured.blank)})`);
    console.log(`  limit                ${limit.toFixed(1)} ms   (blank page + ${bytes} B at 1.6 Mbit/s)`);
    console.log(`  ratio to the limit   ${(interactive / limit).toFixed(2)}×`);
    const files = [...measured.files].sort((a, b) => b[1] - a[1]).map(([file, size]) => `${file} ${size}`);
    console.log(`  first-visit bytes    ${bytes} B gzipped (${(bytes / 1024).toFixed(1)} KiB): ${files.join(', ')}`);
    console.log(`  worst interaction    ${median(measured.worst).toFixed(1)} ms   (${list(measured.worst)})`
        + '   (a tap on a cell, the first change to each of levels 2–5)');
}
