// What reading hostile message text must keep true, shared by the parser's fuzz target and the
// test that replays the inputs it once failed on. Errors of the platform's and the mail
// components' classes are expected; anything else escapes as a fault.
#pragma once

#include "mail/msmime.h"
#include "mail/msmsg.h"
#include "mail/msutils.h"
#include "platform/exceptions.h"
#include "platform/streams.h"
#include "platform/stringlist.h"
#include "platform/strutils.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::fuzzcheck {

inline void Check(bool Condition) {
    if (!Condition)
        std::abort();
}

// The body and attachments a parse gave, or nothing when it ended in an expected error.
struct TParsed {
    std::vector<std::string> Body;
    std::vector<std::string> Attachments; // name, type and content of each, joined
};

template <class TMessage> std::optional<TParsed> Parse(std::string_view Input) {
    TMemoryStream stream;
    stream.WriteString(Input);
    TMessage message;
    try {
        message.LoadFromStream(stream);
    } catch (const Exception&) {
        return std::nullopt;
    }
    TParsed parsed{message.Body().Lines(), {}};
    for (int i = 0; i < message.Attachments().Count(); ++i) {
        const TmsAttItem& item = message.Attachments().Items(i);
        Check(item.FileName().size() <= ShortStringMax);
        Check(item.ContentType().size() <= ShortStringMax);
        parsed.Attachments.push_back(item.FileName() + '\0' + item.ContentType() + '\0' +
                                     std::string(item.Stream().Bytes()));
    }
    message.ContentType();
    return parsed;
}

// Both kinds of message read the same text into the same body and attachments: they differ
// only in the header fields they take.
inline void ParseBothKinds(std::string_view Input) {
    const std::optional<TParsed> mail = Parse<TmsMessage>(Input);
    const std::optional<TParsed> article = Parse<TmsArticle>(Input);
    if (mail && article) {
        Check(mail->Body == article->Body);
        Check(mail->Attachments == article->Attachments);
    }
}

// The header readers on the input as header lines, and on the input as one value.
inline void ReadHeaders(std::string_view Input) {
    TStringList lines;
    lines.SetText(Input);
    const std::string name = lines.Empty() ? std::string() : lines[0].substr(0, 12);
    try {
        for (const char* field : {"Subject", "To", "Content-Type", "X-UIDL"}) {
            const std::string value = GetHeaderValue(lines, field);
            Check(SameText(field, "Content-Type") || SameText(field, "X-UIDL") ||
                  value.size() <= ShortStringMax);
        }
        GetHeaderValue(lines, name);
        TStringList items;
        GetHeaderList(lines, name, items);
        GetHeaderList(lines, "TO", items);
        for (const std::string& item : items)
            Check(item.size() <= ShortStringMax);
        DecodeHeaderText(Input);
    } catch (const EInOutError&) { // a B word that is not Base64
    }
    Check(GetParamValue(name, Input).size() <= Input.size());
    Check(GetParamValue("boundary", Input).size() <= Input.size());
    Check(FirstToken(Input).size() <= Input.size());
}

} // namespace tarvo::fuzzcheck
