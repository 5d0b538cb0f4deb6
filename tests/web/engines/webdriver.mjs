// A small client of classic WebDriver (the W3C protocol over HTTP), as much of it as
// the scenarios use: sessions, navigation, scripts, input actions, the active
// element and its computed role and label, screenshots.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const COMMAND_TIMEOUT = 60000;  // longer than any wait in the page

// A port that nothing listens on now.
function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Starts the driver program on a free port and waits until it answers.
export async function startDriver(program) {
    const port = await freePort();
    const driver = spawn(program, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'] });
    const exited = new Promise((resolve) => driver.once('exit', resolve));
    const base = `http://127.0.0.1:${port}`;
    // A command that the driver never answers fails, and says which it was.
    const send = async (method, path, body) => {
        const response = await fetch(`${base}${path}`, {
            method,
            headers: { 'Content-Type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(COMMAND_TIMEOUT),
        }).catch((error) => {
            throw new Error(`WebDriver ${method} ${path} ${JSON.stringify(body)?.slice(0, 200)}: ${error.message}`);
        });
        const { value } = await response.json();
        if (!response.ok) {
            throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
        }
        return value;
    };
    const deadline = Date.now() + 10000;
    for (;;) {
        const ready = await send('GET', '/status').then((status) => status.ready, () => false);
        if (ready) {
            break;
        }
        if (driver.exitCode !== null || Date.now() > deadline) {
            throw new Error(`${program} did not start`);
        }
        await new Promise((resolve) => { setTimeout(resolve, 50); });  // the driver's start has no event to await
    }
    return {
        async newSession(capabilities) {
            const { sessionId } = await send('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
            return session(send, `/session/${sessionId}`);
        },
        async stop() {
            driver.kill();
            await exited;
        },
    };
}

function session(send, prefix) {
    const command = (method, path, body) => send(method, `${prefix}${path}`, body);
    // A function and its arguments as a script; elements go both ways as references.
    const script = (fn, args) => ({ script: `return (${fn}).apply(null, arguments);`, args });
    return {
        goto: (url) => command('POST', '/url', { url }),
        url: () => command('GET', '/url'),
        setWindowRect: (rect) => command('POST', '/window/rect', rect),
        currentWindow: () => command('GET', '/window'),
        newWindow: async () => (await command('POST', '/window/new', { type: 'window' })).handle,
        switchToWindow: (handle) => command('POST', '/window', { handle }),
        closeWindow: () => command('DELETE', '/window'),
        execute: (fn, ...args) => command('POST', '/execute/sync', script(fn, args)),
        // `fn(...args)` may return a promise, which is awaited in the page.
        executeAsync: (fn, ...args) => command('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
                Promise.resolve((${fn}).apply(null, [...arguments].slice(0, -1))).then(done, (error) => done({ thrown: String(error) }));`,
            args,
        }),
        setTimeouts: (timeouts) => command('POST', '/timeouts', timeouts),
        actions: (actions) => command('POST', '/actions', { actions }),
        activeElement: () => command('GET', '/element/active'),
        findElement: (css) => command('POST', '/element', { using: 'css selector', value: css }),
        computedRole: (element) => command('GET', `/element/${element[ELEMENT]}/computedrole`),
        computedLabel: (element) => command('GET', `/element/${element[ELEMENT]}/computedlabel`),
        // The viewport as a PNG, in base64.
        screenshot: () => command('GET', '/screenshot'),
        close: () => command('DELETE', ''),
    };
}
