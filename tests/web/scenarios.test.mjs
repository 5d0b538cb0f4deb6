// The window scenarios of every edition (tests/scenarios/window.scenarios, whose
// head describes the steps, keyboard.scenarios, the keyboard mode's, and
// practice.scenarios, the practice mode's) in the page, in one browser engine
// (PERI_WEB_ENGINE: chromium, firefox or webkit): each scenario in a fresh page on
// the table's data file, worked as a pupil works it, with the mouse at the real
// places of the controls and the keyboard, and checked against what the page shows;
// in the keyboard mode also against what a screen reader gets from the engine's
// accessibility. The clock of the draws, the practice mode's chance and its timer
// are held through the module's test seam; its marks and frame are read from the
// screenshot that the engine's driver takes.
//
// The steps come as the tables' own grammar took them apart, written as JSON by the
// build (PERI_SCENARIOS_JSON); this driver reads no table.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { DATA_FILE, SITE, cellPoint } from './harness.mjs';
import { launchEngine } from './engines/index.mjs';
import { framedCell, ringPixelsAt, shownFrame, shownMarks, wrongPixels } from './overlays.mjs';
import { startServer } from './server.mjs';

// A colour of the table as the page's styles write it.
const rgb = ({ red, green, blue }) => `${red},${green},${blue}`;

assert.ok(SITE && process.env.PERI_SCENARIOS_JSON,
    'PERI_WEB_SITE names the folder of the web site, PERI_SCENARIOS_JSON the scenarios as the build wrote them');
const ENGINE = process.env.PERI_WEB_ENGINE || 'chromium';
const TABLES = JSON.parse(readFileSync(process.env.PERI_SCENARIOS_JSON, 'utf8')).tables;
const DATA = new URL('../scenarios/window.INI', import.meta.url);
const VIEWPORT = { width: 1200, height: 900 };
const TIMEOUT = 10000;  // for anything the page is awaited to do

// The browser's names of the keys, by the window's.
const KEYS = {
    Tab: 'Tab', Enter: 'Enter', Space: ' ', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
    Down: 'ArrowDown', Home: 'Home', End: 'End', Menu: 'ContextMenu', F10: 'F10',
};
// The test seam's faults of the clock.
const FAULTS = { none: 0, broken: 1, outOfMemory: 2 };
// Stops of Tab outside the window before the focus is back in it, at most.
const PAGE_STOPS = 6;

// Runs in the page before its own script. The offline copy is left out: it is not
// what the scenarios test. What the live region says is counted from the start, so
// that an announcement is known to be new even where its words are the last one's.
// The clock is held once the module has loaded, before the window is made, and in
// the practice mode (`practice`: { chance }) its chance and its timer too, which
// then waits for the test. Errors are kept for an engine whose driver hears none.
function testPrelude(clock, practice) {
    delete Navigator.prototype.serviceWorker;
    window.testProblems = [];
    for (const type of ['error', 'warn']) {
        const log = console[type];
        console[type] = (...args) => {
            window.testProblems.push(`${type === 'warn' ? 'warning' : type}: ${args.join(' ')}`);
            log.apply(console, args);
        };
    }
    window.addEventListener('error', (event) => window.testProblems.push(`page error: ${event.message}`));
    window.addEventListener('unhandledrejection', (event) => window.testProblems.push(`page error: ${event.reason}`));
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
        if (practice) {
            window.testQuiz.ccall('peri_test_hold_chance', null, ['number'], [practice.chance]);
            window.testQuiz.ccall('peri_test_hold_timer', null, ['number'], [1]);
        }
    });
}

const PAGE = readFileSync(join(SITE, 'index.html'), 'utf8');
const pageWithPrelude = (...args) => Buffer.from(
    PAGE.replace('<head>', `<head>\n<script>(${testPrelude})(...${JSON.stringify(args)});</script>`));

const describeBox = (box) => `${box.error ? 'error box' : 'message'} "${box.title}"${box.lines.map((l) => ` | ${l}`).join('')}`;

// ---------------------------------------------------------------------------
// One scenario in a fresh page, worked and read as a pupil does

class Scenario {
    constructor(session) {
        this.session = session;
        this.address = session.server.url;
        this.modes = { keyboard: false, practice: false };
        this.clock = [0, 0];  // the test seam's arguments: a millisecond, a fault
        this.chance = 0;      // the practice draw's held choice
        this.boxes = [];      // opened, closed and not yet expected
        this.held = [];       // modifier keys down
    }

    // The keyboard mode's page is where its link leads; the practice mode's query
    // comes after it.
    setMode(mode) {
        this.modes[mode] = true;
        const base = this.modes.keyboard ? this.session.keyboardModeAddress : this.session.server.url;
        this.address = this.modes.practice ? `${base}${base.includes('?') ? '&' : '?'}procvicovani` : base;
    }

