#!/usr/bin/env python3
"""An independent reader of composed messages: Python's email package.

    check_email.py MANIFEST.json

The manifest is a list of cases, each naming a composed message file and what it must read as:
    name, message        the case and the path of the composed text
    charset              codec of the names and the subject ("ascii", "latin-1", "iso-2022-jp",
                         "utf-8")
    legacy_names         true when a name="..." parameter may hold encoded words, which the
                         package reports as a defect of that field only (optional)
    from                 [name, address]; to, cc: lists of them ([] when the field is absent)
    subject, priority    texts, or null when the field is absent; newsgroups likewise
    body_type, body      the type of the text part and its text, or body null
    body_charset         the charset parameter the text part must carry (optional)
    reply_to             [name, address] pairs of Reply-To (optional)
    uu                   true for plain text with UU blocks instead of MIME
    uu_labelled          a UU text that is not ASCII: MIME-Version, text/plain, 8bit (optional)
    attachments          in order: {type, filename (null for a bare part), content (a path), text}
Texts are bytes carried as Latin-1 strings. Every part must come without defects and with a
transfer encoding the package knows. A MIME message holds no byte of 128 or more (nothing
8-bit undeclared: 8bit is for UU mode only), and every header line keeps within 78 characters
but one that is a single word too long for any line. Text parts are compared with canonical line ends (a text
whose last line has no line end reads back with one); binary content must come back byte for
byte.

Prints "ok NAME" or "FAIL NAME: reason" for each case; exits with 1 when any case failed."""
import binascii
import json
import sys
from email import policy
from email.parser import BytesParser

KNOWN_ENCODINGS = {"7bit", "8bit", "binary", "base64", "quoted-printable"}


