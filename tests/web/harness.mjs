// What the tests of the web page share: the site served on localhost, Debian's
// chromium driven headless, a small data file of known texts, and the cells of the
// table on the picture.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

import { startServer } from './server.mjs';

export const SITE = process.env.PERI_WEB_SITE;
export const CHROMIUM = process.env.PERI_CHROMIUM || '/usr/bin/chromium';
export const DATA_FILE = '/periodicka-tabulka.INI';

// ---------------------------------------------------------------------------
// The data file of the tests: every text known, with Czech letters, in Windows-1250.

const decoder = new TextDecoder('windows-1250');
const encoding = new Map([...Array(256).keys()].map((byte) => [decoder.decode(Uint8Array.of(byte)), byte]));

export function windows1250(text) {
    return Buffer.from([...text].map((character) => {
        const byte = encoding.get(character);
        assert.notEqual(byte, undefined, `no Windows-1250 byte for ${character}`);
        return byte;
    }));
}

const GROUPS = ['kovy á', 'nekovy é', 'plyny ř'];

// The element of each atomic number, as the test data file describes it.
export function element(n) {
    return {
        name: `prvek č. ${n}`,
        symbol: `Ž${n}`,
        group: n === 110 ? null : GROUPS[n % 3],  // 110 names no group
        basic: [`Základní řádek 1 prvku ${n}`, `Základní řádek 2 prvku ${n}`],
        detail: [`Podrobnost 1 prvku ${n} – šťáva`, `Podrobnost 2 prvku ${n}`],
    };
}

function group(name) {
    return { title: `Skupina ${name}`, basic: [`O skupině ${name}`], detail: [`Podrobně o skupině ${name}`] };
}

const TABLE = { basic: ['O tabulce 1', 'O tabulce 2 – ěščřžýáíé'], detail: ['Tabulka podrobně'] };

export function testDataFile() {
    const lines = ['; Data file of the web tests'];
    const run = (prefix, texts) => texts.forEach((text, i) => lines.push(`${prefix}${i + 1}=${text}`));
    for (let n = 1; n <= 110; ++n) {
        const e = element(n);
        lines.push(`[${n}]`, `N=${e.name}`, `Z=${e.symbol}`);
        if (e.group) {
            lines.push(`S=${e.group}`);
        }
        run('I', e.basic);
        run('D', e.detail);
    }
    for (const name of GROUPS) {
        const g = group(name);
        lines.push(`[${name}]`, `N=${g.title}`);
        run('I', g.basic);
        run('D', g.detail);
    }
    lines.push('[T]');
    run('I', TABLE.basic);
    run('D', TABLE.detail);
    return windows1250(`${lines.join('\r\n')}\r\n`);
}

export function numberOfQuestion(question) {
    const match = /^Označte prvek prvek č\. (\d+)$/.exec(question);
    assert.ok(match, `not a question of the test data: ${question}`);
    return Number(match[1]);
}

// ---------------------------------------------------------------------------
// The table on the picture: the cell of each atomic number, by row and column.

const RUNS = [
    [0, 0, 1], [0, 17, 2],
    [1, 0, 3, 4], [1, 12, 5, 10],
    [2, 0, 11, 12], [2, 12, 13, 18],
    [3, 0, 19, 36], [4, 0, 37, 54],
    [5, 0, 55, 57], [5, 3, 72, 86],
    [6, 0, 87, 89], [6, 3, 104, 110],
    [8, 2, 58, 71], [9, 2, 90, 103],
];

function cellOf(n) {
    for (const [row, column, first, last = first] of RUNS) {
        if (n >= first && n <= last) {
            return { row, column: column + n - first };
        }
    }
    throw new Error(`no cell for ${n}`);
}

// A point inside the cell of `n`, in picture pixels.
export function cellPoint(n) {
    const { row, column } = cellOf(n);
    return [33 + 28 * column + 14, 18 + 32 * row + 16];
}

