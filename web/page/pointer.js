// Presses on the tabs and the pictures, by mouse or touch, and clicks on the
// buttons and radio buttons, translated into the controller's calls. Only the
// touch gestures are decided here: a tap is a left press and a long press a right
// one.
import { dialog, focusable, form, pictures, tabs } from './elements.js';
import { callWaits, enter } from './calls.js';

const LONG_PRESS_MS = 500;  // a touch held this long asks for information
const TOUCH_SLOP = 12;      // CSS pixels a touch may wander and still be a tap

// The names the controller gives the pointer buttons, by MouseEvent.button; back,
// forward and any further button are "other", which presses nothing.
// A press counts only where its button is down: WebKitGTK reports the back and
// forward buttons as button 0 with no button held.
const BUTTON_NAMES = ['left', 'middle', 'right'];
const BUTTON_BITS = [1, 4, 2];
const buttonName = (event) => (event.buttons & BUTTON_BITS[event.button] ? BUTTON_NAMES[event.button] : 'other');

for (const tab of tabs) {
    tab.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        enter('peri_press_tab', null, ['number', 'string'], [Number(tab.dataset.index), buttonName(event)]);
    });
}

// The picture pixel under a point of the screen, whatever the window's scale,
// within the picture control.
function picturePoint(picture, clientX, clientY) {
    const box = picture.getBoundingClientRect();
    const scale = box.width / picture.offsetWidth;
    const clamp = (value, size) => Math.min(Math.max(value, 0), size - 1);
    return [
        clamp(Math.floor((clientX - box.left) / scale), picture.offsetWidth),
        clamp(Math.floor((clientY - box.top) / scale), picture.offsetHeight),
    ];
}

function pressPicture(picture, [x, y], button) {
    enter('peri_press_picture', null, ['number', 'number', 'number', 'string'],
        [Number(picture.dataset.level), x, y, button]);
}

// The touch under way: a tap is a left press; held for LONG_PRESS_MS it is a right
// press. Both take the point where the finger came down.
let touch = null;

function cancelTouch() {
    if (touch) {
        clearTimeout(touch.timer);
        touch = null;
    }
}

for (const picture of pictures) {
    picture.addEventListener('pointerdown', (event) => {
        event.preventDefault();  // no focus change, no selection, no scrolling
        const point = picturePoint(picture, event.clientX, event.clientY);
        if (event.pointerType === 'mouse') {
            pressPicture(picture, point, buttonName(event));
            return;
        }
        cancelTouch();
        if (!event.isPrimary || callWaits()) {
            return;
        }
        touch = {
            id: event.pointerId,
            x: event.clientX,
            y: event.clientY,
            timer: setTimeout(() => {
                touch = null;
                pressPicture(picture, point, 'right');
            }, LONG_PRESS_MS),
            tap: () => pressPicture(picture, point, 'left'),
        };
    });
    picture.addEventListener('pointermove', (event) => {
        if (touch && event.pointerId === touch.id &&
            Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > TOUCH_SLOP) {
            cancelTouch();
        }
    });
    picture.addEventListener('pointerup', (event) => {
        if (touch && event.pointerId === touch.id) {
            const { tap } = touch;
            cancelTouch();
            tap();
        }
    });
    picture.addEventListener('pointercancel', cancelTouch);
}

// The browser's own meaning of the other buttons stays out of the window and its
// boxes: no context menu, and no going back or forward in the history on the back
// and forward buttons (which a browser does on their release).
for (const area of [form, dialog]) {
    area.addEventListener('contextmenu', (event) => event.preventDefault());
    area.addEventListener('pointerup', (event) => {
        if (event.button > 2) {
            event.preventDefault();
        }
    });
}

// A click on a button or radio button: the pointer's, or a screen reader's action
// (the browser's own click on Enter and the space bar the controller withholds).
for (const button of form.querySelectorAll('.glyph-button')) {
    button.addEventListener('click', () => enter('peri_click', null, ['string'], [button.id]));
}
for (const radio of form.querySelectorAll('.radio')) {
    focusable(radio).addEventListener('click', () => enter('peri_click', null, ['string'], [radio.id]));
}
