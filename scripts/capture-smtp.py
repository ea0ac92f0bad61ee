#!/usr/bin/python3
"""A capture SMTP server on 127.0.0.1: accepts messages and stores each one as a file.

Usage: capture-smtp.py demo FOLDER [--port N] [--port-file FILE]
       capture-smtp.py test FOLDER [--lifetime SECONDS] [--cert FILE --key FILE
                       [--security starttls|tls]] [--user NAME --password WORD
                       [--mechanisms LIST] [--auth-plain-text]] [--size-limit BYTES]
                       [--smtputf8] [--record-options]

Every message's DATA bytes, as received with the transparency dots removed and nothing
decoded, go into FOLDER as NNNN.eml (numbered on from the messages already there), its
envelope beside it as NNNN.envelope; both are complete before the server answers the end of
data. SIGINT or SIGTERM stop the server in either mode.

demo: for trying Tarvo out (scripts/run). Port 0 (the default) takes a free port; the port in
use is printed and, with --port-file, written into FILE once the server listens. Each stored
message is reported on standard output; the envelope lists the HELO name, MAIL FROM, one
RCPT TO line per recipient and the time it was received.

test: for the end-to-end tests (tests/support/capture_server.cpp). Listens at a free port and
prints "PORT n" once it does. The envelope is "MAIL FROM:<a>", then one "RCPT TO:<b>" line per
recipient. Also stops when its standard input closes (the test that started it has gone) or
after --lifetime seconds. With a certificate the server offers STARTTLS and insists on it
before MAIL (starttls, the default), or speaks TLS from the first byte (tls). With a user it
offers AUTH (only over TLS unless --auth-plain-text), the mechanisms of --mechanisms (default
"PLAIN,LOGIN"), accepts that user and password only, and insists on AUTH before MAIL; each
attempt is appended to FOLDER/auth.log as "MECHANISM user password ok|refused".
--size-limit announces SIZE with that limit (else SIZE without one), --smtputf8 offers
SMTPUTF8, and --record-options puts the MAIL parameters on the envelope's first line
("MAIL FROM:<a> SIZE=n BODY=8BITMIME").
"""
import argparse
import asyncio
import logging
import os
import signal
import ssl
import sys
import time

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

MECHANISMS = {"PLAIN", "LOGIN"}


def write(path, data):
    # Whole or not at all: a reader never sees half a file.
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


def demo_envelope(session, envelope):
    lines = [f"HELO: {session.host_name}", f"MAIL FROM: {envelope.mail_from}"]
    lines += [f"RCPT TO: {recipient}" for recipient in envelope.rcpt_tos]
    lines.append(f"Received: {time.strftime('%Y-%m-%d %H:%M:%S')}")
    return lines


def test_envelope(session, envelope, with_options=False):
    mail = f"MAIL FROM:<{envelope.mail_from}>"
    if with_options and envelope.mail_options:
        mail += " " + " ".join(envelope.mail_options)
    return [mail] + [f"RCPT TO:<{recipient}>" for recipient in envelope.rcpt_tos]


class Store:
    """Writes each message into the folder as NNNN.eml, its envelope as NNNN.envelope."""

    def __init__(self, folder, envelope_lines, report):
        self.folder = folder
        self.envelope_lines = envelope_lines
        self.report = report
        self.count = len([n for n in os.listdir(folder) if n.endswith(".eml")])

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, f"{self.count:04d}")
        lines = self.envelope_lines(session, envelope)
        write(base + ".envelope", ("\n".join(lines) + "\n").encode())
        write(base + ".eml", envelope.original_content)
        if self.report:
            print(f"capture-smtp: stored {base}.eml from {envelope.mail_from} "
                  f"to {', '.join(envelope.rcpt_tos)}", flush=True)
        return "250 Message accepted for delivery"


