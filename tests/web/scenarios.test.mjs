// The window scenarios of every edition (tests/scenarios/window.scenarios, whose
// head describes the steps, and keyboard.scenarios, the keyboard mode's) in the
// page: each scenario in a fresh page on the table's data file, worked as a pupil
// works it, with the mouse at the real places of the controls and the keyboard, and
// checked against what the page shows; in the keyboard mode also against what a
// screen reader gets from Chromium's accessibility tree. The clock of the draws is
// held through the module's test seam.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { accessibleFocus, cellPoint, liveRegions, startBrowser, waitReady, watchProblems } from './harness.mjs';

const TABLES = ['window', 'keyboard'].map((name) => new URL(`../scenarios/${name}.scenarios`, import.meta.url));
const DATA = new URL('../scenarios/window.INI', import.meta.url);
const TIMEOUT = 10000;  // for anything the page is awaited to do

// ---------------------------------------------------------------------------
// The table, read as tests/scenarios/Scenarios.cpp reads it

// What follows the first `count` words of a line, blanks around it trimmed.
const afterWords = (text, count) => new RegExp(`^ *(?:[^ ]+ +){${count}}(.*?) *$`).exec(text)?.[1] ?? '';

function readScenarios(text) {
    const scenarios = [];
    text.split('\n').forEach((raw, index) => {
        const line = raw.replace(/\r$/, '');
        const [verb, ...words] = line.split(' ').filter(Boolean);
        if (verb === 'scenario') {
            assert.equal(words.length, 1, `line ${index + 1}: a scenario's name is one word`);
            scenarios.push({ name: words[0], steps: [] });
        } else if (verb && !verb.startsWith('#')) {
            assert.ok(scenarios.length, `line ${index + 1}: a step before the first scenario`);
            scenarios.at(-1).steps.push({ verb, words, rest: afterWords(line, 2), line: index + 1 });
        }
    });
    return scenarios;
}

// Puppeteer's names of the keys that the table writes.
const MODIFIERS = { Shift: 'Shift', Ctrl: 'Control', Alt: 'Alt' };
const KEYS = {
    Tab: 'Tab', Enter: 'Enter', Space: 'Space', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
    Down: 'ArrowDown', Home: 'Home', End: 'End', Menu: 'ContextMenu', F10: 'F10',
};
// Stops of Tab outside the window before the focus is back in it, at most.
const PAGE_STOPS = 6;

// ---------------------------------------------------------------------------
// One scenario in a fresh page, worked and read as a pupil does

class Scenario {
    constructor(session, keyboardModeAddress) {
        this.session = session;
        this.address = session.server.url;
        this.keyboardModeAddress = keyboardModeAddress;
        this.clock = [0, 0];  // the test seam's arguments: a millisecond, failing
        this.boxes = [];      // opened, closed and not yet expected
        this.problems = [];
    }

    async start() {
        this.context = await this.session.browser.createBrowserContext();
        const page = this.page = await this.context.newPage();
        watchProblems(page, this.problems);
        await page.setViewport({ width: 1200, height: 900 });
        // The clock is held once the module has loaded, before the window is made.
        // The offline copy is left out: it is not what the scenarios test.
        await page.evaluateOnNewDocument((clock) => {
            delete Navigator.prototype.serviceWorker;
            // What the live region says is counted from the start, so that an
            // announcement is known to be new even where its words are the last one's.
            window.announcements = 0;
            document.addEventListener('DOMContentLoaded', () => {
                const announcer = document.getElementById('announcer');  // none before the quiz
                if (announcer) {
                    new MutationObserver(() => { window.announcements += 1; })
                        .observe(announcer, { childList: true, characterData: true, subtree: true });
                }
            });
            document.addEventListener('quizloaded', (event) => {
                window.testQuiz = event.detail;
                window.testQuiz.ccall('peri_test_hold_clock', null, ['number', 'number'], clock);
            });
        }, this.clock);
        // A page before it in the history, where the back button would go.
        await page.goto(`${this.session.server.url}before.html`);
        await page.goto(this.address);
        await this.settle();
        await waitReady(page);
    }

    // fault: 0 none, 1 a broken clock, 2 no memory left
    async setClock(millisecond, fault) {
        this.clock = fault ? [0, fault] : [millisecond, 0];
        await this.page?.evaluate((clock) => {
            window.testQuiz.ccall('peri_test_hold_clock', null, ['number', 'number'], clock);
        }, this.clock);
    }

