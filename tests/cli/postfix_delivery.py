#!/usr/bin/python3
"""tarvo-cli send against a Postfix of its own on 127.0.0.1: byte-exact delivery (dot lines,
8-bit text) through BDAT and through DATA, and every refusal of a pipelined group.

Usage: postfix_delivery.py TARVO_CLI
Needs root and Debian's postfix; exits 77 (skipped) without them. The Postfix has a folder
of its own (configuration, queue, log), listens on 127.0.0.1 only, delivers every message to
a file and relays nothing; it is stopped at the end whatever happens.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
WAIT_S = 15  # the longest wait for a delivery or for Postfix to start

MAIN_CF = """compatibility_level = 3.6
queue_directory = {root}/queue
data_directory = {root}/data
meta_directory = /etc/postfix
command_directory = /usr/sbin
daemon_directory = /usr/lib/postfix/sbin
shlib_directory = /usr/lib/postfix
mail_owner = postfix
setgid_group = postdrop
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
myhostname = postfix.test
mydomain = postfix.test
myorigin = postfix.test
mydestination = x.test
mynetworks = 127.0.0.0/8
relayhost =
local_recipient_maps =
local_header_rewrite_clients =
local_transport = capture
default_transport = error:no relay here
notify_classes =
alias_maps =
alias_database =
maillog_file_prefixes = {root}
maillog_file = {root}/maillog
smtpd_sender_restrictions = check_sender_access inline:{{ {{refused-sender@t.test=REJECT no such sender}} {{later-sender@t.test=451 4.7.1 try the sender later}} }}
smtpd_recipient_restrictions = check_recipient_access inline:{{ {{refused@x.test=REJECT no such user}} {{later@x.test=452 4.2.2 mailbox full}} }}, permit_mynetworks, reject
smtpd_data_restrictions = check_sender_access inline:{{ {{refused-data@t.test=REJECT no data from you}} }}
smtpd_end_of_data_restrictions = check_sender_access inline:{{ {{refused-end@t.test=REJECT not after all}} }}
"""

MASTER_CF = """127.0.0.1:{chunking} inet n - n - - smtpd
127.0.0.1:{plain} inet n - n - - smtpd -o smtpd_discard_ehlo_keywords=chunking
pickup unix n - n 60 1 pickup
cleanup unix n - n - 0 cleanup
qmgr unix n - n 300 1 qmgr
rewrite unix - - n - - trivial-rewrite
bounce unix - - n - 0 bounce
defer unix - - n - 0 bounce
trace unix - - n - 0 bounce
verify unix - - n - 1 verify
flush unix n - n 1000 0 flush
proxymap unix - - n - - proxymap
error unix - - n - - error
retry unix - - n - - error
discard unix - - n - - discard
anvil unix - - n - 1 anvil
scache unix - - n - 1 scache
postlog unix-dgram n - n - 1 postlogd
capture unix - n n - - pipe flags= user=nobody argv={root}/capture ${{queue_id}}
"""

# Lines that dot-stuffing must carry: a lone dot, dots at the start, a line that is all dots.
MESSAGE = ("From: Ann <a@t.test>\r\nTo: b@x.test\r\nSubject: =?utf-8?q?K=C3=A4yt=C3=A4v=C3=A4?=\r\n"
           "Message-ID: <postfix-delivery@t.test>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
           ".\r\n..\r\n.leading dot\r\n...\r\nKäyttäjä ja sähköposti\r\n\r\nlast line\r\n")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Postfix:
    def __init__(self, root):
        self.root = root
        self.chunking, self.plain = free_port(), free_port()
        os.chmod(root, 0o755)  # Postfix's own users walk into the queue
        for folder in ("conf", "queue", "data", "out"):
            os.mkdir(os.path.join(root, folder))
        shutil.chown(os.path.join(root, "data"), "postfix")
        os.chmod(os.path.join(root, "out"), 0o777)
        capture = os.path.join(root, "capture")
        with open(capture, "w") as script:
            # Written under a hidden name, then renamed: a file seen is a whole message.
            script.write(f'#!/bin/sh\ncat > {root}/out/."$1" && mv {root}/out/."$1" {root}/out/"$1".eml\n')
        os.chmod(capture, 0o755)
        with open(os.path.join(root, "conf", "main.cf"), "w") as out:
            out.write(MAIN_CF.format(root=root))
        with open(os.path.join(root, "conf", "master.cf"), "w") as out:
            out.write(MASTER_CF.format(root=root, chunking=self.chunking, plain=self.plain))

    def postfix(self, verb):
        return subprocess.run(["postfix", "-c", os.path.join(self.root, "conf"), verb],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              timeout=WAIT_S)

    def start(self):
        started = self.postfix("start")
        deadline = time.time() + WAIT_S
        while time.time() < deadline:
            try:
                for port in (self.chunking, self.plain):
                    socket.create_connection(("127.0.0.1", port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)
        sys.exit(f"Postfix did not start: {started.stdout}\n{self.log()}")

    def stop(self):
        self.postfix("stop")

    def log(self):
        try:
            with open(os.path.join(self.root, "maillog")) as log:
                return log.read()
        except OSError:
            return ""

    def delivered(self, wait):
        """The messages delivered so far, each without the Received field Postfix put first;
        waits up to WAIT_S for at least one when wait is true."""
        out = os.path.join(self.root, "out")
        deadline = time.time() + (WAIT_S if wait else 0.5)
        while True:
            names = sorted(name for name in os.listdir(out) if name.endswith(".eml"))
            if (names and wait) or time.time() >= deadline:
                break
            time.sleep(0.05)
        messages = []
        for name in names:
            with open(os.path.join(out, name), "rb") as text:
                lines = text.read().split(b"\n")
            assert lines[0].startswith(b"Received: "), lines[0]
            rest = 1
            while lines[rest][:1] in (b" ", b"\t"):
                rest += 1
            messages.append(b"\n".join(lines[rest:]))
            os.remove(os.path.join(out, name))
        return messages


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def send(cli, port, folder, sender, recipients):
    eml = os.path.join(folder, "message.eml")
    with open(eml, "wb") as out:
        out.write(MESSAGE.encode())
    config = os.path.join(folder, "empty.ini")
    open(config, "w").close()
    command = [cli, "send", "--eml", eml, "--from", sender, "--host", "127.0.0.1", "--port",
               str(port), "--helo", "client.test", "--config", config, "--timeout", "10", "-v"]
    for recipient in recipients:
        command += ["--to", recipient]
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=60)


# Each refusal a pipelined group can meet: who sends, to whom, what the server says.
REFUSALS = [
    ("refused-sender@t.test", ["b@x.test"], "no such sender"),
    ("later-sender@t.test", ["b@x.test"], "try the sender later"),
    ("a@t.test", ["refused@x.test"], "no such user"),
    ("a@t.test", ["b@x.test", "refused@x.test"], "no such user"),
    ("a@t.test", ["later@x.test"], "mailbox full"),
    ("refused-data@t.test", ["b@x.test"], "no data from you"),
    ("refused-end@t.test", ["b@x.test"], "not after all"),
]


def main():
    cli = sys.argv[1]
    if os.geteuid() != 0:
        print("skipped: a Postfix of its own needs root")
        return SKIP
    if shutil.which("postfix") is None or not os.path.isdir("/usr/lib/postfix/sbin"):
        print("skipped: Debian's postfix is not installed (scripts/ensure-deps test)")
        return SKIP
    with tempfile.TemporaryDirectory() as root:
        server = Postfix(root)
        server.start()
        try:
            for port, verb in ((server.chunking, "BDAT"), (server.plain, "DATA")):
                done = send(cli, port, root, "a@t.test", ["b@x.test"])
                check(done.returncode == 0, f"{verb}: exit {done.returncode}: {done.stderr}")
                check(f"C: {verb}" in done.stderr, f"{verb} not used:\n{done.stderr}")
                messages = server.delivered(wait=True)
                want = MESSAGE.encode().replace(b"\r\n", b"\n")
                check(messages == [want], f"{verb}: delivered {messages!r}, not {want!r}")
                for sender, recipients, reply in REFUSALS:
                    done = send(cli, port, root, sender, recipients)
                    case = f"{verb}, from {sender} to {recipients}"
                    check(done.returncode == 1, f"{case}: exit {done.returncode}: {done.stderr}")
                    check(reply in done.stderr.splitlines()[-1] if done.stderr else False,
                          f"{case}: the error does not give the reply: {done.stderr}")
                    check(server.delivered(wait=False) == [], f"{case}: delivered anyway")
        finally:
            server.stop()
        if failures:
            print(server.log())
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