class Authenticator:
    def __init__(self, folder, user, password):
        self.log = os.path.join(folder, "auth.log")
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        if isinstance(auth_data, LoginPassword):
            with open(self.log, "ab") as out:
                out.write(b"%s %s %s %s\n" % (mechanism.encode(), auth_data.login,
                                              auth_data.password, b"ok" if ok else b"refused"))
        # Not "handled": the server itself answers a refusal with 535.
        return AuthResult(success=ok, handled=False)


def test_options(args):
    """The test mode's SMTP keyword arguments and the listening socket's TLS context."""
    options = {}
    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    implicit = args.security == "tls"
    if context and not implicit:
        options.update(tls_context=context, require_starttls=True)
    if args.user is not None:
        offered = {name.strip().upper() for name in args.mechanisms.split(",")}
        options.update(authenticator=Authenticator(args.folder, args.user, args.password),
                       auth_required=True, auth_exclude_mechanism=MECHANISMS - offered,
                       # The server cannot tell that a wrapped socket is encrypted.
                       auth_require_tls=not (args.auth_plain_text or implicit))
    else:
        options.update(auth_exclude_mechanism=MECHANISMS)
    return options, context if implicit else None


def announce_demo(args, port):
    print(f"capture-smtp: listening on 127.0.0.1:{port}; messages go to {args.folder}",
          flush=True)
    if args.port_file:
        write(args.port_file, f"{port}\n".encode("ascii"))


def stop_when_stdin_closes(loop, stop):
    def readable():
        if not os.read(sys.stdin.fileno(), 4096):
            stop.set()

    loop.add_reader(sys.stdin.fileno(), readable)


async def serve(args):
    loop = asyncio.get_running_loop()
    demo = args.mode == "demo"
    if demo:
        store = Store(args.folder, demo_envelope, report=True)
        factory = lambda: SMTP(store, hostname="tarvo-capture", decode_data=False)
        server = await loop.create_server(factory, host="127.0.0.1", port=args.port)
    else:
        store = Store(args.folder,
                      lambda s, e: test_envelope(s, e, args.record_options), report=False)
        options, listening_context = test_options(args)
        factory = lambda: SMTP(store, hostname="capture.test", decode_data=False,
                               data_size_limit=args.size_limit,
                               enable_SMTPUTF8=args.smtputf8, **options)
        server = await loop.create_server(factory, host="127.0.0.1", port=0,
                                          ssl=listening_context)
    port = server.sockets[0].getsockname()[1]

    stop = asyncio.Event()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)
    if demo:
        announce_demo(args, port)
        await stop.wait()
    else:
        print(f"PORT {port}", flush=True)
        stop_when_stdin_closes(loop, stop)
        try:
            await asyncio.wait_for(stop.wait(), timeout=args.lifetime)
        except asyncio.TimeoutError:
            pass
    server.close()
    await server.wait_closed()


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    modes = parser.add_subparsers(dest="mode", required=True)
    demo = modes.add_parser("demo", help="for trying Tarvo out (scripts/run)")
    demo.add_argument("folder")
    demo.add_argument("--port", type=int, default=0)
    demo.add_argument("--port-file")
    test = modes.add_parser("test", help="for the end-to-end tests")
    test.add_argument("folder")
    test.add_argument("--lifetime", type=float, default=600)
    test.add_argument("--cert")
    test.add_argument("--key")
    test.add_argument("--security", choices=["starttls", "tls"], default="starttls")
    test.add_argument("--user")
    test.add_argument("--password", default="")
    test.add_argument("--mechanisms", default="PLAIN,LOGIN")
    test.add_argument("--auth-plain-text", action="store_true")
    test.add_argument("--size-limit", type=int)
    test.add_argument("--smtputf8", action="store_true")
    test.add_argument("--record-options", action="store_true")
    return parser.parse_args()


def main():
    args = parse_arguments()
    args.folder = os.path.abspath(args.folder)
    os.makedirs(args.folder, exist_ok=True)
    if args.mode == "test":
        logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    asyncio.run(serve(args))
    return 0


if __name__ == "__main__":
    sys.exit(main())
