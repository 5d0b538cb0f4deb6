// Fitting the window to the screen: as large as the screen allows, sharp where it
// can be, with the page's tools below it or beside it.
import { $, form, pictures, root, tools } from './elements.js';

const MIN_TARGET = 24;  // the smallest comfortable cell width, in CSS pixels
const TOOLS_SIDE_WIDTH = 170;

export function layout() {
    // A little room round the window where the screen has it to spare.
    const margin = Math.min(root.clientWidth, root.clientHeight) >= 500 ? 8 : 0;
    const width = root.clientWidth - 2 * margin;
    const height = root.clientHeight - 2 * margin;
    const formWidth = form.offsetWidth;
    const formHeight = form.offsetHeight;
    const portrait = height > width;
    const hint = $('turn-hint');

    // The tools go below the window or, on a wide screen, beside it: wherever the
    // window can be larger.
    tools.style.width = '';
    hint.hidden = true;
    const below = tools.offsetHeight + 8;
    const belowScale = Math.min(width / formWidth, (height - below) / formHeight);
    const besideScale = Math.min((width - TOOLS_SIDE_WIDTH) / formWidth, height / formHeight);
    const beside = besideScale > belowScale;
    let scale = Math.max(belowScale, besideScale, 0.1);

    // Whole device pixels per picture pixel keep the pictures sharp: a scale close
    // above a whole one is taken down to it. From two device pixels on, the pictures
    // are drawn with hard edges; below, smoothly, so that no line is lost.
    const ratio = window.devicePixelRatio || 1;
    const devicePixels = scale * ratio;
    if (devicePixels >= 1 && Math.floor(devicePixels) / devicePixels >= 0.9) {
        scale = Math.floor(devicePixels) / ratio;
    }
    root.classList.toggle('pixelated', devicePixels >= 2);

    // Cells narrower than a finger: a portrait screen is better turned.
    hint.hidden = !(portrait && scale * Number(pictures[0].dataset.cellWidth) < MIN_TARGET);

    const snap = (value) => Math.round(value * ratio) / ratio;
    const used = [formWidth * scale + (beside ? TOOLS_SIDE_WIDTH : 0),
        formHeight * scale + (beside ? 0 : tools.offsetHeight + 8)];
    const left = snap(margin + Math.max((width - used[0]) / 2, 0));
    const top = snap(margin + Math.max((height - used[1]) / 2, 0));
    const scaler = $('scaler');
    scaler.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    tools.classList.toggle('beside', beside);
    if (beside) {
        tools.style.width = `${TOOLS_SIDE_WIDTH - 16}px`;
        tools.style.left = `${left + formWidth * scale + 16}px`;
        tools.style.top = `${top}px`;
    } else {
        tools.style.left = `${left}px`;
        tools.style.top = `${top + formHeight * scale + 8}px`;
        tools.style.width = `${Math.max(formWidth * scale, Math.min(width, 300))}px`;
    }
    // The message's text as large as the window's, but never tiny or huge.
    const windowFont = parseFloat(getComputedStyle(form).fontSize);
    root.style.setProperty('--message-font-size', `${Math.min(Math.max(windowFont * scale, 13), 20)}px`);
    root.dataset.scale = String(scale);
}

window.addEventListener('resize', layout);