    async start() {
        this.session.overrides.set('/index.html',
            pageWithPrelude(this.clock, this.modes.practice && { chance: this.chance }));
        this.page = await this.session.engine.newPage(VIEWPORT);
        // A page before it in the history, where the back button would go.
        await this.page.goto(`${this.session.server.url}before.html`);
        await this.page.goto(this.address);
        await this.settle();
        await this.page.waitFor(() => document.querySelector('html[data-state="ready"][data-pictures="drawn"]'), 15000);
    }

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
            await this.page.waitFor(() => {
                const { state } = document.documentElement.dataset;
                return document.getElementById('message').open || state === 'failed' ||
                    (state === 'ready' && !document.querySelector('.form[aria-busy]'));
            }, TIMEOUT).catch(async (error) => {
                throw new Error(`the page at ${await this.page.url()} did not settle: ${error.message}`);
            });
            assert.equal(await this.page.url(), this.address, 'the page stays');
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
            await this.page.waitFor(() => !document.getElementById('message').open, TIMEOUT);
        }
    }

    // A click in the middle of an element, then whatever it sets going.
    async clickAt(selector, button = 'left') {
        const box = await this.page.evaluate((s) => {
            const { x, y, width, height } = document.querySelector(s).getBoundingClientRect();
            return { x, y, width, height };
        }, selector);
        await this.page.click(box.x + box.width / 2, box.y + box.height / 2, button);
    }

    async press({ level, button, x, y }) {
        const picture = await this.page.evaluate((l) => {
            const e = document.querySelector(`.page[data-level="${l}"] .picture`);
            const box = e.getBoundingClientRect();
            return { shown: e.checkVisibility(), left: box.left, top: box.top, scale: box.width / e.offsetWidth };
        }, level);
        assert.ok(picture.shown, `the picture of level ${level} is hidden`);
        const at = (offset, value) => offset + (value + 0.5) * picture.scale;
        await this.page.click(at(picture.left, x), at(picture.top, y), button);
    }

    async key({ key, letter, shift, control, alt }) {
        const modifiers = [shift && 'Shift', control && 'Control', alt && 'Alt'].filter(Boolean);
        for (const modifier of modifiers) {
            await this.page.keyDown(modifier);
        }
        const name = key === 'Letter' ? letter.toLowerCase() : KEYS[key];
        assert.ok(name, `no key of the browser for ${key}`);
        await this.page.keyDown(name);
        await this.page.keyUp(name);
        if (key === 'Tab' && !control && !alt) {
            await this.throughThePage();
        }
        for (const modifier of modifiers.reverse()) {
            await this.page.keyUp(modifier);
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
            await this.page.keyDown('Tab');
            await this.page.keyUp('Tab');
        }
    }

    // What the page shows.
    shown(control) {
        return this.page.evaluate((name) => {
            const element = document.getElementById(name);
            const rgb = (css) => css.match(/\d+/g).slice(0, 3).join(',');
            const visible = (all) => [...document.querySelectorAll(all)].findIndex((e) => e.checkVisibility());
            return {
                text: element?.textContent,
                background: element && rgb(getComputedStyle(element).backgroundColor),
                textColour: element && rgb(getComputedStyle(element).color),
                checked: element?.querySelector('input')?.checked,
                focus: document.activeElement?.closest('.form .control')?.id ?? '',
                tab: [...document.querySelectorAll('#TabSet1 [role="tab"]')]
                    .findIndex((e) => e.getAttribute('aria-selected') === 'true'),
                page: visible('#Notebook1 .page'),
                closed: visible('#ended') === 0 && visible('.form') < 0,
            };
        }, control ?? '');
    }

    // The cursor's frame stands on the cell of `element` in the shown picture, and
    // the focused picture's active item, as the engine's accessibility gives it to
    // a screen reader, says `said` (where the table says what).
    async expectCursor({ element, said }) {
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
            const focus = await this.page.accessibleFocus();
            assert.equal(focus?.role, 'listbox', `the picture has the focus: ${JSON.stringify(focus)}`);
            assert.equal(focus.active?.name, said);
        }
    }

    async setChance(choice) {
        this.chance = choice;
        await this.page?.evaluate((c) => {
            window.testQuiz.ccall('peri_test_hold_chance', null, ['number'], [c]);
        }, choice);
    }

    // The timer that the page runs after a miss elapses, and what it sets going.
    async elapseTimer() {
        const elapsed = await this.page.evaluate(() => window.testQuiz.ccall('peri_test_elapse_timer', 'number', [], []));
        assert.equal(elapsed, 1, 'no timer runs');
        await this.settle();
    }

    timer() {
        return this.page.evaluate(() => window.testQuiz.ccall('peri_test_timer', 'number', [], []));
    }

    // The target's frame stands round the cell of `element`, and the screen shows
    // its rings there, but where the keyboard mode's cursor, round a cell next to
    // it, may lie over them; element 0: the frame shows nowhere.
    async expectTarget(element) {
        const frame = await shownFrame(this.page, 'target');
        if (!element) {
            return assert.equal(frame, null, 'no target shows');
        }
        assert.ok(frame, `no target shows; expected element ${element}`);
        const [left, top, width, height] = frame;
        const [x, y] = cellPoint(element);
        assert.ok(left < x && x < left + width && top < y && y < top + height,
            `the target ${JSON.stringify(frame)} frames element ${element} at ${x},${y}`);
        const cursor = this.modes.keyboard && (await shownFrame(this.page, 'cursor'))?.map(Math.round);
        const underCursor = new Set(cursor
            ? ringPixelsAt({ left: cursor[0], top: cursor[1], width: cursor[2], height: cursor[3] }).map(({ at }) => `${at}`)
            : []);
        const rings = ringPixelsAt(framedCell(element)).filter(({ at }) => !underCursor.has(`${at}`));
        return assert.deepEqual((await wrongPixels(this.page, rings)).slice(0, 5), [],
            `the screen shows the target's rings round element ${element}`);
    }

    async expectAnnounced(text) {
        const count = await this.page.evaluate(() => window.announcements);
        await this.page.evaluate(() => { window.announcements = 0; });
        assert.ok(count > 0, `nothing was announced; expected: ${text}`);
        const regions = await this.page.liveRegions();
        const status = regions.filter((region) => region.role === 'status');
        assert.equal(status.length, 1, `one status region: ${JSON.stringify(regions)}`);
        assert.equal(status[0].text, text);
    }

    async expectBox(want) {
        assert.ok(this.boxes.length, `no box opened; expected ${describeBox(want)}`);
        assert.equal(describeBox(this.boxes.shift()), describeBox(want));
    }

    async run(step) {
        const shown = () => this.shown(step.control);
        const steps = {
            keyboardMode: () => this.setMode('keyboard'),
            practiceMode: () => this.setMode('practice'),
            chance: () => this.setChance(step.element),
            timer: () => this.elapseTimer(),
            clock: () => this.setClock(step.millisecond, FAULTS[step.fault]),
            start: () => this.start(),
            press: () => this.press(step),
            tab: () => this.clickAt(`#TabSet1 [data-index="${step.level - 1}"]`, step.button),
            click: () => this.clickAt(`#${step.control}`),
            key: () => this.key(step),
            expectLevel: async () => {
                const { tab, page } = await shown();
                assert.equal(tab, page, 'the tab and the page differ');
                assert.equal(page + 1, step.level);
            },
            expectText: async () => assert.equal((await shown()).text, step.text),
            expectBackground: async () => assert.equal((await shown()).background, rgb(step.colour), `background of ${step.control}`),
            expectTextColour: async () => assert.equal((await shown()).textColour, rgb(step.colour), `textcolour of ${step.control}`),
            expectFocus: async () => assert.equal((await shown()).focus, step.control),
            expectChecked: async () => assert.ok((await shown()).checked, `${step.control} is not checked`),
            expectClosed: async () => assert.ok((await shown()).closed, 'the program goes on'),
            expectCursor: () => this.expectCursor(step),
            expectAnnounced: () => this.expectAnnounced(step.text),
            expectCaption: async () => assert.equal(await this.page.evaluate(() => document.title), step.text),
            expectMark: async () => assert.deepEqual(await shownMarks(this.page),
                step.element ? [{ element: step.element, mark: step.mark }] : []),
            expectTarget: () => this.expectTarget(step.element),
            expectTimer: async () => assert.equal(await this.timer(), step.milliseconds),
            expectBox: () => this.expectBox(step),
            expectNoBox: () => assert.deepEqual(this.boxes.splice(0).map(describeBox), [], 'no box opened'),
            malformed: () => assert.fail(step.problem),
        };
        assert.ok(steps[step.step], `no such step: ${step.step}`);
        await steps[step.step]();
        if (['press', 'tab', 'click', 'key'].includes(step.step)) {
            await this.settle();
        }
    }
}


