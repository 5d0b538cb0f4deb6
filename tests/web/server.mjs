// A small static web server for the tests and the measurements: serves a folder on
// a free port of localhost. Files in `overrides` (path → bytes) are served in place
// of the folder's; `types` (extension → Content-Type) overrides the types it sends,
// as a carelessly configured server does; `stalled` paths are never answered; gzip
// is used when `gzip` is set and the browser accepts it. An override may also be an
// answer of its own, { status, type, body }: an error, or a school's login portal.
// With `plain` set on the server it answers as a plain server does (python's
// http.server, many a school's): no Cache-Control, a Last-Modified that lies a
// month back for every file as it was at the start, and "not modified" where the
// browser asks with that date. `served` lists what was sent: each path, its bytes
// and when it was asked for (Date.now()).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
    '.INI': 'text/plain; charset=windows-1250',
};

export async function startServer(root, { overrides = new Map(), types = {}, stalled = [], gzip = false } = {}) {
    const served = [];
    const packed = new Map();  // each file gzipped once
    // A plain server's files: path → { digest, time }; each new version a second
    // later than the one before at least, as HTTP tells time in seconds.
    const versions = new Map();
    const modified = (file, body) => {
        const digest = createHash('sha256').update(body).digest('hex');
        const known = versions.get(file);
        if (known?.digest !== digest) {
            const time = known ? Math.max(Date.now(), known.time + 1000) : Date.now() - 30 * 24 * 3600 * 1000;
            versions.set(file, { digest, time });
        }
        return new Date(versions.get(file).time).toUTCString();
    };
    const site = { plain: false };
    const server = createServer(async (request, response) => {
        const at = Date.now();
        const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const file = path.endsWith('/') ? `${path}index.html` : path;
        if (stalled.includes(file)) {
            return;
        }
        try {
            let body = overrides.get(file);
            if (body === null) {
                throw new Error('removed');
            }
            if (body?.status) {
                response.writeHead(body.status, { 'Content-Type': body.type });
                response.end(body.body);
                return;
            }
            body ??= await readFile(join(root, normalize(file).replace(/^(\.\.[/\\])+/, '')));
            const type = types[extname(file)] ?? TYPES[extname(file)] ?? 'application/octet-stream';
            const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
            if (site.plain) {
                delete headers['Cache-Control'];
                headers['Last-Modified'] = modified(file, body);
                if (request.headers['if-modified-since'] === headers['Last-Modified']) {
                    served.push({ path: file, bytes: 0, notModified: true });
                    response.writeHead(304, headers);
                    response.end();
                    return;
                }
            }
            if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                if (!packed.has(file)) {
                    packed.set(file, gzipSync(body, { level: 9 }));
                }
                body = packed.get(file);
                headers['Content-Encoding'] = 'gzip';
            }
            headers['Content-Length'] = body.length;
            served.push({ path: file, bytes: body.length, at });
            response.writeHead(200, headers);
            response.end(body);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' });
            response.end('not found');
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return Object.assign(site, {
        url: `http://127.0.0.1:${port}/`,
        served,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    });
}
