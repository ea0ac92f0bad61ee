#!/usr/bin/env python3
"""Writes messages as Python's email package writes them (CR LF lines), for the parser's tests
to read as messages from another program.

    make_samples.py DIR

plain.eml               a short ASCII text, 7bit
quoted-printable.eml    ISO-8859-1 text with a long line, quoted-printable
mixed-base64.eml        a text and data.bin as a Base64 attachment (multipart/mixed)
alternative.eml         plain text and HTML (multipart/alternative)
nested-alternative.eml  plain text and HTML, then doc.pdf (mixed around an alternative)
international.eml       UTF-8 subject, names and 8bit text; two attachments whose non-ASCII
                        names come as split extended parameters (filename*0*=utf-8''...)
international-base64.eml  UTF-8 text as Base64, then a.bin
tails.eml               for each payload tail, b64-TAIL.bin as Base64 and qp-TAIL.bin as
                        quoted-printable; tail-TAIL.bin holds the bytes
related.eml             mixed: alternative (plain, related (HTML, inline image)), doc.pdf
signed.eml              multipart/signed whose boundary is an RFC 2231 parameter, around
                        a mixed text and doc.pdf, then its signature
digest.eml              multipart/digest of two messages whose parts name no type
forwarded.eml           a text and a forwarded message (message/rfc822)
deep.eml                a text and doc.pdf inside 60 nested multiparts, one delimiter with
                        transport padding
subject-words.eml       a subject of encoded words between plain words
data.bin, doc.pdf, image.png, inner.eml  the attachments' bytes
"""
import os
import sys
from email import policy
from email.generator import BytesGenerator
from email.message import EmailMessage

PLAIN = "Hello from Python.\nSecond line.\n"
LATIN = "Caf\u00e9 au lait = good\n" + "long " * 30 + "end\n"
HTML = "<p>Hello from <b>Python</b>.</p>\n"
DATA = bytes(range(256)) * 40 + b"tail"
PDF = b"%PDF-1.4\n" + bytes(range(200, 256)) * 3 + b"\n%%EOF\n"
INTL_SUBJECT = "Gr\u00fc\u00dfe, caf\u00e9 \u00df \u65e5\u672c\u8a9e \U0001F600"
INTL_TEXT = "Gr\u00fc\u00dfe aus K\u00f6ln, \u00df.\n\u65e5\u672c\u8a9e \U0001F600\n"
IMAGE = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) + b"\r\n"
TAILS = {
    "none": b"abc",
    "crlf": b"abc\r\n",
    "lf": b"abc\n",
    "cr": b"abc\r",
    "two-crlf": b"abc\r\n\r\n",
    "only-crlf": b"\r\n",
    "nul": b"abc\x00",
    "binary": bytes(range(256)) + bytes(range(255, -1, -1)),
}
WORDS_SUBJECT = "Re: Gr\u00fc\u00dfe from Ann, caf\u00e9 \u00e0 deux"
INTL_NAMES = ("r\u00e9sum\u00e9 \u65e5\u672c\u8a9e \U0001F600.bin", "\u65e5\u672c\u8a9e" * 12 + ".txt")


def new_message(subject):
    message = EmailMessage(policy=policy.SMTP)
    message["From"] = "Ann Lee <ann@example.com>"
    message["To"] = '"Lee, Bob" <bob@example.com>, cy@example.com'
    message["Cc"] = "Dee <dee@example.com>"
    message["Subject"] = subject
    message["X-Priority"] = "1"
    return message


def samples():
    plain = new_message("Plain")
    plain.set_content(PLAIN)
    yield "plain.eml", plain

    quoted = new_message("Quoted")
    quoted.set_content(LATIN, charset="iso-8859-1", cte="quoted-printable")
    yield "quoted-printable.eml", quoted

    mixed = new_message("Mixed")
    mixed.set_content(PLAIN)
    mixed.add_attachment(DATA, maintype="application", subtype="octet-stream",
                         filename="data.bin")
    yield "mixed-base64.eml", mixed

    alternative = new_message("Alternative")
    alternative.set_content(PLAIN)
    alternative.add_alternative(HTML, subtype="html")
    yield "alternative.eml", alternative

    nested = new_message("Nested")
    nested.set_content(PLAIN)
    nested.add_alternative(HTML, subtype="html")
    nested.add_attachment(PDF, maintype="application", subtype="pdf", filename="doc.pdf")
    yield "nested-alternative.eml", nested

    international = new_message(INTL_SUBJECT)
    international.replace_header("From", "Ren\u00e9e M\u00fcller <renee@example.com>")
    international.replace_header("To", '"Gro\u00df, J\u00f6rg" <joerg@example.com>, '
                                 "\u5c71\u7530 \u592a\u90ce <taro@example.com>")
    international.set_content(INTL_TEXT)
    for name in INTL_NAMES:
        international.add_attachment(DATA, maintype="application", subtype="octet-stream",
                                     filename=name)
    yield "international.eml", international

    base64_text = new_message("Base64")
    base64_text.set_content(INTL_TEXT, cte="base64")
    base64_text.add_attachment(DATA, maintype="application", subtype="octet-stream",
                               filename="a.bin")
    yield "international-base64.eml", base64_text


