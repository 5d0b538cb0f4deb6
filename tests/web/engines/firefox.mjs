// Debian's Firefox ESR, headless, driven by puppeteer over WebDriver BiDi. BiDi reads
// no accessibility tree; it finds the nodes of a role and name in it, so a node's
// role and name are asked of it: the node that the engine finds by them is the one.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { SCRIPTED_KEYS } from './index.mjs';
import { puppeteerEngine } from './puppeteer.mjs';
import { LIVE_REGIONS, ROLES } from './accessibility.mjs';

const FIREFOX = process.env.PERI_FIREFOX || '/usr/bin/firefox-esr';

// Whether Firefox's accessibility finds `element` (a handle) as `role`, named `name`
// where given.
async function isAccessible(page, element, role, name) {
    const found = await page.$$(`aria/${name ?? ''}[role="${role}"]`);
    try {
        return await page.evaluate((one, ...all) => all.includes(one), element, ...found);
    } finally {
        await Promise.all(found.map((handle) => handle.dispose()));
    }
}

async function roleOf(page, element) {
    for (const role of ROLES) {
        if (await isAccessible(page, element, role)) {
            return role;
        }
    }
    return 'none of the roles asked';
}

// The name that the page gives a node (its label, else its text), as the engine
// confirms it.
async function nameOf(page, element, role) {
    const given = await page.evaluate((e) => e.getAttribute('aria-label') ?? e.textContent, element);
    return await isAccessible(page, element, role, given) ? given : `not "${given}"`;
}

async function describe(page, element) {
    const role = await roleOf(page, element);
    return { role, name: await nameOf(page, element, role) };
}

async function accessibleFocus(page) {
    const focused = await page.evaluateHandle(() => document.activeElement);
    const active = await page.evaluateHandle((e) => {
        const id = e?.getAttribute('aria-activedescendant');
        return id ? document.getElementById(id) : null;
    }, focused);
    const hasActive = await page.evaluate((e) => e !== null, active);
    return { ...await describe(page, focused), active: hasActive ? await describe(page, active) : undefined };
}

async function liveRegions(page) {
    const regions = await page.evaluateHandle(LIVE_REGIONS);
    const count = await page.evaluate((all) => all.length, regions);
    const described = [];
    for (let i = 0; i < count; ++i) {
        const region = await page.evaluateHandle((all, at) => all[at].element, regions, i);
        const { live, text } = await page.evaluate((all, at) => ({ live: all[at].live, text: all[at].text }), regions, i);
        described.push({ role: await roleOf(page, region), live, text });
    }
    return described;
}

// As root (where CI runs) too, headless Firefox needs nothing more: no display, no
// flag.
export async function launch() {
    const profile = mkdtempSync(join(tmpdir(), 'peri-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: FIREFOX, headless: true, userDataDir: profile,
    });
    return puppeteerEngine(browser, { accessibleFocus, liveRegions, scripted: SCRIPTED_KEYS },
        () => rmSync(profile, { recursive: true, force: true }));
}
