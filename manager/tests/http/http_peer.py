"""A web server for the client's HTTP tests, on loopback.

Serves the files of a folder, and a few paths of its own: /missing (404),
/secret (401), /proxy (407), /loop (redirects to itself), /hop/N (N
redirects, then 200), /slow... (answers after 5 s), /agent (echoes the
User-Agent). Plain HTTP and HTTPS (with the given certificate) on two ports,
printed on the first line of standard output.

Usage: http_peer.py <folder> <cert.pem> <key.pem>
"""

import functools
import http.server
import ssl
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/missing":
            self.answer(404, b"not here")
        elif path == "/secret":
            self.answer(401, b"who are you", [("WWW-Authenticate", 'Basic realm="test"')])
        elif path == "/proxy":
            self.answer(407, b"proxy login", [("Proxy-Authenticate", 'Basic realm="test"')])
        elif path == "/loop":
            self.answer(302, headers=[("Location", "/loop")])
        elif path.startswith("/hop/"):
            left = int(path[len("/hop/"):])
            if left > 0:
                self.answer(302, headers=[("Location", "/hop/%d" % (left - 1))])
            else:
                self.answer(200, b"arrived")
        elif path.startswith("/slow"):
            time.sleep(5)
            self.answer(200, b"too late")
        elif path == "/agent":
            self.answer(200, self.headers.get("User-Agent", "").encode())
        else:
            super().do_GET()


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    folder, certificate, key = sys.argv[1:4]
    handler = functools.partial(Handler, directory=folder)
    plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    secure = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    serve(plain)
    serve(secure)
    print(plain.server_address[1], secure.server_address[1], flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