    // Closes each box that opens, with its OK button, until the page has done all
    // that the last input set going.
    async settle() {
        for (;;) {
            await this.page.waitForFunction(() => {
                const { state } = document.documentElement.dataset;
                return document.getElementById('message').open || state === 'failed' ||
                    (state === 'ready' && !document.querySelector('.form[aria-busy]'));
            }, { timeout: TIMEOUT }).catch((error) => {
                throw new Error(`the page at ${this.page.url()} did not settle: ${error.message}`);
            });
            assert.equal(this.page.url(), this.address, 'the page stays');
            const box = await this.page.evaluate(() => document.getElementById('message').open && {
                error: document.getElementById('message-icon').checkVisibility(),
                title: document.getElementById('message-title').textContent,
                lines: [...document.querySelectorAll('#message-body p')].map((line) => line.textContent),
            });
            if (!box) {
                return;
            }
            this.boxes.push(box);
            await this.clickAt('#message-ok');
            await this.page.waitForFunction(() => !document.getElementById('message').open, { timeout: TIMEOUT });
        }
    }

    // A click in the middle of an element, then whatever it sets going.
    async clickAt(selector, button = 'left') {
        const box = await (await this.page.$(selector)).boundingBox();
        await this.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button });
    }

    async press(level, button, point) {
        const [x, y] = point.split(',').map(Number);
        const picture = await this.page.$eval(`.page[data-level="${level}"] .picture`, (e) => {
            const box = e.getBoundingClientRect();
            return { shown: e.checkVisibility(), left: box.left, top: box.top, scale: box.width / e.offsetWidth };
        });
        assert.ok(picture.shown, `the picture of level ${level} is hidden`);
        const at = (offset, value) => offset + (value + 0.5) * picture.scale;
        await this.page.mouse.click(at(picture.left, x), at(picture.top, y), { button });
    }

    async key(text) {
        const parts = text.split('+');
        const key = parts.pop();
        const modifiers = parts.map((part) => MODIFIERS[part]);
        assert.ok(modifiers.every(Boolean) && (KEYS[key] || /^[A-Z]$/.test(key)), `no such key: ${text}`);
        for (const modifier of modifiers) {
            await this.page.keyboard.down(modifier);
        }
        await this.page.keyboard.press(KEYS[key] ?? `Key${key}`);
        if (key === 'Tab' && !modifiers.includes('Control') && !modifiers.includes('Alt')) {
            await this.throughThePage();
        }
        for (const modifier of modifiers.reverse()) {
            await this.page.keyboard.up(modifier);
        }
    }

    // The window is part of a page: Tab and Shift+Tab at the ends of its focus chain
    // leave it for the page's own controls (and the browser's), where the controls
    // of a desktop window go round to the other end. The scenarios describe the
    // window alone, so where the focus has left it, Tab is pressed on (Shift held
    // as it was) through the page until the focus is back in the window; every
    // stop on the way must be one of the page's controls outside the window, or
    // the browser's own (nothing in the page focused), and there must be a way
    // back. A desktop window's wrap-round is thus what the page does, faithfully.
    async throughThePage() {
        const where = () => this.page.evaluate(() => {
            const focused = document.activeElement;
            if (document.querySelector('.form').contains(focused)) {
                return 'window';
            }
            if (!focused || focused === document.body) {
                return 'browser';
            }
            return focused.closest('#tools, #keyboard-mode-link') ? `page ${focused.id}` : `elsewhere ${focused.outerHTML}`;
        });
        const stops = [];
        for (let stop = await where(); stop !== 'window'; stop = await where()) {
            assert.ok(stop === 'browser' || stop.startsWith('page '), `Tab stopped on ${stop}`);
            stops.push(stop);
            assert.ok(stops.length <= PAGE_STOPS, `Tab does not come back to the window: ${stops.join(', ')}`);
            await this.page.keyboard.press('Tab');
        }
    }

    // What the page shows.
    shown(control) {
        return this.page.evaluate((name) => {
            const control = document.getElementById(name);
            const rgb = (css) => css.match(/\d+/g).slice(0, 3).join(',');
            const visible = (all) => [...document.querySelectorAll(all)].findIndex((e) => e.checkVisibility());
            return {
                text: control?.textContent,
                background: control && rgb(getComputedStyle(control).backgroundColor),
                textcolour: control && rgb(getComputedStyle(control).color),
                checked: control?.querySelector('input')?.checked,
                focus: document.activeElement.closest('.form .control')?.id ?? '',
                tab: [...document.querySelectorAll('#TabSet1 [role="tab"]')]
                    .findIndex((e) => e.getAttribute('aria-selected') === 'true'),
                page: visible('#Notebook1 .page'),
                closed: visible('#ended') === 0 && visible('.form') < 0,
            };
        }, control);
    }

    // The cursor's frame stands on the cell of `element` in the shown picture, and
    // the focused picture's active item, as the accessibility tree gives it to a
    // screen reader, says `said` (unless empty).
    async expectCursor(element, said) {
        const frame = await this.page.evaluate(() => {
            const cursor = document.getElementById('cursor');
            const picture = cursor.closest('.picture');
            const box = cursor.getBoundingClientRect();
            const area = picture?.getBoundingClientRect();
            const scale = area && area.width / picture.offsetWidth;
            return picture && {
                shown: picture.checkVisibility() && cursor.checkVisibility(),
                left: (box.left - area.left) / scale,
                top: (box.top - area.top) / scale,
                right: (box.right - area.left) / scale,
                bottom: (box.bottom - area.top) / scale,
            };
        });
        assert.ok(frame?.shown, 'the cursor is on the shown picture');
        const [x, y] = cellPoint(element);
        assert.ok(frame.left < x && x < frame.right && frame.top < y && y < frame.bottom,
            `the cursor ${JSON.stringify(frame)} frames element ${element} at ${x},${y}`);
        assert.ok(frame.right - frame.left < 40, 'the cursor frames one cell');
        if (said) {
            const focus = await accessibleFocus(this.page);
            assert.equal(focus?.role, 'listbox', `the picture has the focus: ${JSON.stringify(focus)}`);
            assert.equal(focus.active?.name, said);
        }
    }

    async run({ verb, words: w, rest }) {
        const steps = {
            mode: () => {
                assert.equal(w[0], 'keyboard', 'the one mode');
                this.address = this.keyboardModeAddress;
            },
            clock: () => this.setClock(Number(w[0]), { fails: 1, runs: 2 }[w[0]] ?? 0),
            start: () => this.start(),
            press: () => this.press(w[0], w[1], w[2]),
            tab: () => this.clickAt(`#TabSet1 [data-index="${w[0] - 1}"]`, w[1]),
            click: () => this.clickAt(`#${w[0]}`),
            key: () => this.key(w[0]),
            expect: () => this.expect(w, rest),
        };
        assert.ok(steps[verb], `no such step: ${verb}`);
        await steps[verb]();
        if (['press', 'tab', 'click', 'key'].includes(verb)) {
            await this.settle();
        }
    }

    async expect([what, control, value], rest) {
        const describeBox = (box) => `${box.error ? 'error box' : 'message'} "${box.title}"${box.lines.map((l) => ` | ${l}`).join('')}`;
        const shown = await this.shown(control);
        switch (what) {
            case 'level':
                assert.equal(shown.tab, shown.page, 'the tab and the page differ');
                return assert.equal(shown.page + 1, Number(control));
            case 'text':
                return assert.equal(shown.text, afterWords(rest, 1));
            case 'background':
            case 'textcolour':
                return assert.equal(shown[what], value, `${what} of ${control}`);
            case 'focus':
                return assert.equal(shown.focus, control);
            case 'checked':
                return assert.ok(shown.checked, `${control} is not checked`);
            case 'closed':
                return assert.ok(shown.closed, 'the program goes on');
            case 'message':
            case 'error': {
                const [title, ...lines] = rest.split(' | ');
                const want = what === 'error'
                    ? { error: true, title: 'Periodická tabulka', lines: [rest] }
                    : { error: false, title, lines };
                assert.ok(this.boxes.length, `no box opened; expected ${describeBox(want)}`);
                return assert.equal(describeBox(this.boxes.shift()), describeBox(want));
            }
            case 'cursor':
                return this.expectCursor(Number(control), afterWords(rest, 1));
            case 'announced': {
                const count = await this.page.evaluate(() => window.announcements);
                await this.page.evaluate(() => { window.announcements = 0; });
                assert.ok(count > 0, `nothing was announced; expected: ${rest}`);
                const regions = await liveRegions(this.page);
                const status = regions.filter((region) => region.role === 'status');
                assert.equal(status.length, 1, `one status region: ${JSON.stringify(regions)}`);
                return assert.equal(status[0].text, rest);
            }
            case 'no':
                return assert.deepEqual(this.boxes.splice(0).map(describeBox), [], 'no box opened');
            default:
                return assert.fail(`nothing to expect: ${what}`);
        }
    }
}

