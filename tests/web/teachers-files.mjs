// Data files as a teacher makes them, for the tests of the own-file picker: every
// element under one name and symbol, in one group, with the table's section, so
// that the checker finds nothing in them; and files that it finds faults in or
// calls no data file.
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { windows1250 } from './harness.mjs';

// Every element named `name` with symbol `symbol`; `info(n)` gives its line of
// information.
export function teachersFile(name, symbol, info = (n) => `O prvku ${n}`) {
    const lines = [];
    for (let n = 1; n <= 110; ++n) {
        lines.push(`[${n}]`, `N=${name}`, `Z=${symbol}`, 'S=skupina učitele', `I1=${info(n)}`);
    }
    lines.push('[skupina učitele]', 'N=Skupina učitele', 'I1=O skupině', '[T]', 'I1=O tabulce');
    return windows1250(`${lines.join('\r\n')}\r\n`);
}

// Picks a file in which the checker finds faults, and waits for their list.
export async function pickFaultyFile(page, folder, name, bytes) {
    const file = join(folder, name);
    writeFileSync(file, bytes);
    try {
        await (await page.$('#data-file-input')).uploadFile(file);
        await page.waitForSelector('#findings[open]', { timeout: 20000 });
    } finally {
        rmSync(file, { force: true });
    }
}

// The list as the page shows it: its title and its items.
export const findingsShown = (page) => page.$eval('#findings', (box) => ({
    title: box.querySelector('h2').textContent,
    items: [...box.querySelectorAll('li')].map((item) => item.textContent),
}));

// Closes the list with one of its buttons: 'use' or 'keep'.
export async function answerFindings(page, choice) {
    await page.click(`#findings button[value="${choice}"]`);
    await page.waitForSelector('#findings:not([open])');
}
