// Keys: each keydown is translated into the controller's names and handed on with
// where the focus is. The controller decides what the key does and whether the
// browser may do its own with it; nothing about keys is decided here.
import { enter } from './calls.js';

// The keys by the controller's names; a letter goes by its place on the keyboard
// (event.code), so that Shift and Alt do not change it.
const KEY_NAMES = {
    Tab: 'Tab', Enter: 'Enter', ' ': 'Space', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up',
    ArrowDown: 'Down', Home: 'Home', End: 'End', ContextMenu: 'Menu', F10: 'F10',
};

// The key by its name; WebKitGTK names Tab with Shift held "Unidentified", and its
// place on the keyboard says what it is.
const keyOf = (event) => (event.code === 'Tab' ? 'Tab' : event.key);

// The focus: the name of the window's control that has it (or ''), and whether it
// is outside the window, on one of the page's own controls.
function focusPlace() {
    const active = document.activeElement;
    const inWindow = active?.closest('.form');
    return {
        focused: active?.closest('.form .control')?.id ?? '',
        outside: Boolean(active && active !== document.body && !inWindow),
    };
}

// The module answers 1 where the browser must not act on the key. A key whose work
// opens a box has been used: the call then waits, and answers with a promise.
// Without a module to take the key (while the page loads, or under a box) the key
// is the browser's.
document.addEventListener('keydown', (event) => {
    const letter = /^Key([A-Z])$/.exec(event.code)?.[1];
    const { focused, outside } = focusPlace();
    const withheld = enter('peri_key', 'number',
        ['string', 'number', 'number', 'number', 'number', 'string', 'number'], [
            letter ? 'Letter' : KEY_NAMES[keyOf(event)] ?? 'Other', letter?.charCodeAt(0) ?? 0,
            Number(event.shiftKey), Number(event.ctrlKey || event.metaKey), Number(event.altKey), focused,
            Number(outside)]);
    if (withheld === 1 || withheld instanceof Promise) {
        event.preventDefault();
    }
});