// A text constant of the program's shared code, `constexpr std::string_view name =
// "…";` in `header` (a path from the top of the sources), so that the tests expect
// what the program says without writing it again.
export function sharedText(header, name) {
    const source = readFileSync(new URL(`../../${header}`, import.meta.url), 'utf8');
    const found = new RegExp(`\\b${name}\\s*=\\s*"((?:[^"\\\\]|\\\\.)*)"`).exec(source);
    assert.ok(found, `${header} defines ${name}`);
    return found[1];
}

// ---------------------------------------------------------------------------
// The browser

export const CHROMIUM_ARGS = [
    '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--mute-audio',
];

// The site served on localhost and a fresh browser. `dataFile`: bytes to serve as
// the data file, null for none, undefined for the site's own; `files`: more paths
// to serve with their bytes (null: not found); `types` and `stalled` as for
// startServer.
export async function startBrowser({ dataFile, gzip = false, files = {}, types = {}, stalled = [] } = {}) {
    assert.ok(SITE, 'PERI_WEB_SITE names the folder of the web site');
    const overrides = new Map(Object.entries(files));
    if (dataFile !== undefined) {
        overrides.set(DATA_FILE, dataFile);
    }
    const server = await startServer(SITE, { overrides, gzip, types, stalled });
    const profile = mkdtempSync(join(tmpdir(), 'peri-web-'));
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        userDataDir: profile,
        args: CHROMIUM_ARGS,
    });
    return {
        browser,
        server,
        overrides,  // may be changed while the page runs
        async close() {
            await browser.close();
            await server.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Collects the errors that a page logs and the requests that fail.
export function watchProblems(page, problems) {
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning') {
            problems.push(`${message.type()}: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
}

// Opens the page in a fresh browser. `session.openPage()` opens it once more in
// another tab of the same browser, which then becomes `session.page`.
export async function openQuiz({ viewport = { width: 1200, height: 900 }, ...served } = {}) {
    const session = {
        ...await startBrowser(served),
        problems: [],
        page: null,
        async openPage(size = viewport) {
            const page = await session.browser.newPage();
            watchProblems(page, session.problems);
            await page.setViewport({ deviceScaleFactor: 1, ...size });
            await page.goto(session.server.url);
            await waitReady(page);
            session.page = page;
            return page;
        },
    };
    await session.openPage();
    return session;
}

// The window is shown, and the quiz has drawn all five pictures.
export async function waitReady(page) {
    await page.waitForSelector('html[data-state="ready"][data-pictures="drawn"]', { timeout: 15000 });
}

export const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
export const colour = (page, selector, property = 'color') =>
    page.$eval(selector, (e, p) => getComputedStyle(e)[p], property);

// The screen point of picture point (x, y) on the picture of the current page.
export async function screenPoint(page, [x, y]) {
    const box = await page.$eval('.page:not([hidden]) .picture', (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, scale: r.width / e.offsetWidth };
    });
    return [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
}

export async function pressPicture(page, point, button = 'left') {
    const [x, y] = await screenPoint(page, point);
    await page.mouse.click(x, y, { button });
}

export async function pressCell(page, n, button = 'left') {
    await pressPicture(page, cellPoint(n), button);
}

export async function clickTab(page, index, button = 'left') {
    const tab = await page.$(`#TabSet1 [data-index="${index}"]`);
    const box = await tab.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button });
}

// Counts every write of the question line from now on.
export async function countQuestionWrites(page) {
    await page.evaluate(() => {
        window.questionWatch?.disconnect();
        window.questionWrites = 0;
        window.questionWatch = new MutationObserver((records) => { window.questionWrites += records.length; });
        window.questionWatch.observe(document.getElementById('Label1'), { childList: true, characterData: true, subtree: true });
    });
    return () => page.evaluate(() => window.questionWrites);
}

export async function openMessage(page) {
    await page.waitForSelector('#message[open]', { timeout: 15000 });
    return {
        title: await text(page, '#message-title'),
        body: await page.$$eval('#message-body p', (lines) => lines.map((line) => line.textContent).join('\n')),
    };
}

// Closes the open message, and waits until the call that opened it has ended: until
// then the window takes no input, as under a modal box.
export async function closeMessage(page) {
    await page.click('#message-ok');
    await page.waitForSelector('#message:not([open])', { timeout: 15000 });
    await page.waitForSelector('.form:not([aria-busy])', { timeout: 15000 });
}

export function assertNoProblems(session) {
    assert.deepEqual(session.problems, [], 'the page logged no error and no request failed');
}

// ---------------------------------------------------------------------------
// The teacher's own data file

// Picks `bytes` as the file `name` with the page's own-file picker, by way of a
// file in `folder`, and waits until the page has taken it or said why not.
export async function pickOwnFile(page, folder, name, bytes) {
    const file = join(folder, name);
    writeFileSync(file, bytes);
    try {
        const before = await page.evaluate(() => document.getElementById('notice').textContent);
        await (await page.$('#data-file-input')).uploadFile(file);
        await page.waitForFunction((wanted, notice) => {
            const state = document.getElementById('data-file-state').textContent;
            const said = document.getElementById('notice').textContent;
            return state.includes(wanted) || (said && said !== notice);
        }, { timeout: 20000 }, name, before);
    } finally {
        rmSync(file, { force: true });
    }
}

// The file that the page keeps in the browser: its name and size, or null.
export function keptFile(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open('periodicka-tabulka', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const get = request.result.transaction('files').objectStore('files').get('data-file');
            get.onsuccess = () => {
                request.result.close();
                resolve(get.result ? { name: get.result.name, size: get.result.bytes.length } : null);
            };
        };
    }));
}

