#!/usr/bin/env python3
"""The two loopback origins of the browser checks: the page's own (static files of the build
folder and the test routes) and a second one on another port with the same routes behind CORS
with credentials for the page's origin, as the game's servers answer. Prints the two ports as
"ports PAGE API" and serves until stdin closes or it is killed."""
import json
import os
import sys
import threading
import time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


def make_handler(root, cors_origin):
    class Handler(SimpleHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        extensions_map = {**SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                          ".js": "text/javascript"}

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def log_message(self, *args):
            pass

        def cors(self):
            if cors_origin:
                self.send_header("Access-Control-Allow-Origin", cors_origin[0])
                self.send_header("Access-Control-Allow-Credentials", "true")
                self.send_header("Access-Control-Expose-Headers", "X-Lower-Case, X-Echo-Length")
                self.send_header("Vary", "Origin")

        def reply(self, status, body, headers=()):
            data = body.encode() if isinstance(body, str) else body
            self.send_response(status)
            self.cors()
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client gave up (a cancelled or timed-out request)
            return True

        def seen(self, body=b""):
            return json.dumps({"method": self.command, "body": body.decode(errors="replace"),
                               "contentType": self.headers.get("Content-Type", ""),
                               "apiKey": self.headers.get("X-Api-Key", ""),
                               "cookie": self.headers.get("Cookie", ""),
                               "form": {k: v[0] for k, v in parse_qs(body.decode(errors="replace")).items()}})

        def do_OPTIONS(self):
            self.send_response(204)
            self.cors()
            self.send_header("Access-Control-Allow-Methods", "GET, POST")
            self.send_header("Access-Control-Allow-Headers", "Content-Type, X-Api-Key")
            self.send_header("Content-Length", "0")
            self.end_headers()

        def route(self, body=b""):
            url = urlparse(self.path)
            query = {k: v[0] for k, v in parse_qs(url.query).items()}
            path = url.path
            if path == "/get":
                return self.reply(200, "hello", [("X-Lower-Case", "v1"), ("Set-Cookie", "session=abc; Path=/")])
            if path == "/echo":
                return self.reply(200, self.seen(body), [("Content-Type", "application/json"),
                                                         ("X-Echo-Length", str(len(body)))])
            if path == "/unavailable":
                return self.reply(503, "try later")
            if path == "/redirect":
                return self.reply(302, "", [("Location", "/get")])
            if path == "/slow":
                time.sleep(int(query.get("ms", "3000")) / 1000)
                return self.reply(200, "late")
            if path == "/stall":  # accepts, then says nothing at all for a while
                time.sleep(int(query.get("ms", "15000")) / 1000)
                return self.reply(200, "woke")
            if path == "/stallbody":  # headers and a start of the body, then nothing for a while
                self.send_response(200)
                self.cors()
                self.send_header("Content-Length", "100")
                self.end_headers()
                try:
                    self.wfile.write(b"z" * 10)
                    self.wfile.flush()
                    time.sleep(int(query.get("ms", "3000")) / 1000)
                    self.wfile.write(b"z" * 90)
                except (BrokenPipeError, ConnectionResetError):
                    pass
                return True
            if path == "/sized":
                return self.reply(200, "z" * int(query["n"]))
            if path == "/chunked":
                total = int(query["n"])
                self.send_response(200)
                self.cors()
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                sent = 0
                try:
                    while sent < total:
                        chunk = b"z" * min(16384, total - sent)
                        self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                        sent += len(chunk)
                    self.wfile.write(b"0\r\n\r\n")
                except (BrokenPipeError, ConnectionResetError):
                    pass
                return True
            if path == "/login":
                return self.reply(200, '{"code":0}', [("Set-Cookie", "auth=token-42; Path=/; HttpOnly; SameSite=Lax")])
            if path == "/whoami":
                return self.reply(200, self.headers.get("Cookie", ""))
            return False

        def do_GET(self):
            if self.route():
                return
            if cors_origin:  # the second origin serves no files
                self.reply(404, "not here")
            else:
                super().do_GET()

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            if not self.route(body):
                self.reply(404, "not here")

    return Handler


def main():
    root = os.path.abspath(sys.argv[1])
    page_origin = []  # filled once the page's port is known
    page = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(root, None))
    page_origin.append("http://127.0.0.1:%d" % page.server_address[1])
    api = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(root, page_origin))
    for server in (page, api):
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("ports %d %d" % (page.server_address[1], api.server_address[1]), flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
