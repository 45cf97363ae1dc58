#!/usr/bin/env python3
"""A stand-in for the tax authorities' SOAP web services, for the tests, on 127.0.0.1 only.

    fake_taxserver.py start DIR --certs CERTS --scenarios SCENARIOS [--idle SECONDS]
                      [--client-cert optional] [--plain] [--keep-alive]
    fake_taxserver.py stop DIR

start runs the server in the background and returns once it listens: DIR/port holds the port
(a free one), DIR/pid its process. The server speaks HTTPS with CERTS/servidor.pem and requires a
client certificate issued by CERTS/ca.pem. Each request is kept as DIR/requests/NNNNNN.json
(path, headers, body, the client certificate's subject and serial, and for a compressed
NF-e batch its message after Base64 and gunzip); a connection refused during
the handshake is kept the same way with "refused" set. The server stops by itself after SECONDS
without a request (default 300).

With --client-cert optional a request without a client certificate is served too; every kept
request says in "client_certificate" whether one was presented. With --plain the same server also
listens without TLS on 127.0.0.1, on the port in DIR/plain_port (for a provider's "http://"
address). With --keep-alive a connection stays open for the client's next request, as a real
authority's does; without it every answer closes its connection. Every kept request gives the
number of the connection it came on ("connection", counted from 1). A multipart request also keeps its body as received, in Base64, as "body_base64".

The answers come from the scenario files (*.json) of SCENARIOS, chosen by the SOAPAction header
(or the action parameter of the Content-Type):

    {"<action>": [{"status": 200, "body": "...", "delay": 0.5,
                   "content_type": "application/soap+xml; charset=utf-8"}, ...]}

The n-th call of an action on one path gets the n-th step; the last step repeats. A step with
"echo": true answers the request's own body. A key "<action>|<segment>" is preferred for requests
whose path ends in that segment, so one fixed action can have several scenarios. A step with
"from_test": true answers the file DIR/answers/<path with "/" as "_">, which the test writes
(content it builds itself); 404 when there is none. An action no file lists gets 404.
A request that carries no action (a form post) is chosen by its path alone, by the key
"|<segment>". A step's "encoding" names the codec of its body's bytes (UTF-8 when absent; "latin-1" for a
peer that answers in a single-byte code page). A step with "size": N answers its body repeated up to N bytes (an oversized answer),
with "chunked": true without a declared length.

A step with "authority": true plays the NF-e authority itself, for requests whose paths share
their folder (one test's documents): an authorisation request (enviNFe) authorises each document
whose number (CNPJ, model, series and number of its key) is new there, and refuses a used number
as "Duplicidade de NF-e"; a consultation (consSitNFe) finds a key it authorised. An asynchronous
batch (indSinc 0) gets a receipt, and the receipt's consultation (consReciNFe) its protocols. With
"gather": N the first N authorisation requests of the folder wait for each other (at most
"gather_wait" seconds, default 20) before they are decided, so that documents sent at about the
same moment meet there.
"""

import argparse
import base64
import gzip
import http.server
import json
import os
import re
import signal
import ssl
import subprocess
import sys
import threading
import time


