"""A read-only HTTP server for a folder, on a free port of 127.0.0.1, in a thread.

    with serve("build-web/site") as base_url:
        page.navigate(base_url + "/vyn.html")
"""

import contextlib
import functools
import http.server
import os
import sys
import threading

# Types the browser insists on (a module script or streamed WebAssembly is
# refused under a wrong type) or that the standard table may not know.
CONTENT_TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".json": "application/json",
    ".html": "text/html",
    ".css": "text/css",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".otf": "font/otf",
    ".ttf": "font/ttf",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
}


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **CONTENT_TYPES}
    log_requests = False

    # Only reading: the base class answers anything but GET and HEAD with 501.

    def log_message(self, format, *args):
        if self.log_requests:
            sys.stderr.write("serve: " + format % args + "\n")


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser drops connections it no longer needs (a favicon, a page
        # left); that is no fault of the server's worth a traceback.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


@contextlib.contextmanager
def serve(folder, log_requests=False):
    """Serves folder until the block ends; yields the base URL (no trailing slash)."""
    if not os.path.isdir(folder):  # else every request would quietly be a 404
        raise FileNotFoundError(f"no folder to serve: {folder}")
    handler = functools.partial(type("Handler", (_Handler,), {"log_requests": log_requests}),
                                directory=str(folder))
    server = _Server(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, args=(0.05,), name="serve",
                              daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()
        thread.join(timeout=5)
