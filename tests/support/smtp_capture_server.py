#!/usr/bin/python3
"""The capture SMTP server of the end-to-end tests.

Usage: smtp_capture_server.py FOLDER [--lifetime SECONDS]

Listens on 127.0.0.1 at a free port and prints "PORT n" once it does. Every message's DATA
bytes, as received with the transparency dots removed and nothing decoded, go into FOLDER as
NNNN.eml, and its envelope ("MAIL FROM:<a>", then one "RCPT TO:<b>" line per recipient) as
NNNN.envelope; both are complete before the server answers the end of data. Stops on SIGTERM
or SIGINT, when its standard input closes (the test that started it has gone), or after
--lifetime seconds, whichever comes first.
"""
import argparse
import asyncio
import logging
import os
import signal
import sys

from aiosmtpd.smtp import SMTP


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


async def serve(folder, lifetime):
    loop = asyncio.get_running_loop()
    store = Store(folder)
    server = await loop.create_server(
        lambda: SMTP(store, hostname="capture.test", decode_data=False, data_size_limit=None),
        host="127.0.0.1", port=0)
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)

    stop = asyncio.Event()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)

    def stdin_readable():
        if not os.read(sys.stdin.fileno(), 4096):
            stop.set()

    loop.add_reader(sys.stdin.fileno(), stdin_readable)
    try:
        await asyncio.wait_for(stop.wait(), timeout=lifetime)
    except asyncio.TimeoutError:
        pass
    server.close()
    await server.wait_closed()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--lifetime", type=float, default=600)
    args = parser.parse_args()
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    asyncio.run(serve(os.path.abspath(args.folder), args.lifetime))
    return 0


if __name__ == "__main__":
    sys.exit(main())
