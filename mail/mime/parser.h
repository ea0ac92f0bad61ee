// The parser: the text of one Internet message (RFC 822 headers, single-part or multipart
// MIME, or plain text with UU blocks) read back into a message component. Text it cannot
// understand ends the parse with an explanation in the body and the whole text attached as
// "original.eml".
//
// Reads what RFC 5322, RFC 2045 to RFC 2047, RFC 2231 and RFC 2183 describe, as far as the
// composer writes it and common mailers send it; where a mailer strays (a multipart type for
// plain text, "7 bit"), the parser follows what the mailer meant.
#pragma once

#include "mail/message/message.h"
#include "mail/mime/attachment_target.h"
#include "mail/net/timer_and_streams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvo {

class TBase64Decoder;

// Reads one message text; made for one Parse and then destroyed.
class TmsCustomDecoder {
public:
    // Reads the whole of Stream from its beginning: bytes a memory stream shares (adopted, or a
    // mapped file) are shared, others copied.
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
    // Where the attachments' bytes go instead of their streams, when the caller sets one
    // before Parse; not owned.
    TmsAttachmentTarget* FTarget = nullptr;

protected:
    // The message takes its properties from its header block, Lines.
    virtual void LoadMessageHeaders(const TmsHeaders& Lines) = 0;

    TLineStream FLineStream;
    // The message's header block is read straight into the message's own list, so a huge
    // block is held once; this is the parser's copy, made only where the two must differ.
    std::unique_ptr<TmsHeaders> FMsgHeaders;
    TmsHeaders FPartHeaders;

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
    // Reads the next line into FLine; false at the end of the text. A held line comes first.
    bool NextLine();
    void SkipToEnd();
    // FLine ends a header block: it is empty, or blanks alone (a defect).
    bool EndsHeaderBlock();
    // Room in Lines for the rest of the text, read line by line into it: room not written
    // takes no memory, and a list that grew by doubling would copy itself at every step.
    void RoomForRest(TStringList& Lines);
    // Reads a header block up to its empty line (or the end of the text) into Headers.
    void ReadHeaders(TmsHeaders& Headers);
    // Reads the message's header block into its own list and lets it take its properties from
    // it. A failure leaves the list as it was.
    void ReadMessageHeaders();
    // The message's header block and a field of it.
    const TmsHeaders& MessageHeaders() const;
    std::string MessageField(std::string_view Name) const;

    // ---- Defects
    void AddDefect(std::string Kind, std::string Detail);
    // Records the defect, then ends the parse with the parser's error Message.
    [[noreturn]] void Fail(std::string Kind, const std::string& Message);
    // The fields the message shows whose encoded words stayed as written.
    void NoteUndecodableWords();

    // ---- The whole message
    // How a MIME message is read, from its Content-Type.
    enum TMimeLayout : uint8_t { mlMultipart, mlSinglePart, mlText };

    void StoreOriginal(const std::string& Message);
    // The message is MIME: MIME-Version 1.0, or none with a multipart type (a defect).
    bool IsMime();
    void ParseMime();
    // The body, read in the charset its part declared (FBodyCharSet), as UTF-8; a charset no
    // converter knows leaves its bytes and a defect. CharSet then says what the body holds.
    void ReadBodyAsUTF8();
    // Text of the body in FBodyCharSet as UTF-8; false, with the text as it was and a defect,
    // when no converter knows the charset.
    bool ToUTF8(std::string& Text);
    // A message whose text parts name no charset (one that is only a file, say) is UTF-8
    // when its subject, sender name and file names are UTF-8 text that is not plain ASCII.
    void TakeCharSetOfNames();
    TMimeLayout MimeLayout() const;
    void ParsePlain();
    // Reads the UU block whose "begin" line is FLine into an attachment; true when FLine then
    // holds the line after the block, still to be read.
    bool ExtractUUFile();
    void ParseText();
    // A quoted-printable text body, decoded as it is read.
    void ReadQuotedPrintableText();
    // Reads the body again from its first line: past the header block, with an empty body.
    void RewindToBody();
    void ParseSinglePart();
    void RemoveFinalDot();
    // The charset a text body's Content-Type declares: the one it is read in, and the one the
    // message reports.
    void TakeBodyCharSet(std::string_view ContentType);

    // ---- Attachments
    // Where the decoded bytes of one item go: its own stream, or the target, which is told at
    // the end whether the item became an attachment.
    class TAttachmentData {
    public:
        TAttachmentData(TmsAttachmentTarget* Target, TmsAttItem& Item);
        ~TAttachmentData();
        TAttachmentData(const TAttachmentData&) = delete;
        TAttachmentData& operator=(const TAttachmentData&) = delete;

        TmsAttItem& Item() { return FItem; }
        TStream& Stream() { return FStream; }
        bool InMemory() const { return FTarget == nullptr; }
        // The bytes are whole: the item is about to be added as the next attachment.
        void Keep();

