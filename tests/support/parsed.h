// Reading message text into a message component, for the parser's tests.
#pragma once

#include "mail/message/message.h"
#include "mail/message/parameters.h"
#include "platform/streams.h"
#include "support/expect.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::test {

// A new message read from Text with LoadFromStream.
template <class TMessage = TmsMessage> std::unique_ptr<TMessage> Parsed(std::string_view Text) {
    TMemoryStream stream;
    stream.WriteString(Text);
    auto message = std::make_unique<TMessage>();
    message->LoadFromStream(stream);
    return message;
}

// A message that already holds one attachment, earlier.txt, then reads a fixture.
inline std::unique_ptr<TmsMessage> ParsedAfterAnAttachment(const std::string& Name) {
    TMemoryStream stream;
    stream.WriteString(Fixture(Name));
    auto message = std::make_unique<TmsMessage>();
    auto earlier = std::make_unique<TmsAttItem>();
    earlier->SetFileName("earlier.txt");
    message->Attachments().AddItem(std::move(earlier));
    message->LoadFromStream(stream);
    return message;
}

// The bytes 0 to 255 in order.
inline std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// The whole content of an attachment.
inline std::string Content(const TmsAttItem& Item) {
    return std::string(Item.Stream().Bytes());
}

// One attachment a parse must give. An empty Type stands for the type the name gives.
struct TExpectedAttachment {
    std::string Name;
    std::string Type;
    std::string Bytes;
    TmsAttEncoding Encoding;
};

// What reading a fixture must give.
struct TExpectedMessage {
    const char* Fixture;
    std::vector<std::string> Body;
    std::vector<TExpectedAttachment> Attachments;
    std::string ContentType;
    TmsMsgEncoding Encoding = meMIME;
    TmsCharSet CharSet = csUSASCII;
};

// The body lines a parse that failed with Error ends with.
inline std::vector<std::string> Explained(const std::string& Error,
                                          std::vector<std::string> Before = {}) {
    Before.push_back("The following error has been occured while processing the message:");
    Before.push_back(Error);
    Before.push_back("The original message will be stored as an attachment");
    return Before;
}

// The attachment a failed parse adds: the whole text as received.
inline TExpectedAttachment Original(const char* Fixture) {
    return {"original.eml", "message/rfc822", test::Fixture(Fixture), aeSevenBit};
}

// Reads each fixture (with Read, from tests/fixtures unless given) and compares the message
// with what it must give.
inline void ExpectParsed(const std::vector<TExpectedMessage>& Cases,
                         const std::function<std::string(const std::string&)>& Read = Fixture) {
    for (const TExpectedMessage& c : Cases) {
        SCOPED_TRACE(c.Fixture);
        const auto message = Parsed(Read(c.Fixture));
        EXPECT_EQ(message->Body().Lines(), c.Body);
        EXPECT_EQ(message->ContentType(), c.ContentType);
        EXPECT_EQ(message->Encoding(), c.Encoding);
        EXPECT_EQ(message->CharSet(), c.CharSet);
        ASSERT_EQ(message->Attachments().Count(), static_cast<int>(c.Attachments.size()));
        for (std::size_t i = 0; i < c.Attachments.size(); ++i) {
            const TExpectedAttachment& expected = c.Attachments[i];
            const TmsAttItem& item = message->Attachments().Items(static_cast<int>(i));
            EXPECT_EQ(item.FileName(), expected.Name);
            EXPECT_EQ(item.ContentType(),
                      expected.Type.empty() ? GetMimeType(expected.Name) : expected.Type)
                << expected.Name;
            EXPECT_EQ(Content(item), expected.Bytes) << expected.Name;
            EXPECT_EQ(item.Encoding(), expected.Encoding) << expected.Name;
        }
    }
}

} // namespace tarvo::test