describe('the window scenarios', () => {
    let session;
    let keyboardModeAddress;
    before(async () => {
        session = await startBrowser({
            dataFile: readFileSync(DATA),
            files: { '/before.html': Buffer.from('<!doctype html><title>before</title><link rel="icon" href="data:,">') },
        });
        // The keyboard mode is the page where its link on the page leads.
        const page = await session.browser.newPage();
        await page.goto(session.server.url);
        keyboardModeAddress = await page.$eval('#keyboard-mode-link', (link) => link.href);
        await page.close();
    });
    after(() => session.close());

    const scenarios = TABLES.flatMap((table) => readScenarios(readFileSync(table, 'utf8'))
        .map((scenario) => ({ ...scenario, table: table.pathname.split('/').pop() })));
    for (const { name, steps, table } of scenarios) {
        it(name, async () => {
            const scenario = new Scenario(session, keyboardModeAddress);
            try {
                // A box that opened and was never expected is a failure too.
                for (const step of [...steps, { verb: 'expect', words: ['no', 'box'], line: 'end' }]) {
                    await scenario.run(step).catch((error) => {
                        error.message = `${table} line ${step.line}: ${error.message}`;
                        throw error;
                    });
                }
                assert.deepEqual(scenario.problems, [], 'the page logged no error');
            } finally {
                await scenario.context?.close();
            }
        });
    }
});
