#!/usr/bin/python3
"""The capture SMTP server of the end-to-end tests.

Usage: smtp_capture_server.py FOLDER [--lifetime SECONDS] [--cert FILE --key FILE
       [--security starttls|tls]] [--user NAME --password WORD [--mechanisms LIST]
       [--auth-plain-text]]

Listens on 127.0.0.1 at a free port and prints "PORT n" once it does. Every message's DATA
bytes, as received with the transparency dots removed and nothing decoded, go into FOLDER as
NNNN.eml, and its envelope ("MAIL FROM:<a>", then one "RCPT TO:<b>" line per recipient) as
NNNN.envelope; both are complete before the server answers the end of data. Stops on SIGTERM
or SIGINT, when its standard input closes (the test that started it has gone), or after
--lifetime seconds, whichever comes first.

With a certificate the server offers STARTTLS and insists on it before MAIL (starttls, the
default), or speaks TLS from the first byte (tls). With a user it offers AUTH (only over TLS
unless --auth-plain-text), the mechanisms of --mechanisms (default "PLAIN,LOGIN"), accepts
that user and password only, and insists on AUTH before MAIL; each attempt is appended to
FOLDER/auth.log as "MECHANISM user password ok|refused".
"""
import argparse
import asyncio
import logging
import os
import signal
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

MECHANISMS = {"PLAIN", "LOGIN"}


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, f"{self.count:04d}")
        lines = [f"MAIL FROM:<{envelope.mail_from}>"]
        lines += [f"RCPT TO:<{rcpt}>" for rcpt in envelope.rcpt_tos]
        write(base + ".envelope", ("\n".join(lines) + "\n").encode())
        write(base + ".eml", envelope.original_content)
        return "250 Message accepted"


def write(path, data):
    # Whole or not at all: a reader never sees half a file.
    with open(path + ".tmp", "wb") as out:
        out.write(data)
    os.replace(path + ".tmp", path)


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


def server_options(args):
    """The SMTP keyword arguments and the listening socket's TLS context."""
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


async def serve(args):
    loop = asyncio.get_running_loop()
    store = Store(args.folder)
    options, listening_context = server_options(args)
    server = await loop.create_server(
        lambda: SMTP(store, hostname="capture.test", decode_data=False, data_size_limit=None,
                     **options),
        host="127.0.0.1", port=0, ssl=listening_context)
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)

    stop = asyncio.Event()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)

    def stdin_readable():
        if not os.read(sys.stdin.fileno(), 4096):
            stop.set()

    loop.add_reader(sys.stdin.fileno(), stdin_readable)
    try:
        await asyncio.wait_for(stop.wait(), timeout=args.lifetime)
    except asyncio.TimeoutError:
        pass
    server.close()
    await server.wait_closed()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--lifetime", type=float, default=600)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--security", choices=["starttls", "tls"], default="starttls")
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    parser.add_argument("--mechanisms", default="PLAIN,LOGIN")
    parser.add_argument("--auth-plain-text", action="store_true")
    args = parser.parse_args()
    args.folder = os.path.abspath(args.folder)
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    asyncio.run(serve(args))
    return 0


if __name__ == "__main__":
    sys.exit(main())