describe(`the window scenarios in ${ENGINE}`, () => {
    const session = {};
    before(async () => {
        session.overrides = new Map([
            [DATA_FILE, readFileSync(DATA)],
            ['/before.html', Buffer.from('<!doctype html><title>before</title><link rel="icon" href="data:,">')],
        ]);
        session.server = await startServer(SITE, { overrides: session.overrides });
        session.engine = await launchEngine(ENGINE);
        // The keyboard mode is the page where its link on the page leads.
        const page = await session.engine.newPage(VIEWPORT);
        await page.goto(session.server.url);
        session.keyboardModeAddress = await page.evaluate(() => document.getElementById('keyboard-mode-link').href);
        await page.close();
    });
    after(async () => {
        await session.engine?.close();
        await session.server?.close();
    });

    for (const { table, scenarios } of TABLES) {
        for (const { name, steps } of scenarios) {
            it(name, async () => {
                const scenario = new Scenario(session);
                try {
                    // A box that opened and was never expected is a failure too.
                    for (const step of [...steps, { step: 'expectNoBox', line: 'end' }]) {
                        await scenario.run(step).catch((error) => {
                            error.message = `${table} line ${step.line}: ${error.message}`;
                            throw error;
                        });
                    }
                    assert.deepEqual(await scenario.page.problems(), [], 'the page logged no error');
                } finally {
                    await scenario.page?.close();
                }
            });
        }
    }
});
