// Data files as a teacher makes them, for the tests of the own-file picker: every
// element under one name and symbol, in one group, with the table's section, so
// that the checker finds nothing in them; and files that it finds faults in or
// calls no data file.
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
