// A ready MIME message made 7-bit for a server without 8BITMIME: what changes, what stays byte
// for byte, and what cannot be converted.
#include "mail/mime/seven_bit.h"

#include <gtest/gtest.h>

using namespace tarvo;

namespace {

const std::string Mime = "MIME-Version: 1.0\r\n";
// Text8 and TextQP differ in the encoding line alone, so swapping one for the other in a case
// states the whole header change: the field is rewritten where it stands.
const std::string Text8 = "Content-Type: text/plain; charset=utf-8\r\n"
                          "Content-Transfer-Encoding: 8bit\r\n";
const std::string TextQP = "Content-Type: text/plain; charset=utf-8\r\n"
                           "Content-Transfer-Encoding: quoted-printable\r\n";

// A multipart/mixed body of boundary "b" with these parts (each with its header) and an ASCII
// preamble and epilogue.
std::string Mixed(const std::string& First, const std::string& Second,
                  const std::string& Outer = "Content-Type: multipart/mixed; boundary=\"b\"\r\n") {
    // The CR LF before each delimiter is added here, so a part is passed without a final line end.
    // Outer must end its own last line and name boundary b, or the blank line and the delimiters
    // below no longer fit it.
    return Mime + Outer + "\r\npreamble\r\n--b\r\n" + First + "\r\n--b \t\r\n" + Second +
           "\r\n--b--\r\nepilogue\r\n";
}

struct TCase {
    const char* Name;
    std::string Input;
    std::optional<std::string> Output; // nothing: it cannot be converted
};

} // namespace

