#!/usr/bin/env python3
"""Peak memory of the parser against the size of what it reads.

Writes realistic and degenerate messages of about the same size into a temporary folder, has
the peer program read each one into a message (LoadFromStream of a file stream), and prints
one row per input: its size, the peak resident memory of the child, and two ratios over the
size, the whole peak and the peak minus the peer's baseline (the peak for a tiny message).

    bench/parse_memory.py --build BUILD_DIR [--size-mib 32] [--runs 3] [--only NAME ...] [--cli]

--cli runs `tarvo-cli parse FILE` instead of the peer (its decoded column is then empty). The
bound column is the parser's promise, 2 x the size + 64 MiB, and "over" marks a peak above it.

Each input is written by a child process, so this one stays small: a child's peak counts from
its fork, before it runs the peer.

The decoded column is what the peer reports: body bytes with their line ends plus the bytes
of every attachment, so an input that decodes into more than itself shows as such.
"""
import argparse
import base64
import os
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024


def run_once(command):
    """Wall seconds and peak resident memory (MiB) of one child process."""
    start = time.perf_counter()
    # The output goes to files, not pipes: a child that prints much would wait for a reader.
    with tempfile.TemporaryFile() as out_file, tempfile.TemporaryFile() as err_file:
        child = subprocess.Popen(command, stdout=out_file, stderr=err_file)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        out_file.seek(0)
        err_file.seek(0)
        out = out_file.read().decode(errors="replace").strip()
        err = err_file.read().decode(errors="replace").strip()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed: {err or out}")
    return elapsed, usage.ru_maxrss / 1024.0, out

MIME = b"From: a@b.c\r\nMime-Version: 1.0\r\n"


