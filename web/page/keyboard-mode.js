// The keyboard mode: the page's address asks the module for it (?klavesnice).
// The cursor's frame is drawn over the picture (its rings come with the page);
// a screen reader hears the cursor's cell as the picture's active item, and what
// the controller announces through a live region.
import { $, dialog, form, pictures, tabs } from './elements.js';

let keyboardMode = false;
const cursor = $('cursor');
// Each cell the cursor has stood on is an item of its picture, made the first
// time and kept in its place: a screen reader that sees its focused item removed,
// or the same item renamed, says the whole list again instead of the cell.
const cellItems = new Map();  // picture level and cell rectangle → item

function cellItem(level, picture, left, top) {
    const key = `${level}-${left}-${top}`;
    let item = cellItems.get(key);
    if (!item) {
        item = document.createElement('div');
        item.id = `cell-${key}`;
        item.className = 'unseen';
        item.setAttribute('role', 'option');
        item.setAttribute('aria-selected', 'false');
        picture.append(item);
        cellItems.set(key, item);
    }
    return item;
}

export const inKeyboardMode = () => keyboardMode;

export function startKeyboardMode() {
    if (keyboardMode) {
        return;
    }
    keyboardMode = true;
    // The window is an application, which Chromium gives readers as "embedded", a
    // word Orca says in English: it is called a window, in Czech.
    form.setAttribute('aria-roledescription', 'okno');
    form.removeAttribute('aria-description');  // which tells how to get here
    // The information is an alert dialog, named by its title and described by its
    // text, which a reader says as the focus comes into it.
    dialog.setAttribute('role', 'alertdialog');
    // The link's landmark goes too: a screen reader starts from the page's first
    // landmark when the page has loaded, and reads from there on, which it does
    // not where the first thing on the page is the window, an application.
    $('keyboard-mode-link').parentElement.hidden = true;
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
    if (cursor.parentElement !== picture) {
        picture.append(cursor);
    }
    const item = cellItem(level, picture, left, top);
    item.textContent = said;
    const before = picture.getAttribute('aria-activedescendant');
    if (before && before !== item.id) {
        $(before).setAttribute('aria-selected', 'false');
    }
    item.setAttribute('aria-selected', 'true');
    for (const other of pictures.filter((each) => each !== picture)) {
        other.removeAttribute('aria-activedescendant');
    }
    picture.setAttribute('aria-activedescendant', item.id);
}

// A new text node each time, so that the same words said twice are said again.
export function announce(text) {
    $('announcer').replaceChildren(document.createTextNode(text));
}
