// Serves a folder (by default build-web/site) on 127.0.0.1 as a static host does: the
// types a browser needs, brotli (quality 11) for a browser that accepts it, an ETag that
// answers a revalidation with 304, and no caching without one, so a rebuilt site is seen
// at the next load.
//   node scripts/serve-web.mjs [--port N] [--root DIR]
// Also imported by the browser tests and the benchmark: startServer({root, port}). The
// server counts what it writes to its sockets (`sent()`, `log`), which is what the network
// carries.
import {createHash} from 'node:crypto';
import {readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants} from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.csv': 'text/csv; charset=utf-8',
};

// A file's bytes, their brotli and their ETag, kept while the file is unchanged.
const kEncoded = new Map();
function encoded(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  let e = kEncoded.get(file);
  if (e && e.key === key) return e;
  const body = readFileSync(file);
  const br = brotliCompressSync(body, {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length},
  });
  e = {key, body, br, etag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`};
  kEncoded.set(file, e);
  return e;
}

export function startServer({root, port = 0, host = '127.0.0.1', quiet = true} = {}) {
  const base = path.resolve(root);
  let sent = 0;  // bytes written to sockets that have closed or finished a response
  const log = [];  // {path, status, bytes} for each response, bytes with its headers
  const server = createServer((req, res) => {
    const before = req.socket.bytesWritten;
    res.on('finish', () => {
      // The socket has written this response once its buffer drains.
      const count = () => {
        const bytes = req.socket.bytesWritten - before;
        sent += bytes;
        log.push({path: req.url, status: res.statusCode, bytes});
      };
      if (req.socket.writableLength === 0) count();
      else req.socket.once('drain', count);
    });
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(base, rel);
    let stat;
    if (file.startsWith(base + path.sep)) {
      try {
        stat = statSync(file);
      } catch {}
    }
    if (!stat || !stat.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      if (!quiet) console.log(`404 ${req.url}`);
      return;
    }
    const e = encoded(file, stat);
    const headers = {'Cache-Control': 'no-cache', 'ETag': e.etag, 'Vary': 'Accept-Encoding'};
    if (req.headers['if-none-match'] === e.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    const br = /\bbr\b/.test(req.headers['accept-encoding'] || '');
    const body = br ? e.br : e.body;
    headers['Content-Type'] = kTypes[path.extname(file)] || 'application/octet-stream';
    headers['Content-Length'] = body.length;
    if (br) headers['Content-Encoding'] = 'br';
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const {port: actual} = server.address();
      resolve({
        url: `http://${host}:${actual}/`,
        // Bytes written so far (headers included) and one entry per response.
        sent: () => sent,
        log,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = opt('--root', path.join(here, '..', 'build-web', 'site'));
  const port = Number(opt('--port', '8080'));
  startServer({root, port, quiet: false}).then(({url}) => {
    console.log(`Three Spells (web) at ${url}  (serving ${root}; Ctrl-C stops)`);
  }, (e) => {
    console.error(`serve-web: ${e.message}`);
    process.exit(1);
  });
}
