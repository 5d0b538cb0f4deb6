// The window's boxes: the message, or the error box with its stop icon, each with
// one OK button.
import { $, dialog } from './elements.js';

// The promise settles when the pupil has closed the box.
export function openBox(title, lines, error) {
    $('message-title').textContent = title;
    $('message-icon').hidden = !error;
    $('message-body').replaceChildren(...lines.map((line) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        return paragraph;
    }));
    return new Promise((resolve) => {
        // The window goes on once the browser has drawn the focus given back, which
        // it reports to screen readers then: a reader says where the focus is before
        // what the window says next (a new question), instead of cutting that off.
        dialog.addEventListener('close', () => requestAnimationFrame(() => requestAnimationFrame(resolve)),
            { once: true });
        dialog.returnValue = '';
        // The page behind a modal box leaves the accessibility tree and comes back
        // as it closes; a reader would read the last announcement again then.
        $('announcer').replaceChildren();
        dialog.showModal();
        $('message-ok').focus();
    });
}
