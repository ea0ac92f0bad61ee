#!/usr/bin/env python3
"""A reference reader of received messages: Python's email package.

    read_with_python.py FILE...

Prints one JSON object a line for each file: "subject" and "from_name" as text, "body" (the
text of the part get_body picks, plain text first, or null), "charset" (the charset that part
declares, or null) and "attachments" ([type, filename] of each part iter_attachments gives).
Texts the package cannot decode come out with U+FFFD."""
import json
import sys
from email import policy
from email.parser import BytesParser


def read(path):
    with open(path, "rb") as f:
        message = BytesParser(policy=policy.default).parse(f)
    body = message.get_body(("plain", "html"))
    sender = message["from"]
    return {
        "subject": str(message.get("subject", "")),
        "from_name": sender.addresses[0].display_name if sender and sender.addresses else "",
        "body": body.get_content() if body is not None else None,
        "charset": body.get_param("charset") if body is not None else None,
        "attachments": [[part.get_content_type(), part.get_filename()]
                        for part in message.iter_attachments()] if message.is_multipart() else [],
    }


for name in sys.argv[1:]:
    print(json.dumps(read(name)))
