// The level pictures, drawn by the module as the desktop programs draw theirs, not
// downloaded: the first one while the window is made, the others right after it,
// one at a time, so that the pupil can answer meanwhile. <html data-pictures="drawn">
// says that all five are there. A picture kept from an earlier visit is shown
// in place of drawing it (offline.js).
import { pictures, root } from './elements.js';
import { currentQuiz, noCallWaiting } from './calls.js';
import { keepPicture, keptPicture } from './offline.js';

// The picture of `level` drawn by `quiz`, the module of a start, as a BMP file;
// null where that module has stopped, or a new start has replaced it, meanwhile.
async function drawPicture(quiz, level) {
    await noCallWaiting();  // a box is open: the module takes no call until it closes
    if (currentQuiz() !== quiz) {
        return null;
    }
    const begun = performance.now();
    const offset = quiz.ccall('peri_level_picture', 'number', ['number'], [level]);
    const size = quiz.ccall('peri_picture_size', 'number', [], []);
    const file = new Blob([quiz.HEAPU8.slice(offset, offset + size)], { type: 'image/bmp' });
    performance.measure(`picture ${level} drawn`, { start: begun });  // for the measurements
    keepPicture(level, file);
    return file;
}

// Settles once the browser has decoded the picture.
async function showPicture(level, file) {
    const image = pictures[level - 1].querySelector('img');
    if (image.src.startsWith('blob:')) {
        URL.revokeObjectURL(image.src);
    }
    const source = URL.createObjectURL(file);
    image.src = source;
    try {
        await image.decode();
    } catch (error) {
        if (image.src === source) {
            throw error;
        }  // else a later start has shown its own picture meanwhile
    }
}

// The first level's picture kept from an earlier visit, asked for as soon as the
// page starts and shown as it comes, while the module loads.
export function showKeptFirstPicture() {
    const kept = keptPicture(1);
    const shown = kept.then((file) => file && showPicture(1, file));
    shown.catch(() => {});  // awaited by the start that uses it
    return { kept, shown };
}

// The first level's picture of a start: the kept one, or one drawn now by the
// module and decoded by the browser while the window is made. Resolves once it is
// drawn, to `shown`, which settles when the browser shows it.
export async function startFirstPicture(quiz, keptFirst) {
    const shown = (await keptFirst.kept) ? keptFirst.shown : showPicture(1, await drawPicture(quiz, 1));
    shown.catch(() => {});  // awaited after the window's own start
    return { shown };
}

// The pictures of the other levels, for the module of this start only: a start
// that failed, and was followed by one with the served file, draws no more.
export function showOtherPictures() {
    const drawing = currentQuiz();
    const next = (level) => setTimeout(async () => {
        if (currentQuiz() !== drawing) {
            return;
        }
        if (level > pictures.length) {
            root.dataset.pictures = 'drawn';
            return;
        }
        const file = (await keptPicture(level)) ?? (await drawPicture(drawing, level));
        if (!file || currentQuiz() !== drawing) {
            return;
        }
        await showPicture(level, file);
        next(level + 1);
    });
    next(2);
}
