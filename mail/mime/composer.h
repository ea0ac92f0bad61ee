// The composer: a message writes itself as RFC 822/MIME text, or as plain text with UU blocks.
//
// Follows RFC 5322 (the header block, CR LF line ends), RFC 2045 and RFC 2046 (MIME-Version,
// the content fields, multipart bodies), RFC 2047 (encoded words in header text), RFC 2231
// (file names that need encoding) and RFC 2183 (Content-Disposition). Writes no format=flowed
// text (RFC 3676); UU blocks follow no RFC.
#pragma once

#include "mail/message/message.h"
#include "platform/streams.h"
#include "platform/stringlist.h"

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A test of a text, such as IsASCII or IsUTF8.
using TTextTest = bool (*)(std::string_view);

// The charset parameter's value for a character set: "us-ascii", "iso-8859-1", "iso-2022-jp",
// "utf-8".
std::string_view CharSetName(TmsCharSet CharSet);

// Text as an RFC 5322 quoted string (§3.2.4): in double quotes, with backslashes and double
// quotes escaped.
std::string QuotedString(std::string_view Text);

// How an attachment goes out so that its bytes arrive as they are: Base64 where quoted-
// printable would change them (line ends other than CR LF) or cost more (many bytes of 128 or
// more), for a NUL, and where 7-bit text is not (a byte of 128 or more, a line beyond 998).
TmsAttEncoding AttachmentCoding(const TmsAttItem& Item);
// The type it goes out as: the item's own, but application/octet-stream for a message that can
// only be 7bit (RFC 2046 5.2.1) when Coding is not.
std::string AttachmentType(const TmsAttItem& Item, TmsAttEncoding Coding);

// Writes one message into a stream, from the stream's start: the header block, then the body
// in one of five layouts (plain text, HTML or RTF body, a lone attachment, multipart, UU).
// Made for one run. Every line ends with CR LF, and no other CR or LF is ever written; every
// header line is folded at a blank to 78 characters where it is longer (RFC 5322 2.1.1). The
// text goes out in blocks, so neither the composed text nor an encoded attachment is ever
// held whole.
class TmsCustomEncoder {
public:
    TmsCustomEncoder(TmsCustomMessage& AMessage, TStream& AStream);
    TmsCustomEncoder(const TmsCustomEncoder&) = delete;
    TmsCustomEncoder& operator=(const TmsCustomEncoder&) = delete;
    virtual ~TmsCustomEncoder() = default;

    // Composes the message. Raises EMessageError "Header field contains a line break", before
    // anything is written, when a one-line header value holds a CR or LF, and "Header field
    // <name> cannot be folded within 998 characters" for a header line that has no blank to
    // fold it at within that length. A message declared US-ASCII whose text is not goes out as
    // UTF-8 when it is that, else EMessageError, before anything is written. Errors of the
    // codings and of the stream pass on; what was composed before them is in the stream.
    void Execute();

    // A fresh boundary (RFC 2046 5.1.1): "=_", which no quoted-printable or Base64 line holds,
    // and 26 random letters and digits (155 bits), short enough that
    // the Content-Type line keeps within 78 characters.
    std::string MakeBoundary();

    TmsCustomMessage& Message() const { return FMessage; }
    TStream& Stream() const { return FStream; }
    // Some body line is longer than 255 characters, so the text part goes quoted-printable.
    bool LongLines() const { return FLongLines; }

protected:
    // The header fields, from "From" to "Mime-Version".
    virtual void WriteHeaders() = 0;
    // Raises the line-break error for a value that WriteHeaders puts on one line; the base
    // checks what every message writes (sender, subject, extra header lines, attachment names
    // and types).
    virtual void CheckHeaderValues() const;

    // Text and CR LF. Line breaks inside Text end lines of their own. From the start of the
    // message and after each delimiter up to the next empty line, the lines are header lines.
    void WriteLine(std::string_view Text);
    // A delimiter line: a part's header lines follow.
    void WriteDelimiter(std::string_view Line);
    void WriteLines(const TStringList& Lines);

    // ---- The header block
    // "From:" with five blanks, the prepared sender name and the address in angle brackets.
    void WriteSender();
    // One address a line, the first after Name and its colon padded to ten columns, the others
    // after ten blanks; a comma ends every line but the last. Nothing for an empty list.
    void WriteAddressList(std::string_view Name, const TmsAddressList& List);
    // Test holds for every display name of the message's own address fields.
    virtual bool NamesPass(TTextTest /*Test*/) const { return true; }

    // Deletes from the message's Headers the first of each field the composer writes itself.
    void RemoveStandardHeaders();
    // RemoveStandardHeaders, then the remaining Headers lines, each as EncodedHeaderLine.
    void WriteExtraHeaders();
    // Line as written: its value as encoded words when that is not plain ASCII; in an address
    // field only the display names.
    std::string EncodedHeaderLine(std::string_view Line) const;
    // Field + the subject, when there is one; then "Mime-Version: 1.0" for MIME.
    void WriteSubjectAndVersion(std::string_view Field);
    // A display name as it goes into an address: quoted when it holds a special character, or
    // as a phrase of encoded words when it is not plain ASCII (never quoted then).
    // Column is where the name begins on its line.
    std::string PrepareName(std::string_view Name, std::size_t Column) const;
    // Header text in the message's character set (encoded words for ISO-2022-JP in MIME and
    // for text that is not ASCII), beginning at Column and folded between words, so every line
    // keeps within the line width however long the text.
    std::string HeaderText(std::string_view Text, std::size_t Column) const;

