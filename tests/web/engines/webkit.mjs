// WebKitGTK, the engine of Safari and of every browser on an iPad: Debian's
// MiniBrowser driven by WebKitWebDriver over classic WebDriver, on the display that
// the test runs on (xvfb-run). Each page is a session of its own, and so has storage
// of its own. The engine's accessibility gives each node's role and name.
import { SCRIPTED_KEYS, dispatchScriptedKey, runningAsRoot } from './index.mjs';
import { LIVE_REGIONS } from './accessibility.mjs';
import { startDriver } from './webdriver.mjs';

const DRIVER = process.env.PERI_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebDriver's own characters for the keys that are no character.
const KEYS = {
    Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
    End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
    ArrowDown: '\uE015', F10: '\uE03A',
};
const BUTTONS = { left: 0, middle: 1, right: 2, back: 3, forward: 4 };

export async function launch() {
    // As root (CI) the web process cannot be put in its sandbox.
    const env = runningAsRoot() ? { ...process.env, WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1' } : process.env;
    const driver = await startDriver(DRIVER, [], env);
    return {
        async newPage({ width, height }) {
            const session = await driver.newSession({
                'webkitgtk:browserOptions': { binary: BROWSER, args: ['--automation'] },
            });
            await session.setWindowRect({ x: 0, y: 0, width, height });
            const key = (name, type) => (SCRIPTED_KEYS.has(name)
                ? session.execute(dispatchScriptedKey, name, type.toLowerCase())
                : session.actions([{ type: 'key', id: 'keyboard', actions: [{ type, value: KEYS[name] ?? name }] }]));
            const describe = async (element) => element && {
                role: await session.computedRole(element), name: await session.computedLabel(element),
            };
            return {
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
                click: (x, y, button) => session.actions([{
                    type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
                    actions: [
                        { type: 'pointerMove', origin: 'viewport', x: Math.floor(x), y: Math.floor(y), duration: 0 },
                        { type: 'pointerDown', button: BUTTONS[button] },
                        { type: 'pointerUp', button: BUTTONS[button] },
                    ],
                }]),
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
                close: () => session.close(),
            };
        },
        close: () => driver.stop(),
    };
}
