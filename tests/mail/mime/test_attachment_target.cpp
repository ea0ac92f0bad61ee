// The parser hands attachments to a target as it decodes them: the same attachments, in the
// same order, with the same bytes as the message holds when it has no target.
#include "mail/mime/parser.h"
#include "support/message_shapes.h"
#include "support/parsed.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvo;

namespace {

// Keeps the bytes of each attachment it is given, notes what it is told, and how large the
// largest single write was.
class TRecordingTarget : public TmsAttachmentTarget {
public:
    TStream& Open(const TmsAttItem& Item) override {
        EXPECT_FALSE(Opened) << "two items open at once";
        Opened = true;
        FStream = std::make_unique<TWriteCounter>(*this);
        Log.push_back("open " + Item.FileName());
        return *FStream;
    }
    void Close(const TmsAttItem& Item) override {
        EXPECT_TRUE(Opened);
        Opened = false;
        Kept.emplace_back(FStream->Bytes());
        Log.push_back("close " + Item.FileName());
    }
    void Discard(const TmsAttItem& Item) noexcept override {
        Opened = false;
        Log.push_back("discard " + Item.FileName());
    }

    std::vector<std::string> Kept;
    std::vector<std::string> Log;
    bool Opened = false;
    int64_t LargestWrite = 0;

private:
    class TWriteCounter : public TMemoryStream {
    public:
        explicit TWriteCounter(TRecordingTarget& Target) : FTarget(Target) {}
        int64_t Write(const void* Buffer, int64_t Count) override {
            FTarget.LargestWrite = std::max(FTarget.LargestWrite, Count);
            return TMemoryStream::Write(Buffer, Count);
        }

    private:
        TRecordingTarget& FTarget;
    };
    std::unique_ptr<TWriteCounter> FStream;
};

std::unique_ptr<TmsMessage> ParsedInto(const std::string& Text, TmsAttachmentTarget& Target) {
    TMemoryStream stream;
    stream.WriteString(Text);
    auto message = std::make_unique<TmsMessage>();
    TmsMessageDecoder decoder(stream);
    decoder.FMessage = message.get();
    decoder.FTarget = &Target;
    decoder.Parse();
    return message;
}

std::vector<std::string> DefectKinds(const TmsMessage& Message) {
    std::vector<std::string> kinds;
    for (const TmsDefect& defect : Message.Defects())
        kinds.push_back(defect.Kind + ": " + defect.Detail);
    return kinds;
}

} // namespace

TEST(ParserTarget, GetsEveryAttachmentInOrderWithTheBytesTheMessageWouldHold) {
    for (const test::TMessageShape& shape : test::MessageShapes()) {
        SCOPED_TRACE(shape.What);
        const auto held = test::Parsed(shape.Text);
        TRecordingTarget target;
        const auto streamed = ParsedInto(shape.Text, target);
        EXPECT_FALSE(target.Opened);
        EXPECT_EQ(streamed->Body().Lines(), held->Body().Lines());
        EXPECT_EQ(streamed->ContentType(), held->ContentType());
        EXPECT_EQ(DefectKinds(*streamed), DefectKinds(*held));
        const TmsAttList& files = held->Attachments();
        EXPECT_GT(files.Count(), 0);
        ASSERT_EQ(streamed->Attachments().Count(), files.Count());
        ASSERT_EQ(target.Kept.size(), static_cast<std::size_t>(files.Count()));
        for (int i = 0; i < files.Count(); ++i) {
            const TmsAttItem& item = streamed->Attachments().Items(i);
            EXPECT_EQ(item.FileName(), files.Items(i).FileName());
            EXPECT_EQ(item.ContentType(), files.Items(i).ContentType());
            EXPECT_EQ(item.Encoding(), files.Items(i).Encoding());
            EXPECT_EQ(target.Kept[static_cast<std::size_t>(i)], test::Content(files.Items(i)))
                << item.FileName();
            EXPECT_EQ(item.Stream().Bytes().size(), 0u) << "held as well: " << item.FileName();
        }
    }
}

