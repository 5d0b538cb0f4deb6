// The keyboard mode: the page's address asks the module for it (?klavesnice).
// The cursor's frame is drawn over the picture (its rings come with the page);
// a screen reader hears the cursor's cell as the picture's active item, and what
// the controller announces through a live region.
import { $, pictures, tabs } from './elements.js';

let keyboardMode = false;
const cursor = $('cursor');
// Two items take turns, so that each move makes another the active one and a
// screen reader says it.
const cursorItems = [0, 1].map((i) => {
    const item = document.createElement('div');
    item.id = `cursor-cell-${i}`;
    item.className = 'unseen';
    item.setAttribute('role', 'option');
    item.setAttribute('aria-selected', 'true');
    return item;
});
let cursorItem = 0;

export const inKeyboardMode = () => keyboardMode;

export function startKeyboardMode() {
    keyboardMode = true;
    $('keyboard-mode-link').hidden = true;
    const caption = $('keyboard-mode-caption');
    caption.hidden = false;
    document.title = caption.textContent;
    for (const picture of pictures) {
        const image = picture.querySelector('img');
        picture.setAttribute('role', 'listbox');
        picture.setAttribute('aria-label', image.alt);
        picture.tabIndex = 0;
        image.setAttribute('aria-hidden', 'true');
    }
    for (const tab of tabs) {
        tab.tabIndex = tab.getAttribute('aria-selected') === 'true' ? 0 : -1;
    }
    // Tab leaves the window from the end of its focus chain, and Shift+Tab comes
    // back to it there, by the order of the document: in the mode "Véén!" is the
    // chain's last control, so it comes last (it stacks above the answer panel all
    // the same).
    const close = $('BitBtn1');
    close.parentElement.append(close);
}

export function showCursor(level, [left, top, width, height], said) {
    const picture = pictures[level - 1];
    Object.assign(cursor.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
    cursor.hidden = false;
    cursorItems[cursorItem].remove();
    cursorItem = 1 - cursorItem;
    const item = cursorItems[cursorItem];
    item.textContent = said;
    picture.append(cursor, item);
    for (const other of pictures.filter((each) => each !== picture)) {
        other.removeAttribute('aria-activedescendant');
    }
    picture.setAttribute('aria-activedescendant', item.id);
}

// A new text node each time, so that the same words said twice are said again.
export function announce(text) {
    $('announcer').replaceChildren(document.createTextNode(text));
}
