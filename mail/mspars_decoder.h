// The parser: the text of one Internet message (RFC 822 headers, single-part or multipart
// MIME, or plain text with UU blocks) read back into a message component. Text it cannot
// understand ends the parse with an explanation in the body and the whole text attached as
// "original.eml".
//
// Reads what RFC 5322, RFC 2045 to RFC 2047, RFC 2231 and RFC 2183 describe, as far as the
// composer writes it and common mailers send it; where a mailer strays (a multipart type for
// plain text, "7 bit"), the parser follows what the mailer meant.
#pragma once

#include "msCls.h"
#include "msmsg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarvo {

// Reads one message text; made for one Parse and then destroyed.
class TmsCustomDecoder {
public:
    // Takes a copy of the whole of Stream, from its beginning.
    explicit TmsCustomDecoder(TStream& Stream);
    virtual ~TmsCustomDecoder() = default;
    TmsCustomDecoder(const TmsCustomDecoder&) = delete;
    TmsCustomDecoder& operator=(const TmsCustomDecoder&) = delete;

    // Fills FMessage, which should be empty: the address lists, the attachments and in some
    // paths the body are appended to. The parser's own errors end in the original text being
    // attached; any other error passes to the caller with what was read so far.
    void Parse();

    // The message being filled, set by the caller before Parse; not owned.
    TmsCustomMessage* FMessage = nullptr;

protected:
    // The message takes its properties from its header block, Lines.
    virtual void LoadMessageHeaders(const TmsHeaders& Lines) = 0;

    TLineStream FLineStream;
    // The message's header block is read straight into the message's own list, so a huge
    // block is held once; this is the parser's copy, made only where the two must differ.
    std::unique_ptr<TmsHeaders> FMsgHeaders;
    TmsHeaders FPartHeaders;
    // The delimiter line of the current multipart ("--" and its boundary), and the enclosing
    // one while a nested alternative is read.
    std::string FBoundary;
    std::string FOuterBoundary;
    bool FInAlternative = false;
    bool FTopAlternative = false;

private:
    // Where the data of an attachment ends, besides the end of the text.
    enum TDataEnd : uint8_t { deTextEnd, deDotLine, deDelimiter };

    // How the data of an attachment is encoded.
    struct TTransfer {
        TmsAttEncoding Encoding = aeSevenBit;
        bool UU = false; // Base64-like lines that are UU data
    };
    // From a Content-Transfer-Encoding value.
    static TTransfer AttachmentTransfer(const std::string& Value);

    // ---- Lines and header blocks
    // Reads the next line into FLine; false at the end of the text.
    bool NextLine();
    // FLine as a part line: its first 255 characters.
    std::string_view PartLine() const;
    void SkipToEnd();
    // Reads a header block up to its empty line (or the end of the text) into Headers.
    void ReadHeaders(TmsHeaders& Headers);
    // Reads the message's header block into its own list and lets it take its properties from
    // it. A failure leaves the list as it was.
    void ReadMessageHeaders();
    // The message's header block and a field of it.
    const TmsHeaders& MessageHeaders() const;
    std::string MessageField(std::string_view Name) const;
    [[noreturn]] static void RaiseParserError(const std::string& Message);

    // ---- The whole message
    // How a MIME message is read, from its Content-Type.
    enum TMimeLayout : uint8_t { mlAlternative, mlMultipart, mlSinglePart, mlText };

    void StoreOriginal(const std::string& Message);
    void ParseMime();
    // A message whose text parts name no charset (one that is only a file, say) is UTF-8
    // when its subject, sender name and file names are UTF-8 text that is not plain ASCII.
    void TakeCharSetOfNames();
    TMimeLayout MimeLayout() const;
    void ParsePlain();
    void ExtractUUFiles();
    void ParseText();
    void ParseSinglePart();
    void RemoveFinalDot();

    // ---- Attachments
    // "att." or "_alt." and the number of attachments the message holds.
    std::string InventedName(bool Alternative) const;
    // Decodes the lines that follow into Item's stream, up to where End says.
    void ReadAttachmentData(TmsAttItem& Item, bool UU, TDataEnd End);
    // Runs Read, turning any error but the parser's own into "Error decoding the attachment".
    static void DecodingAttachment(const std::function<void()>& Read);
    // A large Base64 part: room in Stream for the rest of its bytes at once, judged from where
    // its end stands in the text.
    void ReserveRest(TMemoryStream& Stream, TDataEnd End);
    // Replaces the body by the text lines of Bytes.
    void SetBodyText(std::string_view Bytes);
    void DecodeQuotedPrintableBody();

    // ---- Multipart messages (mspars_multipart.cpp)
    void ParseAlternative();
    void ParseMultipart();
    void ReadBodyPart();
    void ReadParts();
    void ReadPart();
    // Reads lines until one (cut to 255 characters) equals FBoundary, else "Cannot find boundary".
    void FindDelimiter(bool WholeLines);
    // After a nested alternative: back to the enclosing delimiter, reading on to its next
    // line; false when the text ends first.
    bool ReturnToOuterBoundary();
    bool IsDelimiter(std::string_view Line) const;
    bool IsClosingDelimiter(std::string_view Line) const;

    std::string FLine; // the line read last
    // The first part is no body and its header block, read by ReadBodyPart, is still to be used.
    bool FFirstPartPending = false;
    // What ReserveRest may still reserve in all: the text's size, so misjudged parts cannot
    // claim more than the text itself.
    std::size_t FReserveBudget = 0;
};

// Reads into a TmsMessage; another kind of message fails with "Invalid class typecast".
class TmsMessageDecoder : public TmsCustomDecoder {
public:
    using TmsCustomDecoder::TmsCustomDecoder;

protected:
    void LoadMessageHeaders(const TmsHeaders& Lines) override;
};

// Reads into a TmsArticle.
class TmsArticleDecoder : public TmsCustomDecoder {
public:
    using TmsCustomDecoder::TmsCustomDecoder;

protected:
    void LoadMessageHeaders(const TmsHeaders& Lines) override;
};

} // namespace tarvo