// What becomes no attachment is never closed: a part that does not decode is discarded before
// the original is handed over, and an HTML part that becomes the body never reaches the target.
TEST(ParserTarget, HearsOnlyOfWhatBecomesAnAttachment) {
    const std::vector<test::TMessageShape> shapes = test::MessageShapes();
    const auto log = [&](std::string_view What) {
        const auto shape = std::find_if(shapes.begin(), shapes.end(),
                                        [&](const auto& Shape) { return Shape.What == What; });
        TRecordingTarget target;
        ParsedInto(shape->Text, target);
        return target.Log;
    };
    EXPECT_EQ(
        log("a part that does not decode"),
        (std::vector<std::string>{"open first.bin", "close first.bin", "open bad.bin",
                                  "discard bad.bin", "open original.eml", "close original.eml"}));
    EXPECT_EQ(log("HTML alone becomes the body"),
              (std::vector<std::string>{"open after.bin", "close after.bin"}));
    EXPECT_EQ(log("HTML before plain text becomes an attachment"),
              (std::vector<std::string>{"open between.bin", "close between.bin", "open _alt.1",
                                        "close _alt.1"}));
}

// A large attachment passes in small writes and is never held by the parser whole.
TEST(ParserTarget, TakesALargeAttachmentInSmallWrites) {
    const std::string bytes = test::BinaryBytes(4 << 20);
    TRecordingTarget target;
    const auto message = ParsedInto(
        test::MultipartMessage(test::Part("Content-Type: text/plain\r\n", "body") +
                               test::Part("Content-Type: application/octet-stream; name=big\r\n"
                                          "Content-Transfer-Encoding: base64\r\n",
                                          test::Base64Lines(bytes))),
        target);
    ASSERT_EQ(target.Kept.size(), 1u);
    EXPECT_EQ(target.Kept[0], bytes);
    EXPECT_LE(target.LargestWrite, 128 * 1024);
    EXPECT_EQ(message->Attachments().Items(0).Stream().Bytes().size(), 0u);
}

// Quoted-printable is decoded in runs of lines; the line end before the delimiter is the
// delimiter's even when a part ends just where a run does.
TEST(ParserTarget, QuotedPrintableEndingWithARunLosesOnlyTheDelimitersLineEnd) {
    std::string lines, expected;
    for (int i = 0; i < 4096; ++i) {
        lines += "x=3D\r\n";
        expected += "x=\r\n";
    }
    lines.resize(lines.size() - 2); // the part's own line end comes with the delimiter
    expected.resize(expected.size() - 2);
    const std::string text =
        test::MultipartMessage(test::Part("Content-Type: text/plain\r\n", "body") +
                               test::Part("Content-Type: text/plain; name=run.txt\r\n"
                                          "Content-Transfer-Encoding: quoted-printable\r\n",
                                          lines));
    EXPECT_EQ(test::Content(test::Parsed(text)->Attachments().Items(0)), expected);
    TRecordingTarget target;
    ParsedInto(text, target);
    ASSERT_EQ(target.Kept.size(), 1u);
    EXPECT_EQ(target.Kept[0], expected);
}

// Base64 read a block at a time: a delimiter inside a block ends the part there and the next
// part begins on the line after it; lines of other characters and other line ends decode as
// they do one by one.
TEST(ParserTarget, Base64BlocksEndAtTheDelimiterLine) {
    const std::string first = test::BinaryBytes(200000, 7);
    const std::string second = test::BinaryBytes(30000, 8) + test::BinaryBytes(30000, 9);
    const std::string file = "Content-Type: application/octet-stream\r\n"
                             "Content-Transfer-Encoding: base64\r\n";
    const std::string text = test::MultipartMessage(
        test::Part(file, test::Base64Lines(first)) +
        test::Part(file, test::Base64Lines(test::BinaryBytes(30000, 8), 72, "\n") +
                             "- - -\r\n.\r\n--- ---\r\n" + std::string("\0\0\r\n", 4) +
                             test::Base64Lines(test::BinaryBytes(30000, 9), 60, "\r")));
    for (const bool toTarget : {false, true}) {
        TRecordingTarget target;
        const auto message = toTarget ? ParsedInto(text, target) : test::Parsed(text);
        const auto bytes = [&](int Index) {
            return toTarget ? target.Kept.at(static_cast<std::size_t>(Index))
                            : test::Content(message->Attachments().Items(Index));
        };
        ASSERT_EQ(message->Attachments().Count(), 2);
        EXPECT_TRUE(bytes(0) == first);
        EXPECT_TRUE(bytes(1) == second);
        EXPECT_TRUE(message->Defects().empty());
    }
}
