// The page offline: the service worker (sw.js) keeps the site's files, so that a
// later visit starts without a network, and beside them the level pictures that
// the page drew, so that a later visit shows those at once. A newer version of the
// site, once kept, waits until the page offers it and is reloaded.
import { $, FROM_FOLDER, tools } from './elements.js';
import { layout } from './layout.js';

const drawnPictures = [];  // by level - 1, as BMP files
let pictureCopy = null;    // the name of the service worker's copy, from its first answer
const controlledAtStart = !FROM_FOLDER && Boolean(navigator.serviceWorker?.controller);

// The service worker's answer for the kept picture of `level`; it names its copy.
async function askForKept(level) {
    const response = await fetch(`drawn/level${level}.bmp`);
    pictureCopy ??= response.headers.get('X-Copy');
    return response;
}

// The picture of `level` kept from an earlier visit, or null.
export async function keptPicture(level) {
    if (!controlledAtStart && pictureCopy === null) {
        return null;
    }
    try {
        const response = await askForKept(level);
        const file = await response.blob();  // none kept: no content
        return response.status === 200 && file.size > 0 ? file : null;
    } catch {
        return null;
    }
}

function handOver(level) {
    if (pictureCopy && drawnPictures[level - 1]) {
        fetch(`drawn/level${level}.bmp`, {
            method: 'PUT', body: drawnPictures[level - 1], headers: { 'X-Copy': pictureCopy },
        }).then((response) => response.arrayBuffer()).catch(() => undefined);
    }
}

// A picture that the page has drawn, for the service worker to keep.
export function keepPicture(level, file) {
    drawnPictures[level - 1] = file;
    handOver(level);
}

// A first visit: once the service worker has kept the files, the pictures drawn
// so far go beside them, and the later ones as they are drawn.
if (!controlledAtStart && !FROM_FOLDER && 'serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', async () => {
        if (pictureCopy === null) {
            try {
                await (await askForKept(1)).arrayBuffer();
            } catch {
                return;
            }
            drawnPictures.forEach((_, i) => handOver(i + 1));
        }
    });
}

// A newer version, kept and waiting while this one runs: a button loads it, and it
// takes over the page on that reload.
function offerNewVersion(worker) {
    if (!navigator.serviceWorker.controller || $('new-version')) {
        return;
    }
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'new-version';
    button.className = 'tool-button';
    button.textContent = 'Je k dispozici nová verze – načíst';
    button.addEventListener('click', () => {
        navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload(), { once: true });
        worker.postMessage('take-over');
    });
    const line = document.createElement('p');
    line.append(button);
    tools.insertBefore(line, $('notice'));
    layout();
}

function watchForNewVersion(worker) {
    if (worker?.state === 'installed') {
        offerNewVersion(worker);
    }
    worker?.addEventListener('statechange', () => {
        if (worker.state === 'installed') {
            offerNewVersion(worker);
        }
    });
}

// Once the program has started: the service worker, which keeps the files of
// this version, and looks for a newer one.
export async function keepSiteOffline() {
    if (!('serviceWorker' in navigator) || FROM_FOLDER) {
        return;
    }
    try {
        const registration = await navigator.serviceWorker.register('sw.js');
        watchForNewVersion(registration.waiting);
        watchForNewVersion(registration.installing);
        registration.addEventListener('updatefound', () => watchForNewVersion(registration.installing));
    } catch {
        // no service worker: the page runs without a copy
    }
}
