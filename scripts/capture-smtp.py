#!/usr/bin/python3
"""A local SMTP server for trying Tarvo out: listens on 127.0.0.1 only, accepts every
message and stores each one as a file (the message as received, plus its envelope beside it).

Usage: capture-smtp.py FOLDER [--port N] [--port-file FILE]
Port 0 (the default) takes a free port; the port in use is printed and, with --port-file,
written into FILE once the server listens. SIGINT or SIGTERM stop it.
"""
import argparse
import asyncio
import os
import signal
import sys
import time

from aiosmtpd.smtp import SMTP


class Store:
    """Writes each message into the folder as NNNN.eml, its envelope as NNNN.envelope."""

    def __init__(self, folder):
        self.folder = folder
        self.count = len([n for n in os.listdir(folder) if n.endswith(".eml")])

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, f"{self.count:04d}")
        with open(base + ".eml", "wb") as message:
            message.write(envelope.original_content or envelope.content)
        with open(base + ".envelope", "w", encoding="utf-8") as header:
            header.write(f"HELO: {session.host_name}\n")
            header.write(f"MAIL FROM: {envelope.mail_from}\n")
            for recipient in envelope.rcpt_tos:
                header.write(f"RCPT TO: {recipient}\n")
            header.write(f"Received: {time.strftime('%Y-%m-%d %H:%M:%S')}\n")
        print(f"capture-smtp: stored {base}.eml from {envelope.mail_from} "
              f"to {', '.join(envelope.rcpt_tos)}", flush=True)
        return "250 Message accepted for delivery"


async def serve(folder, port, port_file):
    store = Store(folder)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(store, hostname="tarvo-capture", decode_data=False),
        host="127.0.0.1", port=port)
    port = server.sockets[0].getsockname()[1]
    print(f"capture-smtp: listening on 127.0.0.1:{port}; messages go to {folder}", flush=True)
    if port_file:
        with open(port_file + ".tmp", "w", encoding="ascii") as out:
            out.write(f"{port}\n")
        os.replace(port_file + ".tmp", port_file)

    stop = asyncio.Event()
    for sig in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    server.close()
    await server.wait_closed()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    os.makedirs(folder, exist_ok=True)
    asyncio.run(serve(folder, args.port, args.port_file))
    return 0


if __name__ == "__main__":
    sys.exit(main())
