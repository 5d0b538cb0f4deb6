// A small static web server for the tests and the measurements: serves a folder on
// a free port of localhost. Files in `overrides` (path → bytes) are served in place
// of the folder's; `types` (extension → Content-Type) overrides the types it sends,
// as a carelessly configured server does; `stalled` paths are never answered; gzip
// is used when `gzip` is set and the browser accepts it. `served` lists what was
// sent: each path, its bytes and when it was asked for (Date.now()).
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
            body ??= await readFile(join(root, normalize(file).replace(/^(\.\.[/\\])+/, '')));
            const type = types[extname(file)] ?? TYPES[extname(file)] ?? 'application/octet-stream';
            const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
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
    return {
        url: `http://127.0.0.1:${port}/`,
        served,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}
