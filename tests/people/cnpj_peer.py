#!/usr/bin/env python3
"""A local stand-in for the CNPJ query service, for the tests, on 127.0.0.1 only.

    cnpj_peer.py CERT KEY FOLDER

Serves HTTPS with CERT/KEY on a free port and prints the port on its first line. Each request's
path is appended to FOLDER/requests.log; the answer is FOLDER/answers/<last path segment>, whose
first line is the status and the rest the body (404 when there is none). Stops when its standard
input closes.
"""

import http.server
import os
import ssl
import sys
import threading


def main():
    cert, key, folder = sys.argv[1:4]

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            name = os.path.join(folder, "answers", os.path.basename(self.path))
            status, body = 404, b"{}"
            if os.path.isfile(name):
                with open(name, "rb") as f:
                    first, _, body = f.read().partition(b"\n")
                status = int(first)
            self.send_response(status)
            self.send_header("Content-Type", "application/json; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