def load_scenarios(folder):
    scenarios = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                scenarios.update(json.load(f))
    return scenarios


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, args):
        super().__init__(("127.0.0.1", 0), Handler)
        self.folder = args.dir
        self.requests = os.path.join(args.dir, "requests")
        os.makedirs(self.requests, exist_ok=True)
        self.scenarios = load_scenarios(args.scenarios)
        self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        self.context.minimum_version = ssl.TLSVersion.TLSv1_2
        self.context.load_cert_chain(os.path.join(args.certs, "servidor.pem"),
                                     os.path.join(args.certs, "servidor.key"))
        self.context.load_verify_locations(os.path.join(args.certs, "ca.pem"))
        self.context.verify_mode = ssl.CERT_REQUIRED
        if getattr(args, "client_cert", "required") == "optional":
            self.context.verify_mode = ssl.CERT_OPTIONAL
        self.lock = threading.Lock()
        self.sequence = 0
        self.calls = {}
        self.last_activity = time.monotonic()
        self.idle = args.idle
        self.keep_alive = getattr(args, "keep_alive", False)
        self.authorised = {}  # folder of the path -> {number of the key: (key, protocol, moment)}
        self.arrived = {}  # folder of the path -> authorisation requests received
        self.meeting = threading.Condition(self.lock)
        self.protocols = 0
        self.connections = 0  # the connections accepted so far, each request logged with its own
        self.receipts = {}  # receipt number of an asynchronous batch -> (state, its protocols)

    def next_connection(self):
        with self.lock:
            self.connections += 1
            return self.connections

    def touch(self):
        with self.lock:
            self.last_activity = time.monotonic()

    def keep(self, record):
        with self.lock:
            self.sequence += 1
            number = self.sequence
        record["sequence"] = number
        path = os.path.join(self.requests, "%06d.json" % number)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.replace(path + ".tmp", path)

    def step(self, action, path):
        steps = self.scenarios.get(action + "|" + path.rstrip("/").rsplit("/", 1)[-1]) or self.scenarios.get(action)
        if not steps:
            return None
        with self.lock:
            n = self.calls.get((action, path), 0)
            self.calls[(action, path)] = n + 1
        return steps[min(n, len(steps) - 1)]

    # The handshake runs on the connection's own thread, so a slow client holds up nobody.
    def finish_request(self, request, client_address):
        self.touch()
        try:
            request.settimeout(30)
            conn = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as e:
            self.keep({"refused": True, "error": str(e)})
            return
        try:
            self.RequestHandlerClass(conn, client_address, self)
        finally:
            try:
                conn.close()
            except OSError:
                pass
            self.touch()

    def gather(self, folder, count, wait):
        with self.meeting:
            arrived = self.arrived.get(folder, 0) + 1
            self.arrived[folder] = arrived
            self.meeting.notify_all()
            if arrived <= count:
                self.meeting.wait_for(lambda: self.arrived[folder] >= count, wait)

    def authority(self, path, body, step):
        """The answer of the authority to an authorisation or a consultation request."""
        folder = path.rstrip("/").rsplit("/", 1)[0]
        text = body.decode("utf-8", "replace")
        if "consSitNFe" not in text and step.get("gather"):
            self.gather(folder, int(step["gather"]), float(step.get("gather_wait", 20)))
        found = re.search(r"<tpAmb>(\d)</tpAmb>", text)
        tp_amb = found.group(1) if found else "2"
        zone = time.strftime("%z")
        now = time.strftime("%Y-%m-%dT%H:%M:%S") + zone[:3] + ":" + zone[3:]
        if "consSitNFe" in text:
            found = re.search(r"<chNFe>(\d{44})</chNFe>", text)
            key = found.group(1) if found else ""
            with self.lock:
                entries = [v for v in self.authorised.get(folder, {}).values() if v[0] == key]
            if entries:
                status = ("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>",
                          self.protocol(entries[0], tp_amb, 100, "Autorizado o uso da NF-e"))
            else:
                status = ("<cStat>217</cStat><xMotivo>Rejeicao: NF-e nao consta na base de dados da SEFAZ</xMotivo>", "")
            return envelope("NFeConsultaProtocolo4",
                            '<retConsSitNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><tpAmb>%s</tpAmb>'
                            "<verAplic>TESTE</verAplic>%s<cUF>%s</cUF><dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>%s"
                            "</retConsSitNFe>" % (tp_amb, status[0], key[:2], now, key, status[1]))
        if "consReciNFe" in text:
            found = re.search(r"<nRec>(\d+)</nRec>", text)
            receipt = found.group(1) if found else ""
            with self.lock:
                batch = self.receipts.get(receipt)
            if batch is None:
                status, prots = "<cStat>225</cStat><xMotivo>Rejeicao: Recibo nao encontrado</xMotivo>", ""
            else:
                status, prots = "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>", batch[1]
            return envelope("NFeRetAutorizacao4",
                            '<retConsReciNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><tpAmb>%s</tpAmb>'
                            "<verAplic>TESTE</verAplic><nRec>%s</nRec>%s<cUF>%s</cUF><dhRecbto>%s</dhRecbto>%s"
                            "</retConsReciNFe>" % (tp_amb, receipt, status, batch[0] if batch else "35", now, prots))
        prots = []
        keys = re.findall(r'<infNFe[^>]*Id="NFe(\d{44})"', text)
        for key in keys:
            number = key[6:20] + key[20:22] + key[22:25] + key[25:34]
            with self.lock:
                known = self.authorised.setdefault(folder, {})
                if number not in known:
                    self.protocols += 1
                    known[number] = (key, "1%s%010d" % (key[:4], self.protocols), now)
                    prots.append(self.protocol(known[number], tp_amb, 100, "Autorizado o uso da NF-e"))
                    continue
                used = known[number]
            motivo = "Rejeicao: Duplicidade de NF-e" + (
                "" if used[0] == key else ", com diferenca na Chave de Acesso [chNFe: %s]" % used[0])
            prots.append(self.protocol((key, "", now), tp_amb, 204 if used[0] == key else 539, motivo))
        state = keys[0][:2] if keys else "51"
        if "<indSinc>0</indSinc>" in text:
            # An asynchronous batch: its receipt now, its protocols to the receipt's consultation.
            with self.lock:
                self.protocols += 1
                receipt = "%s1%013d" % (state, self.protocols)
                self.receipts[receipt] = (state, "".join(prots))
            return envelope("NFeAutorizacao4",
                            '<retEnviNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><tpAmb>%s</tpAmb>'
                            "<verAplic>TESTE</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
                            "<cUF>%s</cUF><dhRecbto>%s</dhRecbto><infRec><nRec>%s</nRec><tMed>1</tMed></infRec></retEnviNFe>"
                            % (tp_amb, state, now, receipt))
        return envelope("NFeAutorizacao4",
                        '<retEnviNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><tpAmb>%s</tpAmb>'
                        "<verAplic>TESTE</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>%s</cUF>"
                        "<dhRecbto>%s</dhRecbto>%s</retEnviNFe>"
                        % (tp_amb, state, now, "".join(prots)))

    @staticmethod
    def protocol(entry, tp_amb, status, motivo):
        key, number, moment = entry
        return ('<protNFe versao="4.00"><infProt Id="ID%s"><tpAmb>%s</tpAmb><verAplic>TESTE</verAplic>'
                "<chNFe>%s</chNFe><dhRecbto>%s</dhRecbto>%s<cStat>%d</cStat><xMotivo>%s</xMotivo></infProt></protNFe>"
                % (number or key, tp_amb, key, moment, "<nProt>%s</nProt>" % number if number else "", status, motivo))

    def watch_idle(self):
        while True:
            time.sleep(1)
            with self.lock:
                idle = time.monotonic() - self.last_activity
            if idle > self.idle:
                self.shutdown()
                return


