#!/usr/bin/env node
// A small static server for the web build: serves a folder on loopback with the right types
// (application/wasm, so the browser compiles while it downloads), gzip for whoever accepts it
// (compressed once per file and kept), no caching, and extra folders mounted at URL prefixes.
//   node web/serve.js ROOT [--port 8080] [--host 127.0.0.1] [--mount /scripts=DIR ...]
// Also a module: start({root, port, host, mounts}) -> Promise of {server, port, stats}; stats
// counts the bytes sent (after compression) and the requests.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.css': 'text/css', '.ico': 'image/x-icon',
  '.ttf': 'font/ttf', '.otf': 'font/otf', '.ogg': 'audio/ogg', '.wav': 'audio/wav',
};
const COMPRESSED_ALREADY = new Set(['.png', '.ogg']);

function start({root, port = 8080, host = '127.0.0.1', mounts = {}}) {
  const stats = {bytes: 0, requests: 0, reset() { this.bytes = 0; this.requests = 0; }};
  const gzipCache = new Map();  // file -> {mtimeMs, body}
  const roots = Object.entries(mounts).map(([prefix, dir]) => [prefix.replace(/\/$/, '') + '/', path.resolve(dir)]);
  roots.push(['/', path.resolve(root)]);

  function resolve(urlPath) {
    for (const [prefix, dir] of roots) {
      if (!urlPath.startsWith(prefix)) continue;
      const file = path.resolve(dir, '.' + urlPath.slice(prefix.length - 1));
      // Never outside the served folder.
      if (file !== dir && !file.startsWith(dir + path.sep)) return null;
      return file;
    }
    return null;
  }

  const server = http.createServer((req, res) => {
    stats.requests++;
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (urlPath.endsWith('/')) urlPath += 'index.html';
    const file = resolve(urlPath);
    let info = null;
    try {
      info = file && fs.statSync(file);
    } catch (e) {
      info = null;
    }
    if (!info || !info.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(info ? 405 : 404, {'Content-Type': 'text/plain'});
      res.end(info ? 'method not allowed\n' : 'not found\n');
      return;
    }
    const ext = path.extname(file).toLowerCase();
    const headers = {'Content-Type': TYPES[ext] || 'application/octet-stream', 'Cache-Control': 'no-store'};
    let body;
    const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && !COMPRESSED_ALREADY.has(ext);
    if (wantsGzip) {
      let cached = gzipCache.get(file);
      if (!cached || cached.mtimeMs !== info.mtimeMs) {
        cached = {mtimeMs: info.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), {level: 6})};
        gzipCache.set(file, cached);
      }
      body = cached.body;
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    } else {
      body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    stats.bytes += body.length;
    res.end(body);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolvePromise({server, port: server.address().port, stats}));
  });
}

module.exports = {start};

if (require.main === module) {
  const argv = process.argv.slice(2);
  const options = {root: null, port: 8080, host: '127.0.0.1', mounts: {}};
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--port') options.port = parseInt(argv[++i], 10);
    else if (argv[i] === '--host') options.host = argv[++i];
    else if (argv[i] === '--mount') {
      const [prefix, dir] = argv[++i].split('=');
      options.mounts[prefix] = dir;
    } else options.root = argv[i];
  }
  if (!options.root) {
    console.error('usage: node web/serve.js ROOT [--port N] [--host H] [--mount /prefix=DIR]');
    process.exit(2);
  }
  start(options).then(({port}) => {
    console.log(`serve: ${path.resolve(options.root)} on http://${options.host}:${port}/ (Ctrl-C stops)`);
  }, (error) => {
    console.error(`serve: cannot listen on ${options.host}:${options.port}: ${error.message}`);
    process.exit(1);
  });
}
