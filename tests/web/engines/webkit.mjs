// WebKitGTK, the engine of Safari and of every browser on an iPad: Debian's
// MiniBrowser driven by WebKitWebDriver over classic WebDriver, on the display that
// the test runs on (xvfb-run). Each page is a window of its own in one session: a
// browser started afresh for each page now and then never answers WebDriver. The
// windows share storage, which the scenarios do not use. The engine's accessibility
// gives each node's role and name.
//
// The mouse is the display's own, moved and clicked with xdotool: WebKitGTK's
// WebDriver releases every button as the left one (the page gets a click after a
// right press, and the right button stays down for the next press), which no mouse
// does.
import { execFileSync } from 'node:child_process';

import { SCRIPTED_KEYS, dispatchScriptedKey } from './index.mjs';
import { LIVE_REGIONS } from './accessibility.mjs';
import { startDriver } from './webdriver.mjs';

const DRIVER = process.env.PERI_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const BROWSER = process.env.PERI_WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebDriver's own characters for the keys that are no character.
const KEYS = {
    Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
    End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
    ArrowDown: '\uE015', F10: '\uE03A',
};
// The X server's numbers of the mouse buttons.
const BUTTONS = { left: 1, middle: 2, right: 3, back: 8, forward: 9 };
const xdotool = (...args) => execFileSync('xdotool', args.map(String));

// Where the viewport's top left corner is on the screen, as the page sees the mouse.
async function viewportOrigin(page) {
    await page.evaluate(() => {
        window.testOrigin = null;
        window.addEventListener('pointermove', (event) => {
            window.testOrigin = [event.screenX - event.clientX, event.screenY - event.clientY];
        }, { capture: true, once: true });
    });
    xdotool('mousemove', 300, 300, 'mousemove', 301, 301);  // one of them moves it
    await page.waitFor(() => window.testOrigin, 10000);
    return page.evaluate(() => window.testOrigin);
}

export async function launch() {
    // As root (where CI runs) too, the web process runs in its sandbox (bubblewrap).
    const driver = await startDriver(DRIVER);
    // Its first window stays open beneath the pages, since the session ends with its
    // last window.
    const session = await driver.newSession({
        'webkitgtk:browserOptions': { binary: BROWSER, args: ['--automation'] },
    });
    const first = await session.currentWindow();
    return {
        async newPage({ width, height }) {
            await session.switchToWindow(await session.newWindow());
            // The window's size holds its toolbar: the window grows by what the
            // viewport lacks, so that the page is laid out as in the other engines.
            await session.setWindowRect({ x: 0, y: 0, width, height });
            const [innerWidth, innerHeight] = await session.execute(() => [window.innerWidth, window.innerHeight]);
            await session.setWindowRect({ x: 0, y: 0, width: 2 * width - innerWidth, height: 2 * height - innerHeight });
            const key = (name, type) => (SCRIPTED_KEYS.has(name)
                ? session.execute(dispatchScriptedKey, name, type.toLowerCase())
                : session.actions([{ type: 'key', id: 'keyboard', actions: [{ type, value: KEYS[name] ?? name }] }]));
            const describe = async (element) => element && {
                role: await session.computedRole(element), name: await session.computedLabel(element),
            };
            let origin;  // of the viewport on the screen
            const page = {
                goto: (url) => session.goto(url),
                url: () => session.url(),
                evaluate: (fn, ...args) => session.execute(fn, ...args),
                async waitFor(fn, timeout, ...args) {
                    await session.setTimeouts({ script: timeout + 5000 });
                    const waited = await session.executeAsync(async (source, limit, given) => {
                        const condition = new Function(`return (${source}).apply(null, arguments);`);
                        const until = performance.now() + limit;
                        while (!condition(...given)) {
                            if (performance.now() > until) {
                                return { thrown: `waiting failed: ${limit} ms exceeded` };
                            }
                            await new Promise(requestAnimationFrame);
                        }
                        return null;
                    }, String(fn), timeout, args);
                    if (waited?.thrown) {
                        throw new Error(waited.thrown);
                    }
                },
                async click(x, y, button) {
                    origin ??= await viewportOrigin(page);
                    // The click is over when the page has had the button's release.
                    const released = await session.execute(() => {
                        if (window.testReleases === undefined) {
                            window.testReleases = 0;
                            window.addEventListener('pointerup', () => { window.testReleases += 1; }, true);
                        }
                        return window.testReleases;
                    });
                    // The server takes the move before the click, so the click is where it went.
                    xdotool('mousemove', Math.floor(origin[0] + x), Math.floor(origin[1] + y), 'click', BUTTONS[button]);
                    await page.waitFor((before) => window.testReleases > before, 10000, released);
                },
                keyDown: (name) => key(name, 'keyDown'),
                keyUp: (name) => key(name, 'keyUp'),
                problems: () => session.execute(() => window.testProblems ?? []),
                async accessibleFocus() {
                    const focused = await session.activeElement();
                    const id = await session.execute((e) => e.getAttribute('aria-activedescendant'), focused);
                    const active = id ? await session.findElement(`[id="${id}"]`) : undefined;
                    return { ...await describe(focused), active: await describe(active) };
                },
                async liveRegions() {
                    const regions = await session.execute(LIVE_REGIONS);
                    return Promise.all(regions.map(async ({ element, live, text }) => ({
                        role: await session.computedRole(element), live, text,
                    })));
                },
                // WebDriver's screenshot is always a PNG in base64.
                screenshot: () => session.screenshot(),
                async close() {
                    await session.closeWindow();
                    await session.switchToWindow(first);
                },
            };
            return page;
        },
        async close() {
            await session.close();
            await driver.stop();
        },
    };
}
