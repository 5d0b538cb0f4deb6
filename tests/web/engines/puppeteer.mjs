// A page of a browser that puppeteer drives: Chromium over its DevTools protocol,
// Firefox over WebDriver BiDi. Each page has a browser context, and so storage, of
// its own.
import { watchProblems } from '../harness.mjs';
import { SCRIPTED_KEYS, dispatchScriptedKey } from './index.mjs';

// `own`: what the engine reads its own way: { accessibleFocus(page),
// liveRegions(page), scripted: keys its driver cannot press }; `cleanUp`: after the
// browser has closed.
export function puppeteerEngine(browser, own, cleanUp = () => undefined) {
    const scripted = own.scripted ?? new Set();
    return {
        async newPage(viewport) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const problems = [];
            watchProblems(page, problems);
            await page.setViewport(viewport);
            const key = (name, type) => (scripted.has(name)
                ? page.evaluate(dispatchScriptedKey, name, type)
                : page.keyboard[type === 'keydown' ? 'down' : 'up'](name));
            return {
                goto: async (url) => { await page.goto(url); },
                url: () => page.url(),
                evaluate: (fn, ...args) => page.evaluate(fn, ...args),
                waitFor: async (fn, timeout, ...args) => { await page.waitForFunction(fn, { timeout }, ...args); },
                click: (x, y, button) => page.mouse.click(x, y, { button }),
                keyDown: (name) => key(name, 'keydown'),
                keyUp: (name) => key(name, 'keyup'),
                problems: () => problems,
                accessibleFocus: () => own.accessibleFocus(page),
                liveRegions: () => own.liveRegions(page),
                screenshot: (options) => page.screenshot(options),
                close: () => context.close(),
            };
        },
        async close() {
            await browser.close();
            cleanUp();
        },
    };
}
