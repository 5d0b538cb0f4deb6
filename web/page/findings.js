// What the checker found in a teacher's own file, shown before the page uses it:
// each finding as the checker prints it, with its line, and the teacher's choice
// to use the file as it is or to keep the data as they are.
let box = null;

function makeBox() {
    box = document.createElement('dialog');
    box.id = 'findings';
    box.setAttribute('aria-labelledby', 'findings-title');
    box.innerHTML = '<form method="dialog"><h2 id="findings-title"></h2><ul id="findings-list"></ul>'
        + '<p id="findings-more" hidden></p>'
        + '<p>Program takový soubor přečte, ale ukáže to, co je tu popsané. Soubor můžete opravit a vybrat znovu.</p>'
        + '<div class="findings-buttons"><button value="use">Přesto použít</button>'
        + '<button value="keep" autofocus>Nepoužít</button></div></form>';
    document.body.append(box);
}

// Settles with true when the teacher chose to use the file.
export function showFindings(name, check) {
    if (!box) {
        makeBox();
    }
    box.querySelector('#findings-title').textContent = `Soubor ${name}: ${check.summary}`;
    box.querySelector('#findings-list').replaceChildren(...check.findings.map((finding) => {
        const item = document.createElement('li');
        item.textContent = finding;
        return item;
    }));
    const more = box.querySelector('#findings-more');
    more.textContent = `… a ${check.count - check.findings.length} dalších (všechny vypíše periodicka-tabulka-kontrola).`;
    more.hidden = check.count <= check.findings.length;
    return new Promise((resolve) => {
        box.addEventListener('close', () => resolve(box.returnValue === 'use'), { once: true });
        box.returnValue = '';
        box.showModal();
    });
}
