// Debian's chromium, headless, over its DevTools protocol; the accessibility tree as
// Chromium gives it to a screen reader.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { CHROMIUM, CHROMIUM_ARGS, accessibleFocus, liveRegions } from '../harness.mjs';
import { puppeteerEngine } from './puppeteer.mjs';

export async function launch() {
    const profile = mkdtempSync(join(tmpdir(), 'peri-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM, headless: true, userDataDir: profile, args: CHROMIUM_ARGS,
    });
    return puppeteerEngine(browser, { accessibleFocus, liveRegions },
        () => rmSync(profile, { recursive: true, force: true }));
}
