import puppeteer from 'puppeteer-core';
import { startServer } from './server.mjs';
import { mkdtempSync } from 'node:fs';
const server = await startServer(process.env.PERI_WEB_SITE, { gzip: true });
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: mkdtempSync('/tmp/chr-'),
  args: ['--no-sandbox','--disable-gpu','--no-first-run','--disable-background-networking','--disable-component-update','--disable-sync'] });
for (let i = 0; i < 3; ++i) {
const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.goto(server.url);
await page.waitForFunction(() => performance.getEntriesByName('interactive').length > 0);
console.log(await page.evaluate(() => JSON.stringify({
  nav: performance.getEntriesByType('navigation').map(e => [e.domContentLoadedEventEnd|0, e.loadEventEnd|0]),
  res: performance.getEntriesByType('resource').map(e => [e.name.split('/').pop(), e.startTime|0, e.responseEnd|0]),
  marks: performance.getEntriesByType('mark').map(e => [e.name, e.startTime|0]) })));
await context.close();
}
await browser.close(); await server.close();