def repeat(head, line, tail, size):
    """head, then line as often as fits in size, then tail."""
    count = max(0, (size - len(head) - len(tail)) // len(line))
    return head + line * count + tail


def base64_attachment(size):
    data = os.urandom(size // 78 * 57)
    encoded = base64.encodebytes(data).replace(b"\n", b"\r\n")
    return (MIME + b'Content-Type: multipart/mixed; boundary="b"\r\n\r\n'
            b"--b\r\nContent-Type: text/plain\r\n\r\nA body.\r\n--b\r\n"
            b'Content-Type: application/octet-stream; name="data.bin"\r\n'
            b"Content-Transfer-Encoding: base64\r\n\r\n" + encoded + b"--b--\r\n")


def quoted_printable_body(size):
    # A paragraph of a soft and a hard line break.
    line = (b"Caf=E9 au lait, cr=E8me br=FBl=E9e et na=EFvet=E9 dans le texte qui suit, =\r\n"
            b"un paragraphe de deux lignes.\r\n")
    return repeat(MIME + b"Content-Type: text/plain; charset=iso-8859-1\r\n"
                  b"Content-Transfer-Encoding: quoted-printable\r\n\r\n", line, b"end\r\n", size)


def folded_content_type(size):
    return repeat(MIME + b"Content-Type: text/plain;\r\n", b' x-parameter="some value";\r\n',
                  b" charset=us-ascii\r\n\r\nA body.\r\n", size)


def plain(line):
    return lambda size: repeat(b"From: a@b.c\r\n\r\n", line, b"", size)


def folded_header(field, line):
    return lambda size: repeat(b"From: a@b.c\r\n" + field, line, b"\r\nA body.\r\n", size)


def empty_parts(size):
    return repeat(MIME + b"Content-Type: multipart/mixed; boundary=b\n\n--b\n", b"\n--b\n",
                  b"--\n", size)


def one_line(head):
    """head, then one line of letters as long as fits in size."""
    return lambda size: head + b"x" * max(0, size - len(head) - 2) + b"\r\n"


def uu_lines(line):
    return lambda size: repeat(b"From: a@b.c\r\n\r\nbegin 644 a.bin\r\n", line,
                               b"`\r\nend\r\n", size)


# Name, what it shows, generator of about size bytes.
INPUTS = [
    ("base64-attachment", "one Base64 attachment", base64_attachment),
    ("qp-body", "a quoted-printable text body", quoted_printable_body),
    ("folded-content-type", "a Content-Type folded over many lines", folded_content_type),
    ("empty-lines-crlf", "a body of empty CR LF lines", plain(b"\r\n")),
    ("empty-lines-lf", "a body of empty LF lines", plain(b"\n")),
    ("folded-subject", "a Subject folded into lines of one letter",
     folded_header(b"Subject: x\r\n", b" a\r\n")),
    ("folded-blanks-lf", "a Subject folded into lines of one blank",
     folded_header(b"Subject: x\n", b" \n")),
    ("folded-to", "one address per folded To line", folded_header(b"To: a@b.c,\r\n", b" a@b.c,\r\n")),
    ("empty-parts", "multipart of empty parts, LF", empty_parts),
    ("uu-m-lines", "UU lines of a bare M (45 bytes each)", uu_lines(b"M\r\n")),
    ("header-line", "one header line, left out", one_line(b"From: a@b.c\r\nX-Long: ")),
    ("body-line", "a body of one line", one_line(b"From: a@b.c\r\n\r\n")),
    ("qp-line", "a quoted-printable body of one line",
     one_line(MIME + b"Content-Type: text/plain\r\nContent-Transfer-Encoding: "
              b"quoted-printable\r\n\r\n")),
]


def measure(peer, path, runs, cli):
    """Median peak (MiB) over the runs, and the decoded byte count the peer printed."""
    peaks, decoded = [], None
    for _ in range(runs):
        _, peak, out = run_once([peer, "parse", path])
        peaks.append(peak)
        decoded = None if cli else int(out)
    return statistics.median(peaks), decoded


def write_input(name, size, path):
    make = next(make for n, _, make in INPUTS if n == name)
    with open(path, "wb") as f:
        f.write(make(size))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--write":
        return write_input(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--size-mib", type=int, default=32)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only", nargs="*", help="names of the inputs to run")
    parser.add_argument("--cli", action="store_true", help="measure tarvo-cli parse")
    args = parser.parse_args()
    peer = os.path.join(args.build, *(("cli", "tarvo-cli") if args.cli else ("bench", "tarvo_peer")))
    chosen = [i for i in INPUTS if not args.only or i[0] in args.only]

    with tempfile.TemporaryDirectory(prefix="tarvo-memory-") as tmp:
        tiny = os.path.join(tmp, "tiny.eml")
        with open(tiny, "wb") as f:
            f.write(b"From: a@b.c\r\n\r\nA body.\r\n")
        baseline, _ = measure(peer, tiny, args.runs, args.cli)
        print(f"peak RSS, median of {args.runs} runs; baseline (tiny message) {baseline:.1f} MiB")
        print(f"{'input':<21}{'size MiB':>9}{'decoded MiB':>12}{'peak MiB':>10}"
              f"{'bound MiB':>10}{'peak/size':>10}{'net/size':>9}  shows")
        for name, shows, _ in chosen:
            path = os.path.join(tmp, name + ".eml")
            subprocess.run([sys.executable, os.path.abspath(__file__), "--write", name,
                            str(args.size_mib * MIB), path], check=True)
            size = os.path.getsize(path) / MIB
            peak, decoded = measure(peer, path, args.runs, args.cli)
            os.remove(path)
            bound = 2 * size + 64
            shown = "" if decoded is None else f"{decoded / MIB:.1f}"
            over = " over" if peak > bound else ""
            print(f"{name:<21}{size:9.1f}{shown:>12}{peak:10.1f}{bound:10.1f}"
                  f"{peak / size:10.2f}{(peak - baseline) / size:9.2f}  {shows}{over}")


if __name__ == "__main__":
    main()