class Mismatch(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Mismatch(what)


def raw(text):
    return None if text is None else text.encode("latin-1")


def as_text(data):
    """Text content as a reader sees it: LF line ends, the last line ended too."""
    text = data.replace(b"\r\n", b"\n")
    return text if not text or text.endswith(b"\n") else text + b"\n"


LEGACY_NAME_DEFECTS = {"encoded word inside quoted string",
                       "missing trailing whitespace after encoded-word"}


def check_defects(message, legacy_names):
    for part in message.walk():
        expect(not part.defects, f"defects in {part.get_content_type()}: {part.defects}")
        for field, value in part.items():
            defects = getattr(value, "defects", ())
            if legacy_names and field.lower() == "content-type":
                defects = [d for d in defects if str(d) not in LEGACY_NAME_DEFECTS]
            expect(not defects, f"defects in {field}: {list(defects)}")
        encoding = part.get("Content-Transfer-Encoding")
        if encoding is not None:
            expect(str(encoding).lower() in KNOWN_ENCODINGS, f"unknown encoding {encoding!r}")


def check_raw_text(data, case):
    header, _, _ = data.partition(b"\r\n\r\n")
    for line in header.split(b"\r\n"):
        expect(len(line) <= 78 or b" " not in line.strip(),
               f"header line of {len(line)} characters: {line[:80]!r}")
    if not case["uu"]:
        high = next((i for i, b in enumerate(data) if b >= 128), None)
        expect(high is None, f"8-bit byte at offset {high}: {data[max(0, (high or 0) - 40):(high or 0) + 10]!r}")


def check_addresses(message, field, expected, charset):
    want = [(raw(name).decode(charset), address) for name, address in expected]
    header = message[field]
    if not want:
        expect(header is None, f"{field} present: {header}")
        return
    expect(header is not None, f"{field} missing")
    got = [(a.display_name, a.addr_spec) for a in header.addresses]
    expect(got == want, f"{field} reads {got}, expected {want}")


def check_field(message, field, expected, charset):
    value = message[field]
    if expected is None:
        expect(value is None, f"{field} present: {value}")
    else:
        want = raw(expected).decode(charset)
        expect(value is not None and str(value) == want, f"{field} reads {value!r}, not {want!r}")


def check_content(got, attachment):
    with open(raw(attachment["content"]), "rb") as f:
        want = f.read()
    if attachment["text"]:
        got, want = as_text(got), as_text(want)
    expect(got == want, f"content of {attachment['filename']} differs "
                        f"({len(got)} bytes read, {len(want)} expected)")


def check_mime(message, case):
    leaves = [p for p in message.walk() if not p.is_multipart()]
    if case["body"] is not None:
        body = next((p for p in leaves
                     if p.get_content_type() == case["body_type"] and p.get_filename() is None),
                    None)
        expect(body is not None, f"no {case['body_type']} text part")
        got = body.get_payload(decode=True)
        expect(as_text(got) == as_text(raw(case["body"])), f"body reads {got[:200]!r}")
        leaves.remove(body)
        if case.get("body_charset"):
            got_charset = body.get_content_charset()
            expect(got_charset == case["body_charset"],
                   f"body charset {got_charset!r}, expected {case['body_charset']!r}")
    expected = case["attachments"]
    expect(len(leaves) == len(expected), f"{len(leaves)} attachments, expected {len(expected)}")
    for part, attachment in zip(leaves, expected):
        expect(part.get_content_type() == attachment["type"],
               f"type {part.get_content_type()}, expected {attachment['type']}")
        name = attachment["filename"]
        name = None if name is None else raw(name).decode(case["charset"])
        expect(part.get_filename() == name,
               f"file name {part.get_filename()!r}, expected {name!r}")
        check_content(part.get_payload(decode=True), attachment)


def check_uu(message, case):
    expect(not message.is_multipart(), "a UU message is one plain text")
    lines = message.get_payload(decode=True).replace(b"\r\n", b"\n").split(b"\n")
    begins = [i for i, line in enumerate(lines) if line.startswith(b"begin 600 ")]
    body_end = begins[0] - 1 if begins else len(lines)
    body = b"\n".join(lines[:body_end])
    expect(as_text(body) == as_text(raw(case["body"] or "")), f"body reads {body[:200]!r}")
    expected = case["attachments"]
    expect(len(begins) == len(expected), f"{len(begins)} UU blocks, expected {len(expected)}")
    for start, attachment in zip(begins, expected):
        name = lines[start][len(b"begin 600 "):].decode("latin-1")
        expect(name == attachment["filename"], f"UU name {name!r}")
        end = lines.index(b"end", start)
        check_content(b"".join(binascii.a2b_uu(line) for line in lines[start + 1:end]),
                      attachment)


def check_case(case):
    with open(case["message"], "rb") as f:
        data = f.read()
    check_raw_text(data, case)
    message = BytesParser(policy=policy.default).parsebytes(data)
    check_defects(message, case.get("legacy_names", False))
    charset = case["charset"]
    check_addresses(message, "From", [case["from"]], charset)
    check_addresses(message, "To", case["to"], charset)
    check_addresses(message, "Cc", case["cc"], charset)
    check_field(message, "Subject", case["subject"], charset)
    check_field(message, "X-Priority", case["priority"], charset)
    check_field(message, "Newsgroups", case.get("newsgroups"), charset)
    if "reply_to" in case:
        check_addresses(message, "Reply-To", case["reply_to"], charset)
    if case["uu"] and case.get("uu_labelled"):
        expect(message["Mime-Version"] == "1.0", "no Mime-Version: 1.0 in a labelled UU text")
        expect(message.get_content_type() == "text/plain", "a labelled UU text is text/plain")
        expect(str(message["Content-Transfer-Encoding"]) == "8bit", "a labelled UU text is 8bit")
        check_uu(message, case)
    elif case["uu"]:
        expect(message["Mime-Version"] is None, "Mime-Version in a UU message")
        check_uu(message, case)
    else:
        expect(message["Mime-Version"] == "1.0", "no Mime-Version: 1.0")
        check_mime(message, case)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        cases = json.load(f)
    failed = False
    for case in cases:
        try:
            check_case(case)
            print(f"ok {case['name']}")
        except Exception as e:  # a reader that gives up fails the case too
            failed = True
            reason = str(e) if isinstance(e, Mismatch) else f"{type(e).__name__}: {e}"
            print(f"FAIL {case['name']}: {reason}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
