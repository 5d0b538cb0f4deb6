// Measures the web edition on localhost, beside a blank page, in one run:
//   - the transfer size: every file the page loads, gzipped by the server;
//   - the time from navigation to interactive (the page's "interactive" mark, set
//     once the first question is drawn and the window shows), median of several
//     loads, each in a fresh browser context with an empty cache, and of it the
//     time that the quiz took to draw the first picture, where it draws its pictures;
//   - the same first visits over a school's line that a class opens the page on at
//     the same minute: 50 Mbit/s shared by 30 pupils, about 1.6 Mbit/s each, with a
//     round trip of 40 ms, as Chromium emulates it.
// With PERI_WEB_SITE_BEFORE naming a second site, it measures that one as well, in
// the same run, its loads alternating with the others.
// A measurement, not a test: it prints numbers and asserts none.
//
//   PERI_WEB_SITE=build-web/web/site node tests/web/measure.mjs [LOADS]
import { startServer } from './server.mjs';
import { BLANK, interactiveTime, launchBrowser, median } from './yardstick.mjs';

const LOADS = Number(process.argv[2] ?? 9);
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
const { browser } = chromium;

// How long the quiz took to draw the first level's picture, where it drew one.
const drawingTime = (page) => page.evaluate(() => performance.getEntriesByName('picture 1 drawn')[0]?.duration);

const CLASSROOM = { offline: false, latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

async function load(server, path, { again = false, network } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    if (network) {
        const session = await page.createCDPSession();
        await session.send('Network.emulateNetworkConditions', network);
    }
    const first = server.served.length;
    await page.goto(server.url + path);
    let interactive = await interactiveTime(page);
    const drawing = await drawingTime(page);
    if (again) {
        // A second visit, from the copy that the service worker keeps, once it keeps
        // everything, the pictures that the page drew too.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        await page.waitForFunction(async () => {
            if (![...document.querySelectorAll('.picture img')].some((image) => image.src.startsWith('blob:'))) {
                return true;  // a page that downloads its pictures
            }
            const names = await caches.keys();
            const copy = await caches.open(names.find((name) => name.startsWith('periodicka-tabulka-')));
            return (await copy.keys()).filter((request) => /\/drawn\/level\d\.bmp$/.test(request.url)).length === 5;
        }, { timeout: 30000, polling: 100 });
        await page.reload();
        const cold = interactive;
        interactive = await interactiveTime(page);
        await context.close();
        return { interactive, cold };
    }
    // The files of the page itself: the first request of each path, before the
    // service worker fetches its copies.
    await new Promise((resolve) => setTimeout(resolve, 300));
    const files = new Map();
    for (const { path: file, bytes } of server.served.slice(first)) {
        if (!files.has(file)) {
            files.set(file, bytes);
        }
    }
    await context.close();
    return { interactive, drawing, files };
}

const results = new Map(sites.map(([name]) => [name, {
    times: { blank: [], quiz: [], again: [], drawing: [], classroomBlank: [], classroom: [] },
    files: new Map(),
}]));
for (const [name] of sites) {
    await load(servers.get(name), '');  // a first load to warm the browser itself
}
for (let i = 0; i < LOADS; ++i) {
    for (const [name] of sites) {
        const server = servers.get(name);
        const { times } = results.get(name);
        times.blank.push((await load(server, 'blank.html')).interactive);
        const quiz = await load(server, '');
        times.quiz.push(quiz.interactive);
        if (quiz.drawing !== undefined) {
            times.drawing.push(quiz.drawing);
        }
        results.get(name).files = quiz.files;
        times.again.push((await load(server, '', { again: true })).interactive);
        times.classroomBlank.push((await load(server, 'blank.html', { network: CLASSROOM })).interactive);
        times.classroom.push((await load(server, '', { network: CLASSROOM })).interactive);
    }
}
await chromium.close();
for (const server of servers.values()) {
    await server.close();
}

const line = (name, values) => `  ${name.padEnd(11)} ${median(values).toFixed(1)} ms   (${values.map((t) => t.toFixed(0)).join(', ')})`;
for (const [name, folder] of sites) {
    const { times, files } = results.get(name);
    if (sites.length > 1) {
        console.log(`${folder}:`);
    }
    const total = [...files.values()].reduce((sum, bytes) => sum + bytes, 0);
    console.log(`Files the page loads (gzipped, ${files.size} files):`);
    for (const [file, bytes] of [...files].sort((a, b) => b[1] - a[1])) {
        console.log(`  ${file.padEnd(28)} ${String(bytes).padStart(8)} B`);
    }
    console.log(`  ${'total'.padEnd(28)} ${String(total).padStart(8)} B (${(total / 1024).toFixed(1)} KiB)`);
    console.log(`Load to interactive on localhost, median of ${LOADS}:`);
    console.log(line('blank page', times.blank));
    console.log(line('quiz', times.quiz));
    console.log(`${line('quiz again', times.again)}   (second visit, from the offline copy)`);
    if (times.drawing.length) {
        console.log(`  of it the first picture drawn  ${median(times.drawing).toFixed(1)} ms   (${times.drawing.map((t) => t.toFixed(0)).join(', ')})`);
    }
    console.log(`Load to interactive over a classroom's share of a school line (1.6 Mbit/s, 40 ms), median of ${LOADS}:`);
    console.log(line('blank page', times.classroomBlank));
    console.log(line('quiz', times.classroom));
}
