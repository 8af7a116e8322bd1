"""What the page's tests need besides a browser (tests/tools/browsers): the site on a private
server on a free loopback port, and screenshots read pixel by pixel."""

import http.server
import os
import socket
import socketserver
import struct
import threading
import zlib
from functools import partial


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    blocked = ()

    def log_message(self, *args):
        pass

    def do_GET(self):
        # A file the test keeps from the browser, as a failed download would.
        if self.path.split("?")[0].lstrip("/") in self.blocked:
            self.send_error(404)
            return
        super().do_GET()


class _Server(socketserver.ThreadingTCPServer):
    """Stops at once: open connections (a browser keeps some idle) are cut, not waited for, so
    that a stopped server serves nothing more."""

    allow_reuse_address = True
    daemon_threads = True
    block_on_close = False

    def __init__(self, *args):
        self.connections = set()
        self.lock = threading.Lock()
        super().__init__(*args)

    def process_request(self, request, client_address):
        with self.lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def cut(self):
        with self.lock:
            for connection in self.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


class Site:
    """The site's folder served on 127.0.0.1 with a free port, until stop(); the files named in
    blocked are answered 404."""

    def __init__(self, folder, blocked=()):
        handler = partial(type("Handler", (_QuietHandler,), {"blocked": tuple(blocked)}),
                          directory=folder)
        self.server = _Server(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.server is None:
            return
        self.server.shutdown()
        self.server.cut()
        self.server.server_close()
        self.server = None


def start_browser(width=600, height=700, language=None):
    """Headless Chromium's own Selenium driver, for the benchmark, which drives it directly."""
    import browsers
    return browsers.start("chromium", width, height, language).driver


def read_png(data):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour in (2, 6)
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[x] = (line[x] + pred) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def site_folder():
    folder = os.environ.get("KESTRIN_SITE")
    if not folder:
        raise SystemExit("KESTRIN_SITE is not set")
    return folder
