"""Comparison peer: Python's email package composing and parsing the same messages.

    python_peer.py compose ATTACHMENT OUT   EmailMessage + BytesGenerator, CR LF lines
    python_peer.py parse MESSAGE            BytesParser, then get_payload(decode=True) per leaf
Prints the number of bytes written or decoded, so a run can be checked."""
import sys
from email import policy
from email.generator import BytesGenerator
from email.message import EmailMessage
from email.parser import BytesParser


def compose(attachment, out_path):
    message = EmailMessage(policy=policy.SMTP)
    message["From"] = "Ann Lee <ann@example.com>"
    message["To"] = "bob@example.com"
    message["Subject"] = "Benchmark"
    message.set_content("A short body.\n")
    with open(attachment, "rb") as f:
        message.add_attachment(f.read(), maintype="application", subtype="octet-stream",
                               filename="data.bin")
    with open(out_path, "wb") as out:
        BytesGenerator(out, policy=policy.SMTP).flatten(message)
        print(out.tell())


def parse(path):
    with open(path, "rb") as f:
        message = BytesParser(policy=policy.default).parse(f)
    total = 0
    for part in message.walk():
        if not part.is_multipart():
            total += len(part.get_payload(decode=True) or b"")
    print(total)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "compose":
        compose(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "parse":
        parse(sys.argv[2])
    else:
        sys.exit("usage: python_peer.py compose ATTACHMENT OUT | parse MESSAGE")