export const notice = (page) => page.$eval('#notice', (e) => (e.checkVisibility() ? e.textContent : ''));

// ---------------------------------------------------------------------------
// What a screen reader gets: Chromium's accessibility tree, through the DevTools
// protocol.

async function accessibilityTree(page) {
    const client = await page.createCDPSession();
    try {
        await client.send('Accessibility.enable');
        const { nodes } = await client.send('Accessibility.getFullAXTree');
        return nodes;
    } finally {
        await client.detach();
    }
}

const property = (node, name) => node.properties?.find((p) => p.name === name)?.value;

// The text of a node and its descendants, as a reader reads it out.
function spokenText(nodes, node) {
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const words = [];
    const walk = (n) => {
        if (!n || n.ignored) {
            return;
        }
        if (n.role?.value === 'StaticText') {
            words.push(n.name?.value ?? '');
        }
        (n.childIds ?? []).forEach((id) => walk(byId.get(id)));
    };
    walk(node);
    return words.join('');
}

// Every node that a reader can reach: its role, name and description.
export async function accessibleNodes(page) {
    return (await accessibilityTree(page)).filter((n) => !n.ignored).map((n) => ({
        role: n.role?.value, name: n.name?.value ?? '', description: n.description?.value ?? '',
    }));
}

// The focused node: its role and name, and, where it has an active item
// (aria-activedescendant), that item's role and name.
export async function accessibleFocus(page) {
    const nodes = await accessibilityTree(page);
    const focused = nodes.filter((n) => !n.ignored && property(n, 'focused')?.value === true)
        .find((n) => !['RootWebArea', 'WebArea'].includes(n.role?.value));
    if (!focused) {
        return null;
    }
    const describe = (n) => ({ role: n.role?.value, name: n.name?.value ?? '' });
    const active = property(focused, 'activedescendant')?.relatedNodes?.[0]?.backendDOMNodeId;
    const item = active === undefined ? undefined : nodes.find((n) => n.backendDOMNodeId === active);
    return { ...describe(focused), active: item && describe(item) };
}

// The live regions of the page that a reader follows: their role, politeness and
// text.
export async function liveRegions(page) {
    const nodes = await accessibilityTree(page);
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const live = (n) => ['polite', 'assertive'].includes(property(n, 'live')?.value);
    return nodes.filter((n) => !n.ignored && live(n) && !(n.parentId && live(byId.get(n.parentId))))
        .map((n) => ({ role: n.role?.value, live: property(n, 'live').value, text: spokenText(nodes, n) }));
}
