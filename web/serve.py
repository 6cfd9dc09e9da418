#!/usr/bin/python3
"""Serves the web build (build-web/) as a real host would: each file's .br or .gz twin with its
Content-Encoding when the browser takes it, files named by their content's hash cached for a year, and
everything else (the page, the service worker, the manifest) revalidated on every visit by its ETag.

Usage: web/serve.py [--lan] [PORT] [FOLDER]   (web/serve.sh runs it on build-web/)"""
import argparse
import functools
import hashlib
import http.server
import re
import socket
import sys
import threading
from pathlib import Path

# Files named by content (web/make-site.py): "sweet-bounce.0123456789ab.wasm".
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class BuildHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, folder, quiet, **kwargs):
        self.folder = folder
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def file_for(self, url_path):
        name = url_path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        if ".." in name.split("/"):
            return None
        path = (self.folder / name).resolve()
        if self.folder not in path.parents or not path.is_file() or path.suffix in (".br", ".gz"):
            return None
        return path

    def answer(self, send_body):
        path = self.file_for(self.path)
        if path is None:
            self.send_error(404, "Not in the web build")
            return
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        body_path, encoding = path, None
        for name, suffix in ENCODINGS:
            twin = path.with_name(path.name + suffix)
            if name in accepted and twin.is_file():
                body_path, encoding = twin, name
                break
        body = body_path.read_bytes()
        etag = '"' + hashlib.sha256(body).hexdigest()[:16] + '"'
        self.send_response(304 if self.headers.get("If-None-Match") == etag else 200)
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(path.name)
                         else "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == etag:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)


class BuildServer(http.server.ThreadingHTTPServer):
    """Serves each connection on its own thread, and knows its open connections so that stop() ends them
    too: a browser keeps connections open, and would go on being served by a server thought gone."""
    daemon_threads = True

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.connections = set()
        self.connections_lock = threading.Lock()

    def process_request(self, request, client_address):
        with self.connections_lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.connections_lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def stop(self):
        self.shutdown()
        self.server_close()
        with self.connections_lock:
            still_open = list(self.connections)
        for connection in still_open:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def start(folder, host="127.0.0.1", port=0, quiet=True):
    """A server of the folder on its own thread; its address is server.server_address."""
    handler = functools.partial(BuildHandler, folder=Path(folder).resolve(), quiet=quiet)
    server = BuildServer((host, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def lan_address():
    """The address other machines of the local network reach this one by (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("10.255.255.255", 1))
            return probe.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description="Serves the web build.")
    parser.add_argument("--lan", action="store_true", help="listen on every interface, for a phone on the network")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("folder", nargs="?", default=str(Path(__file__).resolve().parent.parent / "build-web"))
    options = parser.parse_args()
    folder = Path(options.folder)
    if not (folder / "index.html").is_file():
        print(f"No web build in {folder}: run web/build.sh first", file=sys.stderr)
        return 1
    try:
        server = start(folder, "0.0.0.0" if options.lan else "127.0.0.1", options.port, quiet=False)
    except OSError as error:
        print(f"Cannot listen on port {options.port}: {error.strerror}", file=sys.stderr)
        return 1
    print(f"Sweet Bounce on http://localhost:{options.port}/")
    if options.lan:
        address = lan_address()
        if address:
            print(f"On a phone in the same network open http://{address}:{options.port}/")
        else:
            print("No network address found for other machines to reach this one")
        print("Offline play (the service worker) needs https or localhost: over the network address the game "
              "plays while the connection holds")
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
