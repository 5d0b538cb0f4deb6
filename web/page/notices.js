// What the page says about itself: a notice among its tools, or, where the program
// does not run, what happened in place of the window.
import { $, dialog, form, root } from './elements.js';
import { layout } from './layout.js';

// A paragraph in the tools; empty, none.
export function showNotice(text) {
    $('notice').textContent = text;
    $('notice').hidden = !text;
    layout();
}

// The program does not run: what happened, what to do, and the details.
export function showFailure(what, advice, details) {
    root.dataset.state = 'failed';
    if (dialog.open) {
        dialog.close();
    }
    form.hidden = true;
    const shown = $('ended');
    shown.querySelector('p').textContent = what;
    shown.querySelector('p + p').textContent = advice;
    $('ended-details').textContent = details ? `Podrobnosti: ${details}` : '';
    $('ended-details').hidden = !details;
    shown.hidden = false;
}
