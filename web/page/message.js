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
        dialog.addEventListener('close', () => resolve(), { once: true });
        dialog.returnValue = '';
        dialog.showModal();
        $('message-ok').focus();
    });
}