    // ---- The body
    void WriteBody();
    // The text part's content lines (the body's type and charset), an empty line and the body:
    // as it stands when it is 7-bit text, else quoted-printable or Base64.
    void WriteTextPart();
    // The attachment at Index: its content lines, an empty line and its data, in the coding that
    // carries its bytes as they are. A bare part has no name and no disposition; Type, when
    // given, stands for the item's type.
    void WriteAttachmentPart(int Index, bool Named, std::string_view Type = {});
    void WriteAttachmentData(const TmsAttItem& Item, TmsAttEncoding Coding);

    void WriteSingleAttachment();
    // A boundary that no part written as it stands holds.
    std::string FreshBoundary();
    bool UnencodedPartsHold(std::string_view Boundary) const;
    void WriteMultipart(bool Alternative);
    void WriteUUMessage();

private:
    // Settles, before anything is written, the character set the text goes out in, how the
    // body is coded and whether a UU-mode text is labelled.
    void SurveyText();
    // With BinaryTransport: the codings a session with BINARYMIME takes instead.
    void TakeBinaryCodings(bool BodyNul, std::size_t LongestLine);
    // Text with a byte of 128 or more, in a text that may carry encoded words: it goes out
    // encoded.
    bool NeedsWords(std::string_view Text) const;
    // The charset parameter of encoded words and of the body.
    std::string_view HeaderCharSet() const { return CharSetName(FCharSet); }
    std::string BodyCharSet() const;
    // A UU-mode message whose text is not plain ASCII: labelled as MIME text with its charset
    // and 8bit, so the UU blocks stay as written.
    bool LabelledUU() const { return FLabelledUU; }
    // name="Name" for a Content-Type, the name as encoded words where it needs them (older
    // readers look only there).
    std::string NameParameter(std::string_view Name) const;
    // filename="Name", or filename*=utf-8''... for a name that needs encoding; RFC 2231
    // continuations for one too long for a line.
    std::string FileNameParameter(std::string_view Name) const;
    // The Base64 lines of the body's text, its lines each ended by CR LF.
    void WriteBase64Body();
    // Encoded lines of Data, from Piece bytes at a time; a last short piece (empty when the
    // data fills whole pieces) ends it.
    void WriteSixBitLines(std::string_view Data, std::size_t Piece,
                          void (*Encode)(std::string_view, std::string&));
    // The quoted-printable lines of Text's paragraphs, encoded straight into the output; Ended
    // takes Text as a line of a list (see TParagraphs). MarkUnended: data whose last line has
    // no line end keeps none (a soft line break ends it).
    void WriteQuotedPrintable(std::string_view Text, bool Ended, bool MarkUnended = false);
    // The body's lines in quoted-printable, as the paragraphs of their joined text.
    void WriteQuotedBody();

    // One physical line: a header line folded at blanks, any other as it stands.
    void PutLine(std::string_view Line);
    void PutHeaderLine(std::string_view Line);
    // Appends one finished line of the current header field.
    void PutFieldLine(std::string_view Line);
    // Ends the line in FOutput; a full block goes to the stream.
    void EndLine();
    void FlushOutput();

    static constexpr std::size_t OutputBlock = 64 * 1024;

    TmsCustomMessage& FMessage;
    TStream& FStream;
    bool FLongLines = false;
    TmsCharSet FCharSet = csUSASCII;
    TmsAttEncoding FBodyCoding = aeSevenBit;
    std::vector<TmsAttEncoding> FCodings; // of the attachments, in their order
    bool FLabelledUU = false;
    bool FInHeader = true;
    std::string FField; // the name of the header field being written
    std::mt19937 FRandom;
    std::string FOutput; // composed lines not yet written
};

// Composes a TmsMessage: its sender, To and CC lists, receipt request and priority. Blind
// copies stay out of the text.
class TmsMessageEncoder : public TmsCustomEncoder {
public:
    // "Invalid class typecast" unless AMessage is a TmsMessage.
    TmsMessageEncoder(TmsCustomMessage& AMessage, TStream& AStream);

protected:
    void WriteHeaders() override;
    void CheckHeaderValues() const override;
    bool NamesPass(TTextTest Test) const override;

private:
    TmsMessage& FMail;
};

// Composes a TmsArticle: its sender and newsgroups.
class TmsArticleEncoder : public TmsCustomEncoder {
public:
    // "Invalid class typecast" unless AMessage is a TmsArticle.
    TmsArticleEncoder(TmsCustomMessage& AMessage, TStream& AStream);

protected:
    void WriteHeaders() override;
    void CheckHeaderValues() const override;

private:
    TmsArticle& FArticle;
};

} // namespace tarvo
