// What the measurements of the web page share: the blank page that is their
// yardstick, a browser of their own, and the median.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// The least a page can be: its "interactive" mark as soon as it is parsed.
export const BLANK = Buffer.from('<!doctype html><html lang="cs"><meta charset="utf-8"><title>blank</title>'
    + '<script>performance.mark("interactive")</script></html>');

export function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Debian's chromium, headless, in a profile that close() removes.
export async function launchBrowser() {
    const profile = mkdtempSync(join(tmpdir(), 'peri-web-measure-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.PERI_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
    return {
        browser,
        async close() {
            await browser.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// The time of the page's "interactive" mark, once it has one.
export async function interactiveTime(page) {
    await page.waitForFunction(() => performance.getEntriesByName('interactive').length > 0,
        { timeout: 60000, polling: 20 });
    return page.evaluate(() => performance.getEntriesByName('interactive')[0].startTime);
}