def envelope(service, content):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope">'
            '<soap:Body><nfeResultMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/%s">%s</nfeResultMsg></soap:Body>'
            "</soap:Envelope>" % (service, content)).encode("utf-8")


def subject_text(cert):
    if not cert:
        return ""
    parts = []
    for rdn in cert.get("subject", ()):
        for key, value in rdn:
            parts.append("%s=%s" % (key, value))
    return ", ".join(parts)


def unzip_body(body):
    """The message of a compressed request (nfeDadosMsgZip: Base64 of gzip), or ""."""
    text = body.decode("utf-8", "replace")
    start = text.find("<nfeDadosMsgZip")
    if start < 0:
        return ""
    start = text.find(">", start) + 1
    end = text.find("</nfeDadosMsgZip>", start)
    try:
        return gzip.decompress(base64.b64decode(text[start:end].strip())).decode("utf-8")
    except (ValueError, OSError, EOFError):
        return ""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    # One handler serves one connection: every request it reads carries the connection's number.
    def setup(self):
        super().setup()
        self.number = self.server.next_connection()
    # The head and the body go out in two writes; on a kept connection Nagle's rule would hold the
    # body until the client's delayed acknowledgement of the head.
    disable_nagle_algorithm = True

    def log_message(self, format, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        cert = self.connection.getpeercert()
        action = (self.headers.get("SOAPAction") or "").strip().strip('"')
        if not action:
            for part in (self.headers.get("Content-Type") or "").split(";"):
                part = part.strip()
                if part.startswith("action="):
                    action = part[7:].strip('"')
        self.server.keep({
            "unzipped": unzip_body(body),
            "path": self.path,
            "headers": {k: v for k, v in self.headers.items()},
            "body": body.decode("utf-8", "replace"),
            "client_subject": subject_text(cert),
            "client_serial": (cert or {}).get("serialNumber", ""),
            "session_reused": self.connection.session_reused,
            "connection": self.number,
            "action": action,
            "client_certificate": bool(cert),
            "body_base64": base64.b64encode(body).decode("ascii")
            if (self.headers.get("Content-Type") or "").startswith("multipart/") else "",
        })
        step = self.server.step(action, self.path)
        if step is None:
            self.answer(404, "text/plain; charset=utf-8", ("ação desconhecida: " + action).encode("utf-8"))
            return
        delay = float(step.get("delay", 0))
        if delay > 0:
            time.sleep(delay)
        if step.get("authority"):
            answer = self.server.authority(self.path, body, step)
        elif step.get("from_test"):
            name = "".join(c if c.isalnum() or c in "-." else "_" for c in self.path.strip("/"))
            try:
                with open(os.path.join(self.server.folder, "answers", name), "rb") as f:
                    answer = f.read()
            except OSError:
                self.answer(404, "text/plain; charset=utf-8", b"sem resposta do teste")
                return
        else:
            answer = body if step.get("echo") else step.get("body", "").encode(step.get("encoding", "utf-8"))
        if step.get("size"):
            size = int(step["size"])
            answer = (answer or b" ") * (size // max(len(answer), 1) + 1)
            answer = answer[:size]
        if step.get("chunked"):
            self.answer_chunked(int(step.get("status", 200)),
                                step.get("content_type", "application/soap+xml; charset=utf-8"), answer)
            return
        self.answer(int(step.get("status", 200)),
                    step.get("content_type", "application/soap+xml; charset=utf-8"), answer)

    def answer_chunked(self, status, content_type, data):
        """The answer without a declared length, in pieces of 64 KiB."""
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
            self.end_headers()
            for start in range(0, len(data), 65536):
                piece = data[start:start + 65536]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass
        self.close_connection = True

    def answer(self, status, content_type, data):
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            keep = self.server.keep_alive and not self.close_connection
            if not keep:
                self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(data)
        except OSError:
            keep = False  # the client gave up (a stalled answer)
        self.close_connection = not keep


class PlainConnection:
    """A plain socket seen as a TLS one that was given no client certificate."""

    def __init__(self, sock):
        self._sock = sock

    def getpeercert(self):
        return None

    # No TLS, so no session to resume.
    session_reused = False

    def __getattr__(self, name):
        return getattr(self._sock, name)


class PlainHandler(Handler):
    def setup(self):
        super().setup()
        self.connection = PlainConnection(self.connection)


class PlainServer(http.server.ThreadingHTTPServer):
    """The same scenarios and request log without TLS, on a port of its own."""
    daemon_threads = True

    def __init__(self, main):
        super().__init__(("127.0.0.1", 0), PlainHandler)
        self.main = main

    def __getattr__(self, name):
        return getattr(self.main, name)

    def finish_request(self, request, client_address):
        self.main.touch()
        super().finish_request(request, client_address)
        self.main.touch()


def serve(args):
    server = Server(args)
    threading.Thread(target=server.watch_idle, daemon=True).start()
    if args.plain:
        plain = PlainServer(server)
        threading.Thread(target=plain.serve_forever, daemon=True).start()
        with open(os.path.join(args.dir, "plain_port.tmp"), "w") as f:
            f.write(str(plain.server_address[1]))
        os.replace(os.path.join(args.dir, "plain_port.tmp"), os.path.join(args.dir, "plain_port"))
    def on_term(*_):
        # Every request is on disk before its answer goes out, so nothing is left to finish; the
        # serving loop would only see a shutdown at its next look, half a second later.
        for name in ("plain_port", "port", "pid"):
            try:
                os.remove(os.path.join(args.dir, name))
            except OSError:
                pass
        os._exit(0)

    signal.signal(signal.SIGTERM, on_term)
    with open(os.path.join(args.dir, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(os.path.join(args.dir, "port.tmp"), os.path.join(args.dir, "port"))
    server.serve_forever()
    try:
        os.remove(os.path.join(args.dir, "plain_port"))
    except OSError:
        pass
    for name in ("port", "pid"):
        try:
            os.remove(os.path.join(args.dir, name))
        except OSError:
            pass


def is_ours(pid, folder):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            words = f.read().split(b"\0")
    except OSError:
        return False
    return any(w.endswith(b"fake_taxserver.py") for w in words) and folder.encode() in words


def stop(folder):
    try:
        with open(os.path.join(folder, "pid")) as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return
    if is_ours(pid, folder):
        os.kill(pid, signal.SIGTERM)
        for _ in range(50):
            if not is_ours(pid, folder):
                break
            time.sleep(0.1)
    for name in ("port", "pid"):
        try:
            os.remove(os.path.join(folder, name))
        except OSError:
            pass


def start(args):
    stop(args.dir)
    port_file = os.path.join(args.dir, "port")
    cmd = [sys.executable, os.path.abspath(__file__), "serve", args.dir, "--certs", args.certs,
           "--scenarios", args.scenarios, "--idle", str(args.idle)]
    cmd += ["--client-cert", args.client_cert]
    if args.plain:
        cmd.append("--plain")
    if args.keep_alive:
        cmd.append("--keep-alive")
    log = open(os.path.join(args.dir, "server.log"), "ab")
    proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    with open(os.path.join(args.dir, "pid"), "w") as f:
        f.write(str(proc.pid))
    for _ in range(100):
        if os.path.exists(port_file):
            return 0
        if proc.poll() is not None:
            break
        time.sleep(0.1)
    sys.stderr.write("o servidor de teste não iniciou; veja %s/server.log\n" % args.dir)
    return 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["start", "stop", "serve"])
    parser.add_argument("dir")
    parser.add_argument("--certs")
    parser.add_argument("--scenarios")
    parser.add_argument("--idle", type=float, default=300)
    parser.add_argument("--client-cert", choices=["required", "optional"], default="required")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--keep-alive", action="store_true")
    args = parser.parse_args()
    args.dir = os.path.abspath(args.dir)
    os.makedirs(args.dir, exist_ok=True)
    if args.command == "stop":
        stop(args.dir)
        return 0
    args.certs = os.path.abspath(args.certs)
    args.scenarios = os.path.abspath(args.scenarios)
    if args.command == "start":
        return start(args)
    serve(args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
