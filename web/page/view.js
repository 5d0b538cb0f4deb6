// What the controller asks of the window (web/WebQuiz.cpp calls these through the
// object that the page hands to the module).
import { $, focusable, form, tabs, tools } from './elements.js';
import { endRunning } from './calls.js';
import { announce, inKeyboardMode, showCursor } from './keyboard-mode.js';
import { openBox } from './message.js';
import { hideMark, hideTarget, setCaption, showMark, showTarget, startTimer, stopTimer } from './practice-mode.js';

const pages = [...document.querySelectorAll('#Notebook1 .page')];
const rgb = (red, green, blue) => `rgb(${red}, ${green}, ${blue})`;

// The program ends: a browser closes only a window that a script opened;
// elsewhere the program ends in the page, visibly, and can be started again.
function endProgram() {
    endRunning();
    window.close();
    form.hidden = true;
    tools.hidden = true;
    $('ended').hidden = false;
    $('restart').focus();
}

$('restart').addEventListener('click', () => window.location.reload());

export const view = {
    setText: (control, text) => { $(control).textContent = text; },
    setBackground: (control, r, g, b) => { $(control).style.backgroundColor = rgb(r, g, b); },
    setTextColour: (control, r, g, b) => { $(control).style.color = rgb(r, g, b); },
    setCurrentTab: (index) => {
        const focusOnStrip = tabs.includes(document.activeElement);
        tabs.forEach((tab, i) => {
            tab.setAttribute('aria-selected', String(i === index));
            if (inKeyboardMode()) {
                tab.tabIndex = i === index ? 0 : -1;
            }
        });
        // The strip keeps the focus: on its current tab.
        if (focusOnStrip) {
            tabs[index].focus();
        }
    },
    showPage: (index) => pages.forEach((page, i) => { page.hidden = i !== index; }),
    focus: (control) => focusable($(control)).focus(),
    check: (radio) => { focusable($(radio)).checked = true; },
    showMessage: (title, lines) => openBox(title, lines, false),
    showError: (title, text) => openBox(title, [text], true),
    close: endProgram,
    showCursor: (level, left, top, width, height, said) => showCursor(level, [left, top, width, height], said),
    announce,
    setCaption,
    showMark,
    hideMark,
    showTarget,
    hideTarget,
    startTimer,
    stopTimer,
};
