// Messages of every shape an attachment comes in, for tests that read them two ways and compare.
#pragma once

#include "mail/codec/codings.h"

#include <string>
#include <vector>

namespace tarvo::test {

// Count bytes that are no text: every value, a zero byte among them, in a pattern that does not
// repeat soon.
inline std::string BinaryBytes(std::size_t Count, unsigned Seed = 1) {
    std::string bytes(Count, '\0');
    uint32_t x = Seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Bytes as Base64 lines of Width characters, each ended by End.
inline std::string Base64Lines(const std::string& Bytes, std::size_t Width = 76,
                               const std::string& End = "\r\n") {
    const std::string text = EncodeBase64(Bytes);
    std::string lines;
    for (std::size_t i = 0; i < text.size(); i += Width)
        lines += text.substr(i, Width) + End;
    return lines;
}

// A MIME part: its header lines (each ended by CR LF) and its text.
inline std::string Part(const std::string& Headers, const std::string& Text,
                        const std::string& Boundary = "B") {
    return "--" + Boundary + "\r\n" + Headers + "\r\n" + Text + "\r\n";
}

inline std::string MultipartMessage(const std::string& Parts, const std::string& Type = "mixed",
                                    const std::string& Boundary = "B") {
    return "From: ann@example.test\r\nTo: bob@example.test\r\nSubject: shapes\r\n"
           "MIME-Version: 1.0\r\nContent-Type: multipart/" +
           Type + "; boundary=\"" + Boundary + "\"\r\n\r\n" + Parts + "--" + Boundary + "--\r\n";
}

struct TMessageShape {
    const char* What;
    std::string Text;
};

// Base64, quoted-printable, 7bit and UU attachments; nested multiparts and a message kept whole;
// an HTML part that becomes the body and one that becomes an attachment; a parse that ends in
// the original being kept, once after an attachment that did not decode; names that collide;
// a zero byte in a part's text and a 40 KiB binary tail; hundreds of small attachments, empty
// ones among them, and one of 1.5 MiB.
inline std::vector<TMessageShape> MessageShapes() {
    const std::string text = Part("Content-Type: text/plain\r\n", "the body");
    const auto file = [](const std::string& Name, const std::string& Coding) {
        return "Content-Type: application/octet-stream; name=\"" + Name +
               "\"\r\nContent-Transfer-Encoding: " + Coding + "\r\n";
    };
    std::string quoted;
    for (int i = 0; i < 5000; ++i) // more lines than one decoding run takes
        quoted += "line " + std::to_string(i) + " caf=C3=A9 " + (i % 3 == 0 ? "soft=\r\n" : "\r\n");
    const std::string paragraph(70000, 'x');
    std::string softLong;
    for (std::size_t i = 0; i < paragraph.size(); i += 70)
        softLong += paragraph.substr(i, 70) + "=\r\n";
    const std::string nested = "Content-Type: multipart/related; boundary=\"N\"\r\n";
    const std::string inner = Part("Content-Type: image/png\r\nContent-ID: <pic@x>\r\n"
                                   "Content-Transfer-Encoding: base64\r\n",
                                   Base64Lines(BinaryBytes(3000, 2)), "N") +
                              "--N--\r\n";
    std::string small;
    for (int i = 0; i < 300; ++i) // more than a few buffers, and than the files held open
        small +=
            Part(file("s" + std::to_string(i) + ".bin", "base64"),
                 Base64Lines(BinaryBytes(i % 50 == 0 ? 0 : static_cast<std::size_t>(i) * 7, i)));
    const std::string rfc822 =
        "From: carl@example.test\r\nSubject: inner\r\n\r\nthe inner text\r\n";
    return {
        {"base64 across many blocks",
         MultipartMessage(text +
                          Part(file("big.bin", "base64"), Base64Lines(BinaryBytes(200000))))},
        {"base64 with odd lines",
         MultipartMessage(text +
                          Part(file("odd.bin", "base64"),
                               Base64Lines(BinaryBytes(30000, 3), 72, "\n") + "- - -\r\n.\r\n" +
                                   Base64Lines(BinaryBytes(30000, 4), 60, "\r")))},
        {"quoted-printable, ending soft and not",
         MultipartMessage(text + Part(file("q.txt", "quoted-printable"), quoted) +
                          Part(file("q2.txt", "quoted-printable"), "end soft=\r\n"))},
        {"7bit and a zero byte",
         MultipartMessage(text + Part(file("seven.txt", "7bit"), "one\r\ntwo\r\n") +
                          Part(file("zero.txt", "7bit"), std::string("a\0b\r\nc", 6)))},
        {"UU in a MIME part and in plain text",
         MultipartMessage(
             text + Part(file("u.bin", "x-uuencode"), "begin 644 u.bin\r\n#86)C\r\n`\r\nend\r\n"))},
        {"plain text with UU blocks",
         "From: ann@example.test\r\nSubject: uu\r\n\r\nhello\r\nbegin 644 a.txt\r\n#86)C\r\n`\r\n"
         "end\r\nbetween\r\nbegin 600 b.txt\r\n#86)C\r\n"},
        {"nested multipart and a message kept whole",
         MultipartMessage(text + Part(nested, inner) +
                          Part("Content-Type: message/rfc822\r\n", rfc822))},
        {"HTML alone becomes the body",
         MultipartMessage(Part("Content-Type: text/html\r\n", "<p>hi</p>") +
                              Part(file("after.bin", "base64"), Base64Lines("after")),
                          "mixed")},
        {"HTML before plain text becomes an attachment",
         MultipartMessage(Part("Content-Type: text/html\r\n", "<p>hi</p>") +
                              Part(file("between.bin", "base64"), Base64Lines("between")) + text,
                          "alternative")},
        {"the original kept after an attachment",
         "From: ann@example.test\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n" +
             text + Part(file("kept.bin", "base64"), Base64Lines("kept")) +
             Part(nested, "--N\r\n\r\nx\r\n--N--\r\n")},
        {"a quoted-printable paragraph of 70,000 bytes, soft-broken and as one line",
         MultipartMessage(text + Part(file("first.bin", "base64"), Base64Lines("first")) +
                          Part(file("long.txt", "quoted-printable"), softLong + "end\r\n") +
                          Part(file("line.txt", "quoted-printable"), paragraph + "\r\n"))},
        {"a part that does not decode",
         MultipartMessage(
             text + Part(file("first.bin", "base64"), Base64Lines("first")) +
             Part(file("bad.bin", "x-uuencode"), "begin 644 bad.bin\r\n#8\x01)C\r\n"))},
        {"names that collide",
         MultipartMessage(text + Part(file("same.txt", "base64"), Base64Lines("one")) +
                          Part(file("../same.txt", "base64"), Base64Lines("two")) +
                          Part(file("same.txt", "7bit"), "three"))},
        {"a 40 KiB binary tail without a closing delimiter",
         "From: ann@example.test\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n" +
             text + "--B\r\n" + file("tail.bin", "base64") + "\r\n" +
             Base64Lines(BinaryBytes(40 * 1024, 5))},
        {"many small attachments, empty ones among them", MultipartMessage(text + small)},
        {"an attachment of 1.5 MiB",
         MultipartMessage(text +
                          Part(file("large.bin", "base64"), Base64Lines(BinaryBytes(3 << 19, 7))))},
        {"a single-part file", "From: ann@example.test\r\nMIME-Version: 1.0\r\n"
                               "Content-Type: application/pdf; name=\"only.pdf\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n\r\n" +
                                   Base64Lines(BinaryBytes(20000, 6))},
    };
}

} // namespace tarvo::test
