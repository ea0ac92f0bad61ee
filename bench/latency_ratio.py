#!/usr/bin/python3
"""How long a small send takes when every answer of the server takes 50 ms.

Usage: bench/latency_ratio.py [--build build-rel] [--rounds 9] [--delay-ms 50]
                              [--secure only|also|off]

A scripted SMTP peer on 127.0.0.1 (in this process) answers the greeting and every command
after the delay; commands that arrive together (PIPELINING, which it offers beside SIZE,
CHUNKING and 8BITMIME) are answered together, after one delay; a BDAT chunk is taken by its
byte count. tarvo-cli, curl and msmtp send the same
2 KiB message to it in interleaved rounds (A B C, then B C A, ...), each as a whole process.
Printed per tool: the median wall time, the median number of round trips (the times the peer
had answered and then waited for the client), and the median of the per-round ratios to
tarvo-cli. With --secure (also by default) a second table: the peer offers STARTTLS and AUTH
PLAIN, and every tool upgrades the session and logs in (a certificate made for the run).
"""
import argparse
import os
import selectors
import shutil
import socket
import ssl
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MESSAGE_BYTES = 2048


def message_text():
    header = ("From: a@bench.test\r\nTo: b@bench.test\r\nSubject: latency\r\n"
              "Message-ID: <latency@bench.test>\r\n\r\n")
    line = "The quick brown fox jumps over the lazy dog, again and again.\r\n"
    body = ""
    while len(header) + len(body) + len(line) <= MESSAGE_BYTES:
        body += line
    return (header + body).ljust(MESSAGE_BYTES - 2, "x")[:MESSAGE_BYTES - 2] + "\r\n"


class Peer:
    """One client at a time; the round trips of each session go to self.sessions."""

    def __init__(self, delay, tls=None):
        self.delay = delay
        self.tls = tls  # an ssl.SSLContext: STARTTLS and AUTH are offered
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.sessions = []
        self.stopped = False
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        self.listener.settimeout(0.5)
        while not self.stopped:
            try:
                connection, _ = self.listener.accept()
            except socket.timeout:
                continue
            with connection:
                self.sessions.append(self.session(connection))

    def session(self, connection):
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        pending = b""
        in_data = False
        in_auth = False
        chunk_left = 0  # bytes of a BDAT chunk still to come
        round_trips = 0
        replies = [b"220 bench ready"]
        while True:
            if replies:
                time.sleep(self.delay)
                connection.sendall(b"".join(r + b"\r\n" for r in replies))
                if replies[-1].startswith(b"221"):
                    return round_trips
                replies = []
                round_trips += 1
            connection.settimeout(10)
            chunk = connection.recv(65536)
            if not chunk:
                return round_trips
            pending += chunk
            # Everything that has arrived is read before any answer, as RFC 2920 asks.
            connection.setblocking(False)
            try:
                while True:
                    more = connection.recv(65536)
                    if not more:
                        break
                    pending += more
            except (BlockingIOError, ssl.SSLWantReadError):
                pass
            connection.setblocking(True)
            while pending:
                if chunk_left:
                    taken = min(chunk_left, len(pending))
                    pending = pending[taken:]
                    chunk_left -= taken
                    if chunk_left == 0:
                        replies.append(b"250 queued")
                    continue
                if b"\r\n" not in pending:
                    break
                line, pending = pending.split(b"\r\n", 1)
                if in_auth:
                    in_auth = False
                    replies.append(b"235 accepted")
                    continue
                if in_data:
                    if line == b".":
                        in_data = False
                        replies.append(b"250 queued")
                    continue
                verb = line[:4].upper()
                if verb == b"EHLO":
                    replies.append(self.extensions(connection))
                elif verb == b"STAR" and self.tls:
                    # The answer goes in plain text, then the handshake (RFC 3207).
                    time.sleep(self.delay)
                    connection.sendall(b"220 go ahead\r\n")
                    round_trips += 1
                    connection = self.tls.wrap_socket(connection, server_side=True)
                    pending = b""
                elif verb == b"AUTH":
                    # With the initial response in the command, one round trip (RFC 4954).
                    in_auth = len(line.split()) < 3
                    replies.append(b"334 " if in_auth else b"235 accepted")
                elif verb == b"BDAT":
                    # One chunk, its bytes counted: "BDAT n [LAST]" (RFC 3030).
                    chunk_left = int(line.split()[1])
                    if chunk_left == 0:
                        replies.append(b"250 queued")
                elif verb == b"DATA":
                    in_data = True
                    replies.append(b"354 go ahead")
                elif verb == b"QUIT":
                    replies.append(b"221 bye")
                else:
                    replies.append(b"250 ok")


    def extensions(self, connection):
        lines = [b"bench", b"PIPELINING", b"SIZE 10000000", b"CHUNKING", b"8BITMIME"]
        if self.tls and isinstance(connection, ssl.SSLSocket):
            lines.append(b"AUTH PLAIN LOGIN")
        elif self.tls:
            lines.append(b"STARTTLS")
        return b"\r\n".join(b"250-" + line for line in lines[:-1]) + b"\r\n250 " + lines[-1]


