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
data.bin, doc.pdf       the attachments' bytes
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


def main():
    out = sys.argv[1]
    for name, message in samples():
        with open(os.path.join(out, name), "wb") as f:
            BytesGenerator(f, policy=policy.SMTP).flatten(message)
    for name, data in (("data.bin", DATA), ("doc.pdf", PDF)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
