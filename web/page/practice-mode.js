// The practice mode: the page's address asks the module for it (?procvicovani).
// The controller decides everything; the page shows its caption, draws the mark
// over the pressed cell and the frame round the cell asked for (both come with the
// page, drawn from the shared masks and rings, and are placed in picture pixels so
// that they scale with the picture), and runs the timer after a miss.
import { $, pictures } from './elements.js';
import { enter } from './calls.js';

const practiceMode = $('practice-mode');  // the link to the mode, or its caption in it
const keyboardModeLink = $('keyboard-mode-link');
const practiceModeLink = $('practice-mode-link');
// Each mode's link leads to the page in both modes where the other mode is on.
const BOTH_MODES = `${keyboardModeLink.search}&${practiceModeLink.search.slice(1)}`;
const marks = { tick: $('mark-tick'), cross: $('mark-cross') };
const target = $('target');
let practiceTimer = null;

export function startPracticeMode() {
    keyboardModeLink.search = BOTH_MODES;
    // The caption says it all, the keyboard mode's too.
    $('keyboard-mode-caption').hidden = true;
}

// In the keyboard mode the link to the practice mode keeps it.
export function keepKeyboardModeInPractice() {
    practiceModeLink.search = BOTH_MODES;
}

export function setCaption(caption) {
    document.title = caption;
    practiceMode.textContent = caption;
    practiceMode.className = 'mode-caption';
}

// Over the picture of `level`, beneath the keyboard mode's cursor: right above the
// picture's image.
function place(level, element, [left, top, width, height]) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px` });
    if (width !== undefined) {
        Object.assign(element.style, { width: `${width}px`, height: `${height}px` });
    }
    pictures[level - 1].querySelector('img').after(element);
    element.removeAttribute('hidden');  // the marks are SVG elements, which have no `hidden`
}

export function showMark(level, left, top, mark) {
    hideMark();
    place(level, marks[mark], [left, top]);
}

export function hideMark() {
    Object.values(marks).forEach((shown) => shown.setAttribute('hidden', ''));
}

export function showTarget(level, left, top, width, height) {
    place(level, target, [left, top, width, height]);
}

export function hideTarget() {
    target.hidden = true;
}

// One timer at a time: a new one replaces the one that runs. The timer's end that
// comes while a box is open reaches nothing, as on the desktop.
export function startTimer(milliseconds) {
    stopTimer();
    practiceTimer = setTimeout(() => {
        practiceTimer = null;
        enter('peri_timer_elapsed');
    }, milliseconds);
}

export function stopTimer() {
    clearTimeout(practiceTimer);
    practiceTimer = null;
}

// A miss waits for the next question: the question line says where the element was.
export const missWaits = () => practiceTimer !== null;