    private:
        TmsAttachmentTarget* FTarget;
        TmsAttItem& FItem;
        TStream& FStream;
        bool FKept = false;
    };

    // "att." or "_alt." and the number of attachments the message holds.
    std::string InventedName(bool Alternative) const;
    // Decodes the lines that follow into Data's stream, up to where End says.
    void ReadAttachmentData(TAttachmentData& Data, bool UU, TDataEnd End);
    // Adds Item, whose bytes Data took, as the message's next attachment.
    void AddAttachment(TAttachmentData& Data, std::unique_ptr<TmsAttItem> Item);
    // At the end of a block of lines, decodes the Base64 lines of the next block without
    // splitting it, up to a line that may end the part; false when it took no line.
    bool DecodeBase64Block(TBase64Decoder& Decoder, std::string& Bytes);
    // Runs Read, turning any error but the parser's own into "Error decoding the attachment".
    void DecodingAttachment(const std::function<void()>& Read);
    // A large Base64 part: room in Stream for the rest of its bytes at once, judged from where
    // its end stands in the text.
    void ReserveRest(TMemoryStream& Stream, TDataEnd End);
    // Replaces the body by the text lines of Bytes (in FBodyCharSet), read as UTF-8.
    void SetBodyText(std::string Bytes);
    // A quoted-printable body part, decoded as it is read up to where AtEnd says.
    void ReadQuotedPrintableBodyLeaf(const std::function<bool()>& AtEnd);

    // ---- Multipart messages (parser_multipart.cpp)
    // One multipart being read: its delimiter line ("--" and the boundary) and its subtype.
    struct TFrame {
        std::string Delimiter;
        std::string Subtype; // lower-case: "mixed", "alternative", "digest", ...
        int Shadowed = -1;   // the outer frame with the same delimiter
    };
    // A delimiter line: the frame it belongs to (-1 for none) and whether it closes it.
    struct TDelimiterMatch {
        int Frame = -1;
        bool Closing = false;
    };
    // A text part that may still become the body: the first HTML part, while no plain text
    // part has come.
    struct TPendingBody {
        std::unique_ptr<TmsAttItem> Item;
        std::string ContentType;
        bool Alternative = false;
    };

    void ParseMultipart();
    void ReadParts();
    // A part's header block: it also ends at a delimiter (the part is empty) and at a line
    // that is no header field (the part's text begins with it); either line is held.
    void ReadPartHeaders();
    // Reads the leaf part whose header block is FPartHeaders, up to the next delimiter.
    void ReadLeaf(const std::string& ContentType);
    void ReadBodyLeaf(const std::string& ContentType, const std::string& Transfer);
    // The part whose header block was read last has no text: its next line is a delimiter (or
    // there is none). The line is held.
    bool PartIsEmpty();
    void ReadAttachmentLeaf(const std::string& ContentType);
    // The name a part without one gets.
    std::string NameOfUnnamedPart(std::string_view Type) const;
    void AddPendingHtml();
    // An HTML part read while no plain text came becomes the body at the end.
    void FinishBody();
    void PushFrame(const std::string& ContentType);
    void PopFrame();
    TDelimiterMatch MatchDelimiter(std::string_view Line) const;
    // Reads lines up to the next delimiter of any open multipart.
    TDelimiterMatch SkipToDelimiter();
    // After the delimiter line Match: true when a part of an open multipart follows, false
    // when the walk is over.
    bool AtDelimiter(TDelimiterMatch Match);
    // Unnamed parts here are alternatives ("_alt." names): some open multipart is one.
    bool InAlternative() const { return FAlternatives > 0; }

    struct TDelimiterHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Text) const {
            return std::hash<std::string_view>{}(Text);
        }
    };

    std::string_view FLine; // the line read last, a view the line stream keeps (see ReadLine)
    bool FHeldLine = false; // FLine is to be read again
    std::vector<TFrame> FFrames;
    // Each open delimiter and the innermost frame it belongs to, so a line is matched against
    // every open multipart at once, however deep.
    std::unordered_map<std::string, int, TDelimiterHash, std::equal_to<>> FDelimiters;
    int FAlternatives = 0;  // open multipart/alternative frames
    TDelimiterMatch FMatch; // the delimiter that ended the part read last
    int FLeaves = 0;        // leaf parts read
    int64_t FParts = 0;     // parts met, leaves and multiparts
    // Parts past this many are counted, not read: a text of millions of tiny parts must not
    // cost memory out of all proportion to its size.
    static constexpr int64_t MaxParts = 100000;
    bool FBodyTaken = false;
    TPendingBody FPendingHtml;
    std::string FBodyCharSet;  // as the body's part declares it, lower-case
    bool FBodyDecoded = false; // the body was read as UTF-8 when it was set whole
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