def tools(build, port, eml, config, cafile=None):
    """Each tool's command; with cafile, STARTTLS and AUTH PLAIN as user "u", password "p"."""
    cli = os.path.join(build, "cli", "tarvo-cli")
    commands = {
        "tarvo-cli": [cli, "send", "--eml", eml, "--from", "a@bench.test", "--to",
                      "b@bench.test", "--host", "127.0.0.1", "--port", str(port), "--helo",
                      "bench.test", "--config", config, "-q"],
        "curl": ["curl", "-s", f"smtp://127.0.0.1:{port}/bench.test", "--mail-from",
                 "a@bench.test", "--mail-rcpt", "b@bench.test", "--upload-file", eml],
        "msmtp": ["msmtp", "--host=127.0.0.1", f"--port={port}", "--domain=bench.test",
                  "--from=a@bench.test"],
    }
    if cafile is None:
        commands["msmtp"] += ["--auth=off", "--tls=off"]
    else:
        commands["tarvo-cli"] += ["--security", "starttls", "--user", "u", "--cafile", cafile]
        commands["curl"] += ["--ssl-reqd", "--cacert", cafile, "--user", "u:p",
                             "--login-options", "AUTH=PLAIN"]
        commands["msmtp"] += ["--tls=on", "--tls-starttls=on", f"--tls-trust-file={cafile}",
                              "--auth=plain", "--user=u", "--passwordeval=echo p"]
    commands["msmtp"].append("b@bench.test")
    return commands


def run(command, eml):
    with open(eml, "rb") as text:
        started = time.perf_counter()
        done = subprocess.run(command, stdin=text, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=30)
        elapsed = time.perf_counter() - started
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr.decode()}")
    return elapsed


def certificate(folder):
    """A self-signed certificate for 127.0.0.1, made for this run: (cert file, server context)."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-keyout", key, "-out", cert, "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return cert, context


def measure(args, folder, eml, config, secure):
    cafile, context = certificate(folder) if secure else (None, None)
    peer = Peer(args.delay_ms / 1000, context)
    commands = tools(args.build, peer.port, eml, config, cafile)
    names = list(commands)
    times = {name: [] for name in names}
    trips = {name: [] for name in names}
    for round_number in range(args.rounds + 1):  # the first round warms up
        order = names[round_number % 3:] + names[:round_number % 3]
        for name in order:
            before = len(peer.sessions)
            elapsed = run(commands[name], eml)
            deadline = time.time() + 5
            while len(peer.sessions) == before and time.time() < deadline:
                time.sleep(0.001)
            if round_number > 0:
                times[name].append(elapsed)
                trips[name].append(peer.sessions[-1])
    peer.stopped = True
    kind = "STARTTLS and AUTH PLAIN" if secure else "plain text, no login"
    print(f"{MESSAGE_BYTES} B message, {kind}, every answer after {args.delay_ms:.0f} ms, "
          f"{args.rounds} interleaved rounds")
    print(f"{'tool':10} {'median ms':>10} {'round trips':>12} {'ratio to tarvo-cli':>19}")
    for name in names:
        ratio = statistics.median(t / a for t, a in zip(times[name], times["tarvo-cli"]))
        print(f"{name:10} {statistics.median(times[name]) * 1000:10.1f} "
              f"{statistics.median(trips[name]):12.0f} {ratio:19.2f}")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--delay-ms", type=float, default=50)
    parser.add_argument("--secure", choices=("only", "also", "off"), default="also")
    args = parser.parse_args(argv)
    for tool in ("curl", "msmtp", "openssl"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing (scripts/ensure-deps installs it)")
    # The password of the secure rounds, for tarvo-cli (the others take it on their line).
    os.environ["TARVO_PASSWORD"] = "p"
    with tempfile.TemporaryDirectory() as folder:
        eml = os.path.join(folder, "message.eml")
        with open(eml, "w", newline="") as out:
            out.write(message_text())
        config = os.path.join(folder, "tarvo.ini")
        open(config, "w").close()
        modes = {"only": [True], "also": [False, True], "off": [False]}[args.secure]
        for number, secure in enumerate(modes):
            if number:
                print()
            measure(args, folder, eml, config, secure)


if __name__ == "__main__":
    main()
