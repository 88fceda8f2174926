"""appstreamcli validate, with its network checks, on the built metainfo.

With the network, the validator fetches every URL the metainfo names: the
home page and the screenshot. This machine need not reach the maker's web
site (nor any other), so the check stands one in for it: the site as the
maker publishes it, the home page at https://WEB_ADDRESS/ and the end-to-end
test's screenshot docs/drill7.png at https://WEB_ADDRESS/screenshots/drill7.png
(WEB_ADDRESS is the build setting KEYTUTOR_WEB_ADDRESS, a host or host/folder),
served over TLS by a local proxy that appstreamcli reaches through
https_proxy. The proxy's certificate comes from a throw-away authority that
is made trusted only inside a private mount namespace (unshare), so nothing
outside this check sees it. Any other URL, or any other host, is answered
404 or refused, and so fails the validation. Last, the screenshot's stated
size must be the picture's, which the validator does not compare.
"""

import os
import shutil
import socket
import ssl
import struct
import subprocess
import tempfile
import threading
import xml.etree.ElementTree as ElementTree

import pytest

from harness.processes import private_mount_namespace


def make_certificates(folder, host):
    """A CA and a server certificate for host signed by it; returns their paths."""

    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, capture_output=True, cwd=folder)

    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *curve, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=keytutor check authority",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", *curve, "-keyout", "site.key", "-out", "site.csr", "-subj", f"/CN={host}")
    with open(os.path.join(folder, "site.ext"), "w", encoding="utf-8") as ext:
        ext.write(f"subjectAltName=DNS:{host}\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n")
    openssl("x509", "-req", "-in", "site.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "site.pem", "-days", "2", "-extfile", "site.ext")
    return [os.path.join(folder, name) for name in ("ca.pem", "site.pem", "site.key")]


def read_head(sock):
    """Bytes up to and including the blank line that ends an HTTP head."""
    data = b""
    while not data.endswith(b"\r\n\r\n"):
        byte = sock.recv(1)
        if not byte:
            break
        data += byte
    return data


class Site:
    """A proxy on 127.0.0.1 that answers CONNECT to host:443 with the pages given."""

    def __init__(self, host, pages, context):
        self.host = host
        self.pages = pages  # path -> (content type, bytes)
        self.context = context
        self.requests = []
        self.abandoned = []  # connections the client closed before a request
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self.serve, args=(client,), daemon=True).start()

    def serve(self, client):
        try:
            with client:
                request = read_head(client).split(b"\r\n", 1)[0].decode("latin-1").split()
                if len(request) < 2 or request[0] != "CONNECT" or request[1] != f"{self.host}:443":
                    self.requests.append(("refused", " ".join(request)))
                    client.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
                    return
                client.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
                try:
                    tls = self.context.wrap_socket(client, server_side=True)
                    head = read_head(tls)
                except ssl.SSLEOFError as error:
                    # The client hung up before it asked anything: no
                    # request. Seen in a full parallel run: the validator
                    # fetched both pages and passed, and a third connection
                    # of its ended in the TLS handshake.
                    self.abandoned.append(str(error))
                    return
                with tls:
                    line = head.split(b"\r\n", 1)[0].decode("latin-1").split()
                    method, path = line[0], line[1]
                    self.requests.append((method, path))
                    if path in self.pages:
                        kind, body = self.pages[path]
                        status = "200 OK"
                    else:
                        kind, body = "text/plain", b"not found\n"
                        status = "404 Not Found"
                    head = (f"HTTP/1.1 {status}\r\nContent-Type: {kind}\r\nContent-Length: {len(body)}\r\n"
                            "Connection: close\r\n\r\n").encode()
                    tls.sendall(head + (b"" if method == "HEAD" else body))
        except (OSError, ssl.SSLError, IndexError) as error:
            self.requests.append(("error", str(error)))

    def close(self):
        self.listener.close()


@pytest.fixture
def metainfo(request):
    return request.config.getoption("metainfo")


@pytest.fixture
def web_address(request):
    return request.config.getoption("web_address")


def test_the_metainfo_passes_the_online_checks(metainfo, source_dir, web_address, check):
    source = source_dir
    # The web address may name a folder of a site: host/folder.
    host, _, folder = web_address.partition("/")
    prefix = "/" + folder.strip("/") if folder.strip("/") else ""
    for tool in ("appstreamcli", "openssl", "unshare"):
        if shutil.which(tool) is None:
            pytest.fail(f"{tool} is not installed (scripts/install-deps --test installs it)")

    # A private mount namespace needs / to be a mount point whose propagation
    # can change; in a plain chroot it is not. Then the check cannot be made
    # here: it says why and is skipped (CTest shows the test as skipped).
    probe, why = private_mount_namespace()
    if probe is None:
        pytest.skip(f"no private mount namespace here ({why}): the network checks need one")

    with open(os.path.join(source, "docs", "drill7.png"), "rb") as picture:
        screenshot = picture.read()
    pages = {
        prefix + "/": ("text/html", b"<!DOCTYPE html><title>Key Tutor</title><h1>Key Tutor</h1>\n"),
        prefix + "/screenshots/drill7.png": ("image/png", screenshot),
    }

    with tempfile.TemporaryDirectory(prefix="keytutor-appstream-") as tmp:
        ca, cert, key = make_certificates(tmp, host)
        bundle = os.path.join(tmp, "bundle.crt")
        with open(bundle, "wb") as out, open(ca, "rb") as ours:
            out.write(ours.read())
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        site = Site(host, pages, context)

        env = {k: v for k, v in os.environ.items() if "proxy" not in k.lower()}
        env["https_proxy"] = env["http_proxy"] = f"http://127.0.0.1:{site.port}"
        # Inside a private mount namespace: our authority is the only trusted
        # one, so a request that got past the proxy would fail as well.
        script = 'mount --bind "$1" /etc/ssl/certs/ca-certificates.crt && shift && exec "$@"'
        command = probe + ["sh", "-c", script, "sh", bundle, "appstreamcli", "validate", "--pedantic", "--explain",
                    metainfo]
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60, check=False)
        site.close()
        print(result.stdout + result.stderr)
        print("requests served:", site.requests)
        print("connections dropped by the client before a request:", site.abandoned)

        check(result.returncode == 0 and "Validation was successful" in result.stdout,
              "appstreamcli validate, network checks included, accepts the metainfo")
        check(not any(line.startswith(("W:", "E:")) for line in result.stdout.splitlines()),
              "no warning and no error")
        fetched = {path for method, path in site.requests if method in ("GET", "HEAD")}
        check(fetched == set(pages), f"the validator fetched the home page and the screenshot ({sorted(fetched)})")
        check(all(method in ("GET", "HEAD") for method, _ in site.requests),
              "every request went to the maker's site, over TLS")

        # The validator does not compare an image's stated size with the
        # picture itself; a software centre lays the page out by it.
        png_width, png_height = struct.unpack(">II", screenshot[16:24])
        images = ElementTree.parse(metainfo).getroot().findall("./screenshots/screenshot/image")
        check(len(images) == 1, "one screenshot image")
        for image in images:
            check((image.get("width"), image.get("height")) == (str(png_width), str(png_height)),
                  f"the screenshot's stated size {image.get('width')}x{image.get('height')} is "
                  f"docs/drill7.png's, {png_width}x{png_height}")