def inner_message():
    inner = new_message("Inner")
    inner.set_content("Forwarded text.\n")
    return inner


def shapes():
    tails = new_message("Tails")
    tails.set_content(PLAIN)
    for name, data in TAILS.items():
        tails.add_attachment(data, maintype="application", subtype="octet-stream",
                             filename="b64-" + name + ".bin")
        tails.add_attachment(data, maintype="application", subtype="octet-stream",
                             cte="quoted-printable", filename="qp-" + name + ".bin")
    yield "tails.eml", tails

    related = new_message("Related")
    related.set_content(PLAIN)
    related.add_alternative(HTML, subtype="html")
    related.get_payload()[1].add_related(IMAGE, maintype="image", subtype="png",
                                         cid="<img1@example.com>")
    related.add_attachment(PDF, maintype="application", subtype="pdf", filename="doc.pdf")
    yield "related.eml", related

    signed = new_message("Signed")
    content = EmailMessage(policy=policy.SMTP)
    content.set_content(PLAIN)
    content.add_attachment(PDF, maintype="application", subtype="pdf", filename="doc.pdf")
    signature = EmailMessage(policy=policy.SMTP)
    signature.set_content(b"signature", maintype="application", subtype="pgp-signature",
                          filename="signature.asc")
    signed.make_mixed()
    signed.set_payload([content, signature])
    signed.replace_header("Content-Type", "multipart/signed")
    signed.set_param("protocol", "application/pgp-signature")
    signed.set_param("boundary", "signed-1", charset="us-ascii")
    yield "signed.eml", signed

    digest = new_message("Digest")
    digest.make_mixed()
    digest.replace_header("Content-Type", "multipart/digest")
    digest.set_boundary("digest-1")
    for subject in ("First", "Second"):
        part = EmailMessage(policy=policy.SMTP)
        inner = new_message(subject)
        inner.set_content(subject + " text.\n")
        part.set_content(inner)
        digest.attach(part)
    yield "digest.eml", digest

    forwarded = new_message("Forwarded")
    forwarded.set_content(PLAIN)
    forwarded.add_attachment(inner_message())
    yield "forwarded.eml", forwarded

    deep = new_message("Deep")
    deep.set_content(PLAIN)
    deep.add_attachment(PDF, maintype="application", subtype="pdf", filename="doc.pdf")
    for level in range(60):
        outer = new_message("Deep")
        outer.make_mixed()
        outer.set_boundary("level-%d" % level)
        del deep["From"], deep["To"], deep["Cc"], deep["Subject"], deep["X-Priority"]
        outer.attach(deep)
        deep = outer
    yield "deep.eml", deep

    words = new_message(WORDS_SUBJECT)
    words.set_content(PLAIN)
    yield "subject-words.eml", words


def tweak(name, text):
    """What writers other than Python do: digest parts without a type, transport padding."""
    if name == "digest.eml":
        text = text.replace(b"--digest-1\r\nContent-Type: message/rfc822\r\n", b"--digest-1\r\n")
    if name == "signed.eml":
        text = text.replace(b'boundary="signed-1"', b"boundary*=us-ascii''signed-1", 1)
    if name == "deep.eml":
        text = text.replace(b"--level-30\r\n", b"--level-30 \t \r\n", 1)
    return text


def main():
    out = sys.argv[1]
    for name, message in list(samples()) + list(shapes()):
        if "MIME-Version" not in message:
            message["MIME-Version"] = "1.0"
        data = tweak(name, message.as_bytes(policy=policy.SMTP))
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    files = [("data.bin", DATA), ("doc.pdf", PDF), ("image.png", IMAGE),
             ("inner.eml", inner_message().as_bytes(policy=policy.SMTP))]
    files += [("tail-" + name + ".bin", data) for name, data in TAILS.items()]
    for name, data in files:
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
