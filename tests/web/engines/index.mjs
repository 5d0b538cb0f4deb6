// The browsers that the window scenarios run in, each behind the same small
// interface, so that the scenarios' driver (../scenarios.test.mjs) is one for all:
//
//   const engine = await launchEngine('chromium' | 'firefox' | 'webkit');
//   const page = await engine.newPage({ width, height });  // fresh storage each time
//   page.goto(url) · page.url()
//   page.evaluate(fn, ...args)           fn runs in the page; args and result as JSON
//   page.waitFor(fn, timeout, ...args)   until fn(...args) in the page is truthy
//   page.click(x, y, button)             a real click at a point of the viewport;
//                                        button: left right middle back forward
//   page.keyDown(key) · page.keyUp(key)  a real key by its DOM name ("Tab",
//                                        "ArrowLeft", " ", "p", "Shift", …)
//   page.problems()                      errors and warnings the page logged, and
//                                        requests that failed, as far as the driver
//                                        hears them (a driver that hears no log reads
//                                        window.testProblems, which the scenarios'
//                                        prelude keeps in the page)
//   page.accessibleFocus()               the focused node as the engine's
//                                        accessibility gives it to a screen reader:
//                                        { role, name, active: { role, name } }
//                                        (active: its aria-activedescendant)
//   page.liveRegions()                   the outermost live regions: { role, text }
//   page.screenshot({ encoding: 'base64' })  what the viewport shows, as the
//                                        engine's driver takes it: a PNG in base64
//                                        (puppeteer's call, so that ../overlays.mjs
//                                        reads either's pages)
//   page.close() · engine.close()
//
// Each engine's file holds only what is its own: how the browser starts and how its
// driver presses, clicks and reads.
export async function launchEngine(name) {
    const engines = {
        chromium: () => import('./chromium.mjs'),
        firefox: () => import('./firefox.mjs'),
        webkit: () => import('./webkit.mjs'),
    };
    if (!engines[name]) {
        throw new Error(`no such engine: ${name} (chromium, firefox or webkit)`);
    }
    return (await engines[name]()).launch();
}

// The Menu key ("ContextMenu") is none of the keys that WebDriver can press, classic
// or BiDi: its driver sends the key's events to the focused element from a script.
// The page cannot tell them from the key's own (it reads event.key only), but the
// browser does nothing of its own with them, so this tests the page and not the
// browser's context menu.
export const SCRIPTED_KEYS = new Set(['ContextMenu']);
export function dispatchScriptedKey(key, type) {
    const target = document.activeElement ?? document.body;
    target.dispatchEvent(new KeyboardEvent(type, { key, code: key, bubbles: true, cancelable: true, composed: true }));
}