TEST(SevenBit, ConvertsOnlyWhatHoldsEightBitBytes) {
    const std::string attachment = "Content-Type: application/octet-stream\r\n"
                                   "Content-Transfer-Encoding: base64\r\n\r\nAAEC";
    // A missing encoding field is added as the last header line, with CR LF even among LF lines,
    // while an existing one is replaced in place. Text goes to quoted-printable, where C3 A9
    // becomes =C3=A9 and a body without a final line end stays so. Other data goes to Base64,
    // where 89 50 4E 47 becomes iVBORw== and a CR LF follows. A message without 8-bit bytes comes
    // back unchanged, even when its field says 8bit.
    const TCase cases[] = {
        {"already 7-bit", Mime + Text8 + "\r\nplain\r\n", Mime + Text8 + "\r\nplain\r\n"},
        {"a text part", Mime + Text8 + "\r\nCaf\xc3\xa9\r\nline two\r\n",
         Mime + TextQP + "\r\nCaf=C3=A9\r\nline two\r\n"},
        {"no encoding named, a line without its end, LF line ends",
         "MIME-Version: 1.0\nContent-Type: text/plain\n\nx\xff",
         "MIME-Version: 1.0\nContent-Type: text/plain\nContent-Transfer-Encoding: "
         "quoted-printable\r\n\nx=FF"},
        {"no Content-Type is text/plain", Mime + "\r\n\xc3\xa9\r\n",
         Mime + "Content-Transfer-Encoding: quoted-printable\r\n\r\n=C3=A9\r\n"},
        {"binary data",
         Mime + "Content-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n\x89PNG",
         Mime + "Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw==\r\n"},
        // Only the 8-bit part changes; the preamble, the padded delimiter, the Base64 part and
        // the epilogue stay as they were, and the multipart's own 8bit becomes 7bit.
        {"a multipart",
         Mixed(Text8 + "\r\nh\xc3\xa9", attachment,
               "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
               "Content-Transfer-Encoding: 8bit\r\n"),
         Mixed(TextQP + "\r\nh=C3=A9", attachment,
               "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
               "Content-Transfer-Encoding: 7bit\r\n")},
        {"a nested multipart and a message inside",
         Mixed("Content-Type: multipart/alternative; boundary=inner\r\n\r\n--inner\r\n" + Text8 +
                   "\r\n\xc3\xa9\r\n--inner--",
               "Content-Type: message/rfc822\r\n\r\nSubject: s\r\n\r\n\xc3\xa9"),
         Mixed("Content-Type: multipart/alternative; boundary=inner\r\n\r\n--inner\r\n" + TextQP +
                   "\r\n=C3=A9\r\n--inner--",
               "Content-Type: message/rfc822\r\n\r\nSubject: s\r\nContent-Transfer-Encoding: "
               "quoted-printable\r\n\r\n=C3=A9")},
        {"a last part never closed",
         Mime + "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n" + Text8 +
             "\r\n\xc3\xa9\r\n",
         Mime + "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n" + TextQP +
             "\r\n=C3=A9\r\n"},
        {"a field name with a blank before its colon",
         "MIME-Version : 1.0\r\nContent-Type : image/gif\r\n\r\n\xff",
         "MIME-Version : 1.0\r\nContent-Type : image/gif\r\nContent-Transfer-Encoding: "
         "base64\r\n\r\n/w==\r\n"},
        // What cannot be converted without changing the message.
        {"not MIME", "Subject: s\r\n\r\nCaf\xc3\xa9\r\n", std::nullopt},
        {"an 8-bit header", Mime + "Subject: Caf\xc3\xa9\r\n\r\nplain\r\n", std::nullopt},
        {"8-bit bytes under quoted-printable", Mime + TextQP + "\r\n\xc3\xa9\r\n", std::nullopt},
        {"an unknown encoding", Mime + "Content-Transfer-Encoding: x-uue\r\n\r\n\xc3\xa9",
         std::nullopt},
        {"an 8-bit preamble",
         Mime + "Content-Type: multipart/mixed; "
                "boundary=b\r\n\r\n\xc3\xa9\r\n--b\r\n\r\nx\r\n--b--\r\n",
         std::nullopt},
        {"an 8-bit epilogue", Mixed(Text8 + "\r\nx", Text8 + "\r\ny") + "\xc3\xa9", std::nullopt},
        {"a multipart without its boundary",
         Mime + "Content-Type: multipart/mixed\r\n\r\n--b\r\n\r\n\xc3\xa9\r\n--b--\r\n",
         std::nullopt},
        {"no delimiter of the boundary",
         Mime + "Content-Type: multipart/mixed; boundary=b\r\n\r\n--c\r\n\r\n\xc3\xa9\r\n",
         std::nullopt},
    };
    // Both sides are optionals, so an expected nullopt matches a refusal only, not an empty
    // message. A failing case prints its name and the loop goes on.
    for (const TCase& c : cases)
        EXPECT_EQ(SevenBitMessage(c.Input), c.Output) << c.Name;
}

// Hostile nesting ends in a refusal, not in a stack that runs out.
TEST(SevenBit, DeepNestingIsRefused) {
    // Builds Depth multiparts, each the first part of the one around it. After a delimiter line
    // the next level's Content-Type serves as that part's header. No level is closed, which the
    // conversion accepts, as the case of the unclosed last part shows.
    const auto nested = [](int Depth) {
        std::string message = Mime;
        for (int i = 0; i < Depth; ++i) {
            // Each level needs its own boundary, or an inner delimiter would also be one of the
            // outer level. From 11 levels on, b1 is also the beginning of b10.
            const std::string boundary = "b" + std::to_string(i);
            message += "Content-Type: multipart/mixed; boundary=" + boundary + "\r\n\r\n--" +
                       boundary + "\r\n";
        }
        // The blank line ends an empty header, so the innermost part counts as text/plain and its
        // two 8-bit bytes force the conversion to go all the way down.
        return message + "\r\n\xc3\xa9";
    };
    // The limit itself is not fixed here: it may lie anywhere from 20 levels, which must still
    // convert, up to 9,999. Moving it inside that range keeps the test valid.
    EXPECT_FALSE(SevenBitMessage(nested(10000)).has_value());
    EXPECT_TRUE(SevenBitMessage(nested(20)).has_value());
}
