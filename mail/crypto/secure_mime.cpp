/*
 * Turns a composed message into a signed or encrypted MIME message, recognises and opens such
 * messages, and builds Autocrypt headers. Writing runs from SecureCopies through FindSecureKeys to
 * SecureMessage, which makes the content canonical, signs it and wraps the result; keys are found
 * before anything is signed. Reading runs from OpenSecureMessage through OpenLayer, which takes
 * off one layer at a time. Both ways first bring line ends to CR LF, because the splitting helpers
 * search for exactly that. Many helpers return views into their input, which must outlive them.
 */
#include "mail/crypto/secure_mime.h"

#include "mail/codec/codings.h"
#include "mail/message/parameters.h"
#include "platform/strutils.h"

#include <algorithm>
#include <random>

namespace tarvo {
namespace {

constexpr std::string_view CrLf = "\r\n";

// One header field with its continuation lines and its line end.
struct TField {
    std::string_view Name;
    std::string_view Whole;
    // Whole begins with Name, so skipping its length plus one passes the colon.
    std::string_view Value() const { return TrimView(Whole.substr(Name.size() + 1)); }
};

// Splits a header block into fields. "A: 1\r\n b\r\nC: 2\r\n" gives two, the first with "A: 1\r\n
// b\r\n" as Whole. Joining the Whole texts again gives back the same bytes, except that a line
// without a colon is dropped.
std::vector<TField> Fields(std::string_view Header) {
    std::vector<TField> fields;
    std::size_t pos = 0;
    while (pos < Header.size()) {
        std::size_t end = pos;
        // The body runs at least once, to take the field's first line, and goes on while the next
        // line starts with a blank or a tab.
        do {
            const std::size_t feed = Header.find('\n', end);
            end = feed == std::string_view::npos ? Header.size() : feed + 1;
        } while (end < Header.size() && (Header[end] == ' ' || Header[end] == '\t'));
        const std::string_view whole = Header.substr(pos, end - pos);
        const std::size_t colon = whole.find(':');
        // A trimmed name would be shorter than its text in Whole and make Value start too early;
        // comparisons trim it instead.
        if (colon != std::string_view::npos)
            fields.push_back({whole.substr(0, colon), whole}); // the name as it stands
        pos = end;
    }
    return fields;
}

// Decides which fields move into the secured part: those that describe the content. All others
// stay on the outer message, where mail servers need them.
bool IsContentField(std::string_view Name) {
    const std::string_view name = TrimView(Name);
    return SameText(name, "MIME-Version") ||
           (name.size() > 8 && SameText(name.substr(0, 8), "Content-"));
}

// Returns the first match as a pointer into List, so List must stay alive and unchanged while it
// is used.
const TField* FindField(const std::vector<TField>& List, std::string_view Name) {
    for (const TField& field : List)
        if (SameText(TrimView(field.Name), Name))
            return &field;
    return nullptr;
}

// The media type of a Content-Type value, lower-cased, without parameters.
std::string MediaType(std::string_view Value) {
    return LowerCase(TrimView(Value.substr(0, Value.find(';'))));
}

// Gives CR LF for a CR LF pair, a lone CR or a lone LF: "a\nb\rc" becomes "a\r\nb\r\nc". Text
// already in this form comes out unchanged, so running it twice does no harm.
std::string WithCrLf(std::string_view Text) {
    std::string out;
    out.reserve(Text.size() + Text.size() / 32);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r') {
            out += CrLf;
            // Skips the LF of a pair, which would otherwise count as a second line end.
            if (i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += CrLf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Boundary() {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // The range is inclusive: sizeof counts 62 letters and the closing NUL, so 63 - 2 = 61 is the
    // last letter's index.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    // "=_" appears in no quoted-printable or Base64 line, so the content cannot hold it.
    std::string out = "=_tarvo_";
    for (int i = 0; i < 24; ++i)
        out += Letters[pick(random)];
    return out;
}

std::string Base64Lines(std::string_view Bytes) {
    const std::string flat = EncodeBase64(Bytes);
    std::string out;
    // Two bytes of line end for each 76 letters is one for each 38. 160 letters give lines of 76,
    // 76 and 8 and need 166 bytes, which is just what is reserved.
    out.reserve(flat.size() + flat.size() / 38 + 2);
    for (std::size_t pos = 0; pos < flat.size(); pos += 76) {
        out.append(flat, pos, 76);
        out += CrLf;
    }
    return out;
}

// ---- the canonical form

bool LineNeedsProtection(std::string_view Line) {
    // Finds lines that mail systems are known to alter: a lone dot ends SMTP data, "From " at the
    // start may get a ">" in mailboxes, blanks at the end may be cut, and 998 is the longest line
    // allowed without its CR LF. One changed byte would break the signature.
    return Line == "." || Line.rfind("From ", 0) == 0 ||
           (!Line.empty() && (Line.back() == ' ' || Line.back() == '\t')) || Line.size() > 998;
}

// NUL counts as unclean along with the bytes from 0x80 up, as mail text may not carry it.
bool IsSevenBitClean(std::string_view Body) {
    return std::all_of(Body.begin(), Body.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte != 0 && byte < 0x80;
    });
}

// Calls Visit for each line of Text without its CR LF.
template <class TVisit> void ForEachLine(std::string_view Text, TVisit Visit) {
    std::size_t pos = 0;
    while (pos < Text.size()) {
        const std::size_t end = Text.find(CrLf, pos);
        const std::size_t stop = end == std::string_view::npos ? Text.size() : end;
        Visit(Text.substr(pos, stop - pos), end != std::string_view::npos);
        pos = end == std::string_view::npos ? Text.size() : end + 2;
    }
}

bool AnyLineNeedsProtection(std::string_view Body) {
    bool any = false;
    ForEachLine(Body,
                [&any](std::string_view Line, bool) { any = any || LineNeedsProtection(Line); });
    return any;
}

// Quoted-printable lines protected against what a transport may change: "From " at a line's
// start and a lone dot, and a blank before a line end.
std::string ProtectQuotedLines(std::string_view Encoded) {
    // Works on text that is already quoted-printable, so it may replace a character by its code
    // without changing what the text decodes to.
    std::string out;
    out.reserve(Encoded.size() + 16);
    ForEachLine(Encoded, [&out](std::string_view Line, bool Ended) {
        std::string line(Line);
        if (line == ".")
            line = "=2E";
        else if (line.rfind("From ", 0) == 0)
            line = "=46" + line.substr(1);
        // Comes after the "From " step because both can apply to one line: "From " alone first
        // becomes "=46rom " and then "=46rom=20".
        if (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line = line.substr(0, line.size() - 1) + (line.back() == ' ' ? "=20" : "=09");
        out += line;
        if (Ended)
            out += CrLf;
    });
    return out;
}

std::string QuotedPrintable(std::string_view Text) {
    std::string out;
    // Encodes paragraph by paragraph; the protection runs over the finished output because the
    // encoder's own line breaks can put "From " or a dot at the start of a line.
    TParagraphs paragraphs(Text, false);
    std::string_view paragraph;
    bool ended = false;
    while (paragraphs.Next(paragraph, ended))
        AppendQuotedParagraph(paragraph, ended, out, true);
    return ProtectQuotedLines(out);
}

// The header block with its Content-Transfer-Encoding set to Encoding.
std::string WithTransferEncoding(std::string_view Header, std::string_view Encoding) {
    // Old encoding fields are dropped and a single one is added at the end, so no two can
    // contradict each other. Header needs to end with a line end or be empty.
    std::string out;
    for (const TField& field : Fields(Header))
        if (!SameText(TrimView(field.Name), "Content-Transfer-Encoding"))
            out += field.Whole;
    out += "Content-Transfer-Encoding: " + std::string(Encoding) + "\r\n";
    return out;
}

// Brings a part without subparts into a form that survives transport, changing as little as
// possible. Text tells whether quoted-printable or Base64 is used when the body has to be recoded.
std::string CanonicalLeaf(std::string_view Header, std::string_view Body, bool Text) {
    const std::vector<TField> fields = Fields(Header);
    const TField* encodingField = FindField(fields, "Content-Transfer-Encoding");
    const std::string encoding = encodingField ? LowerCase(encodingField->Value()) : "7bit";
    const bool encoded = encoding == "base64" || encoding == "quoted-printable";
    // Such a body contradicts its own encoding, and recoding it could change its meaning, so it is
    // refused as an input error.
    if (encoded && !IsSevenBitClean(Body))
        throw ECryptoError(
            "A part holds 8-bit bytes in its " + encoding + " text: it cannot be signed.", ekInput);
    // Already encoded, so the body only needs its risky lines escaped; encoding it again would
    // show the reader the codes.
    if (encoding == "quoted-printable")
        return std::string(Header) + "\r\n" + ProtectQuotedLines(Body);
    // Base64 text and plain 7-bit text without risky lines stay byte for byte. An ASCII body with
    // a line of 1000 characters does not pass and is recoded below.
    if (encoded || (IsSevenBitClean(Body) && !AnyLineNeedsProtection(Body)))
        return std::string(Header) + "\r\n" + std::string(Body);
    // 7bit, 8bit or binary content that would not survive as it stands: the same bytes in a
    // coding that does.
    if (Text)
        return WithTransferEncoding(Header, "quoted-printable") + "\r\n" + QuotedPrintable(Body);
    return WithTransferEncoding(Header, "base64") + "\r\n" + Base64Lines(Body);
}

// Declared ahead because CanonicalParts and CanonicalOf call each other for nested multiparts.
std::string CanonicalOf(std::string_view Entity);

// A multipart body with each part made canonical; preamble, delimiters and epilogue as they
// stand.
std::string CanonicalParts(std::string_view Body, std::string_view BoundaryText) {
    const std::string delimiter = "--" + std::string(BoundaryText);
    std::string out;
    // npos means that no delimiter has been seen yet, so the text so far is preamble.
    std::size_t partStart = std::string_view::npos;
    std::size_t pos = 0;
    bool closed = false;
    while (pos <= Body.size() && !closed) {
        const std::size_t end = Body.find(CrLf, pos);
        const std::size_t stop = end == std::string_view::npos ? Body.size() : end;
        // Trimming lets a delimiter line carry blanks at its end, which MIME permits.
        const std::string_view line = TrimView(Body.substr(pos, stop - pos));
        // Without a further CR LF, next goes one past the size, which ends the loop even though
        // pos may equal the size.
        const std::size_t next = end == std::string_view::npos ? Body.size() + 1 : end + 2;
        const bool opens = line == delimiter;
        closed = line == delimiter + "--";
        if (opens || closed) {
            if (partStart == std::string_view::npos) {
                out.append(Body.substr(0, pos)); // the preamble
            } else {
                // The CR LF before a delimiter belongs to the delimiter.
                const std::size_t partEnd = pos >= partStart + 2 ? pos - 2 : partStart;
                out += CanonicalOf(Body.substr(partStart, partEnd - partStart));
                out += CrLf;
            }
            // The delimiter line is copied with its own line end; min brings next back inside the
            // body when the line is the last one.
            out.append(Body.substr(pos, std::min(next, Body.size()) - pos));
            partStart = std::min(next, Body.size());
        }
        pos = next;
    }
    // No delimiter at all: the body is returned untouched.
    if (partStart == std::string_view::npos)
        return std::string(Body);
    if (!closed) // never closed: the rest is the last part's
        out += CanonicalOf(Body.substr(partStart));
    else
        out.append(Body.substr(partStart)); // the epilogue
    return out;
}

std::string CanonicalOf(std::string_view Entity) {
    const TEntitySplit split = SplitEntity(Entity);
    const std::vector<TField> fields = Fields(split.Header);
    const TField* typeField = FindField(fields, "Content-Type");
    // A part without a Content-Type is plain text by MIME's default.
    const std::string type = typeField ? MediaType(typeField->Value()) : "text/plain";
    if (type.rfind("multipart/", 0) == 0) {
        const std::string boundary = GetParameter("boundary", typeField->Value());
        if (!boundary.empty())
            return std::string(split.Header) + "\r\n" + CanonicalParts(split.Body, boundary);
    }
    // A nested message is passed on unchanged, since MIME allows neither quoted-printable nor
    // Base64 for message/rfc822.
    if (type.rfind("message/", 0) == 0)
        return std::string(split.Header) + "\r\n" + std::string(split.Body);
    return CanonicalLeaf(split.Header, split.Body, type.rfind("text/", 0) == 0);
}

// ---- the structures

std::string SignaturePart(TCryptoProtocol Protocol, const TSignature& Signature) {
    // The armored OpenPGP signature is plain ASCII and needs line ends only, while the S/MIME one
    // is binary and goes out as Base64.
    if (Protocol == TCryptoProtocol::OpenPGP)
        return "Content-Type: application/pgp-signature; name=\"signature.asc\"\r\n"
               "Content-Description: OpenPGP digital signature\r\n"
               "Content-Disposition: attachment; filename=\"signature.asc\"\r\n\r\n" +
               WithCrLf(Signature.Data);
    return "Content-Type: application/pkcs7-signature; name=\"smime.p7s\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"smime.p7s\"\r\n"
           "Content-Description: S/MIME Cryptographic Signature\r\n\r\n" +
           Base64Lines(Signature.Data);
}

// A multipart/signed entity: Content-Type and the body.
std::string SignedEntity(TCryptoProtocol Protocol, const std::string& Content,
                         const TSignature& Signature) {
    const std::string boundary = Boundary();
    const std::string protocol = Protocol == TCryptoProtocol::OpenPGP
                                     ? "application/pgp-signature"
                                     : "application/pkcs7-signature";
    std::string out = "Content-Type: multipart/signed; micalg=\"" + Signature.MicAlg +
                      "\";\r\n protocol=\"" + protocol + "\";\r\n boundary=\"" + boundary +
                      "\"\r\n\r\n";
    // Content must be the very bytes that were signed. The CR LF after it belongs to the delimiter
    // and is not part of the signed data; RawParts leaves it out again when the message is read.
    out += "--" + boundary + "\r\n" + Content + "\r\n--" + boundary + "\r\n" +
           SignaturePart(Protocol, Signature);
    // The closing delimiter has to start a line, but a CR LF already there is not doubled.
    if (out.size() < 2 || out.compare(out.size() - 2, 2, CrLf) != 0)
        out += CrLf;
    out += "--" + boundary + "--\r\n";
    return out;
}

std::string PgpEncryptedEntity(const std::string& Cipher) {
    const std::string boundary = Boundary();
    std::string out =
        "Content-Type: multipart/encrypted;\r\n protocol=\"application/pgp-encrypted\";"
        "\r\n boundary=\"" +
        boundary + "\"\r\n\r\n";
    // PGP/MIME wants exactly two parts in this order: a fixed version part, then the encrypted
    // data. OpenLayer accordingly reads the cipher from the second.
    out += "--" + boundary +
           "\r\nContent-Type: application/pgp-encrypted\r\n"
           "Content-Description: PGP/MIME version identification\r\n\r\nVersion: 1\r\n\r\n";
    out += "--" + boundary +
           "\r\nContent-Type: application/octet-stream; name=\"encrypted.asc\"\r\n"
           "Content-Description: OpenPGP encrypted message\r\n"
           "Content-Disposition: inline; filename=\"encrypted.asc\"\r\n\r\n" +
           WithCrLf(Cipher);
    if (out.compare(out.size() - 2, 2, CrLf) != 0)
        out += CrLf;
    out += "--" + boundary + "--\r\n";
    return out;
}

// S/MIME needs no multipart: the encrypted data is the whole body, and smime-type tells the reader
// to decrypt it rather than to verify it.
std::string SMimeEnvelopedEntity(const std::string& Cipher) {
    return "Content-Type: application/pkcs7-mime; smime-type=enveloped-data;\r\n"
           " name=\"smime.p7m\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"smime.p7m\"\r\n"
           "Content-Description: S/MIME Encrypted Message\r\n\r\n" +
           Base64Lines(Cipher);
}

// Finds a recipient's key and lets one of unknown validity pass only with consent, either for all
// keys through TrustUnknownKeys or for this fingerprint. Encrypt tells the engine to trust the
// keys it gets, so this is where that consent is enforced.
TCryptoKey PublicKey(const TSecureRequest& Request, TCryptoEngine& Engine,
                     std::string_view Address) {
    TCryptoKey key = Engine.FindKey(Request.Protocol, Address, false);
    const bool agreed =
        std::find(Request.AgreedFingerprints.begin(), Request.AgreedFingerprints.end(),
                  key.Fingerprint) != Request.AgreedFingerprints.end();
    if (key.ValidityUnknown && !Request.TrustUnknownKeys && !agreed)
        throw EUnknownKeyError(Address, key.Fingerprint);
    return key;
}

// Compares fingerprints, not addresses, because two addresses can belong to one key.
bool AlreadyListed(const std::vector<TCryptoKey>& Keys, const TCryptoKey& Key) {
    return std::any_of(Keys.begin(), Keys.end(),
                       [&Key](const TCryptoKey& k) { return k.Fingerprint == Key.Fingerprint; });
}

// ---- reading

// The parts of a multipart body as they stand: each part's bytes between the CR LF after its
// delimiter and the CR LF before the next one.
std::vector<std::string_view> RawParts(std::string_view Body, std::string_view BoundaryText) {
    const std::string delimiter = "--" + std::string(BoundaryText);
    std::vector<std::string_view> parts;
    // A part is returned only when a delimiter follows it, so npos here means that the text before
    // the first delimiter is skipped.
    std::size_t partStart = std::string_view::npos;
    std::size_t pos = 0;
    while (pos < Body.size()) {
        const std::size_t end = Body.find(CrLf, pos);
        const std::size_t stop = end == std::string_view::npos ? Body.size() : end;
        const std::string_view line = TrimView(Body.substr(pos, stop - pos));
        const std::size_t next = end == std::string_view::npos ? Body.size() : end + 2;
        const bool closes = line == delimiter + "--";
        if (line == delimiter || closes) {
            if (partStart != std::string_view::npos)
                parts.push_back(Body.substr(
                    partStart, (pos >= partStart + 2 ? pos - 2 : partStart) - partStart));
            partStart = next;
            // Whatever follows the closing delimiter is epilogue and is not looked at.
            if (closes)
                return parts;
        }
        pos = next;
    }
    return parts;
}

// Type and Encoding are lower-cased for comparison; Value keeps its case because the boundary
// parameter depends on it. Encoding is empty when the header names none.
struct TEntityType {
    std::string Type;
    std::string Value; // the whole Content-Type value
    std::string Encoding;
};

TEntityType TypeOf(std::string_view Header) {
    const std::vector<TField> fields = Fields(Header);
    TEntityType out;
    if (const TField* type = FindField(fields, "Content-Type")) {
        out.Value = std::string(type->Value());
        out.Type = MediaType(out.Value);
    } else {
        out.Type = "text/plain";
    }
    if (const TField* encoding = FindField(fields, "Content-Transfer-Encoding"))
        out.Encoding = LowerCase(encoding->Value());
    return out;
}

std::string DecodedBody(const TEntityType& Type, std::string_view Body) {
    if (Type.Encoding == "base64") {
        // Base64 in mail is broken into lines, so line ends and blanks are taken out before
        // decoding. Bodies in other encodings are returned as they stand.
        std::string letters;
        letters.reserve(Body.size());
        for (char c : Body)
            if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
                letters += c;
        std::string out;
        DecodeBase64(letters, out);
        return out;
    }
    return std::string(Body);
}

// Accepts the older "x-" name as well, which some mail programs still write.
bool IsPkcs7(const std::string& Type) {
    return Type == "application/pkcs7-mime" || Type == "application/x-pkcs7-mime";
}

bool IsPkcs7Signature(const std::string& Type) {
    return Type == "application/pkcs7-signature" || Type == "application/x-pkcs7-signature";
}

constexpr std::string_view InlineSigned = "-----BEGIN PGP SIGNED MESSAGE-----";

// One layer of the entity opened: true when it was secured, Entity then replaced by its content.
bool OpenLayer(std::string& Entity, TOpenedMessage& Out, TCryptoEngine& Engine) {
    // The split and all parts taken from it are views into Entity. New content is therefore built
    // as a separate string before it replaces Entity, and no view may be used after that.
    const TEntitySplit split = SplitEntity(Entity);
    const TEntityType type = TypeOf(split.Header);
    if (type.Type == "multipart/signed") {
        const std::vector<std::string_view> parts =
            RawParts(split.Body, GetParameter("boundary", type.Value));
        // Without both content and signature there is nothing to check; false ends the loop in
        // OpenSecureMessage.
        if (parts.size() < 2)
            return false;
        const TEntitySplit signature = SplitEntity(parts[1]);
        const TEntityType signatureType = TypeOf(signature.Header);
        // The type of the signature part picks the engine, so the outer protocol parameter is not
        // needed; what is not S/MIME is treated as OpenPGP.
        const TCryptoProtocol protocol = IsPkcs7Signature(signatureType.Type)
                                             ? TCryptoProtocol::SMime
                                             : TCryptoProtocol::OpenPGP;
        // The content goes in raw, neither decoded nor normalised again, since the signature
        // covers its encoded form. A failed check still opens the layer, and the status in
        // Out.Signatures tells the caller.
        const std::vector<TVerification> found =
            Engine.Verify(protocol, parts[0], DecodedBody(signatureType, signature.Body));
        Out.Signatures.insert(Out.Signatures.end(), found.begin(), found.end());
        Entity = std::string(parts[0]);
        return true;
    }
    if (type.Type == "multipart/encrypted") {
        const std::vector<std::string_view> parts =
            RawParts(split.Body, GetParameter("boundary", type.Value));
        if (parts.size() < 2)
            return false;
        const TEntitySplit cipher = SplitEntity(parts[1]);
        TDecryption opened = Engine.Decrypt(TCryptoProtocol::OpenPGP,
                                            DecodedBody(TypeOf(cipher.Header), cipher.Body));
        // These come from the combined form, where the signature lies inside the encrypted data
        // and shows up only on decryption.
        Out.Signatures.insert(Out.Signatures.end(), opened.Signatures.begin(),
                              opened.Signatures.end());
        Out.Decrypted = true;
        Entity = WithCrLf(opened.Plain);
        return true;
    }
    if (IsPkcs7(type.Type)) {
        const std::string smimeType = LowerCase(GetParameter("smime-type", type.Value));
        const std::string data = DecodedBody(type, split.Body);
        // Only signed-data is opened by verifying; any other or missing smime-type is taken as
        // encrypted. A signature inside S/MIME encryption shows up as a multipart/signed layer in
        // the next round.
        if (smimeType == "signed-data") {
            std::string plain;
            const std::vector<TVerification> found =
                Engine.VerifyOpaque(TCryptoProtocol::SMime, data, plain);
            Out.Signatures.insert(Out.Signatures.end(), found.begin(), found.end());
            Entity = WithCrLf(plain);
            return true;
        }
        TDecryption opened = Engine.Decrypt(TCryptoProtocol::SMime, data);
        Out.Decrypted = true;
        Entity = WithCrLf(opened.Plain);
        return true;
    }
    // Clear-signed text in an ordinary body. Quoted-printable and Base64 bodies are left out
    // because the engine would get the coded text.
    if (type.Type == "text/plain" && split.Body.find(InlineSigned) != std::string_view::npos &&
        (type.Encoding.empty() || type.Encoding == "7bit" || type.Encoding == "8bit")) {
        std::string plain;
        const std::vector<TVerification> found =
            Engine.VerifyOpaque(TCryptoProtocol::OpenPGP, split.Body, plain);
        Out.Signatures.insert(Out.Signatures.end(), found.begin(), found.end());
        // The header is kept here, unlike in the other cases, because the signed text is a bare
        // body that brings no fields of its own.
        Entity = std::string(split.Header) + "\r\n" + WithCrLf(plain);
        return true;
    }
    return false;
}

} // namespace

// Header keeps the CR LF of its last field and the empty line goes to neither side, so header, CR
// LF and body make up the entity again. "A: 1\r\n\r\nx" splits into "A: 1\r\n" and "x". Both are
// views into Text, which must have CR LF line ends.
TEntitySplit SplitEntity(std::string_view Text) {
    // An entity that starts with the empty line has no fields. OpenSecureMessage builds just this
    // when a message has no content fields.
    if (Text.rfind(CrLf, 0) == 0)
        return {Text.substr(0, 0), Text.substr(2)};
    const std::size_t end = Text.find("\r\n\r\n");
    // Without an empty line everything is header and the body is empty.
    if (end == std::string_view::npos)
        return {Text, Text.substr(Text.size())};
    return {Text.substr(0, end + 2), Text.substr(end + 4)};
}

std::string CanonicalEntity(std::string_view Entity) {
    return CanonicalOf(WithCrLf(Entity));
}

// Throws when the signer or any recipient has no usable key, before a signature or cipher exists.
TSecureKeys FindSecureKeys(const TSecureRequest& Request, TCryptoEngine& Engine) {
    TSecureKeys keys;
    if (Request.Sign) {
        // A configured key goes before the sender's address; FindKey accepts either.
        const std::string& signer =
            Request.SigningKey.empty() ? Request.Sender : Request.SigningKey;
        keys.Signer = Engine.FindKey(Request.Protocol, signer, true);
    }
    if (Request.Encrypt) {
        for (const std::string& address : Request.Recipients) {
            TCryptoKey key = PublicKey(Request, Engine, address);
            if (!AlreadyListed(keys.EncryptTo, key))
                keys.EncryptTo.push_back(std::move(key));
        }
        // The sender's own key is added so that the sender can still read the sent copy; it is
        // left out when the sender is also a recipient.
        TCryptoKey own = PublicKey(Request, Engine, Request.Sender);
        if (!AlreadyListed(keys.EncryptTo, own))
            keys.EncryptTo.push_back(std::move(own));
    }
    return keys;
}

// Splits the header in two: content fields go inside with the body, the rest stays outside in
// front of the new structure. Subject and addresses therefore remain readable even in an encrypted
// message. Keys must come from FindSecureKeys for the same Request.
std::string SecureMessage(std::string_view Composed, const TSecureRequest& Request,
                          const TSecureKeys& Keys, TCryptoEngine& Engine) {
    const std::string text = WithCrLf(Composed);
    const TEntitySplit split = SplitEntity(text);
    std::string outer;
    std::string content;
    for (const TField& field : Fields(split.Header))
        (IsContentField(field.Name) ? content : outer) += field.Whole;
    std::string inner;
    {
        std::string contentHeader;
        // MIME-Version belongs to the message as a whole and is written once at the end.
        for (const TField& field : Fields(content))
            if (!SameText(TrimView(field.Name), "MIME-Version"))
                contentHeader += field.Whole;
        // The secured part always states its type, also when the message had none.
        if (contentHeader.empty())
            contentHeader = "Content-Type: text/plain; charset=\"us-ascii\"\r\n";
        inner = CanonicalEntity(contentHeader + "\r\n" + std::string(split.Body));
    }
    std::string entity = inner;
    // OpenPGP signs and encrypts in one step, so no multipart/signed is built. S/MIME does it in
    // two: the signed entity is made first and then encrypted as a whole.
    const bool combined =
        Request.Protocol == TCryptoProtocol::OpenPGP && Request.Sign && Request.Encrypt;
    if (Request.Sign && !combined)
        entity = SignedEntity(Request.Protocol, inner,
                              Engine.Sign(Request.Protocol, Keys.Signer, inner));
    if (Request.Encrypt) {
        const std::string cipher = Engine.Encrypt(Request.Protocol, Keys.EncryptTo, entity,
                                                  combined ? &Keys.Signer : nullptr);
        entity = Request.Protocol == TCryptoProtocol::OpenPGP ? PgpEncryptedEntity(cipher)
                                                              : SMimeEnvelopedEntity(cipher);
    }
    return outer + "MIME-Version: 1.0\r\n" + entity;
}

} // namespace tarvo

namespace tarvo {

namespace {

// The Content-Type fields of a header block with their continuation lines, CR LF after each:
// all the look at the type needs, so a huge line of another field is never copied.
std::string ContentTypeLines(std::string_view Header) {
    std::string lines;
    bool inField = false;
    while (!Header.empty()) {
        // min turns npos into the length of what is left, so a last line without a line end is
        // handled as well.
        const std::size_t feed = std::min(Header.find('\n'), Header.size());
        std::string_view line = Header.substr(0, feed);
        Header.remove_prefix(std::min(feed + 1, Header.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const bool continuation = line.starts_with(' ') || line.starts_with('\t');
        // A continuation line belongs to whatever field came before it, so it keeps the flag; any
        // other line sets it anew. 13 is the length of "content-type:".
        inField = continuation
                      ? inField
                      : line.size() >= 13 && LowerCase(line.substr(0, 13)) == "content-type:";
        if (inField)
            lines.append(line).append(CrLf);
    }
    return lines;
}

} // namespace

bool IsSecureMessage(std::string_view Message) {
    // Only the header block's Content-Type is looked at (and copied): the message may be large.
    const std::size_t crlf = Message.find("\r\n\r\n");
    const std::size_t lf = Message.find("\n\n");
    // npos is the largest value, so min picks the empty line that comes first in either line-end
    // style, and gives npos only when there is none.
    const std::size_t end = std::min(crlf, lf);
    const TEntityType type = TypeOf(
        ContentTypeLines(Message.substr(0, end == std::string_view::npos ? Message.size() : end)) +
        "\r\n");
    const std::string_view body =
        end == std::string_view::npos ? std::string_view() : Message.substr(end);
    // Tells from type and marker alone, without calling the engine, so a true answer does not
    // promise that the message can be opened.
    return type.Type == "multipart/signed" || type.Type == "multipart/encrypted" ||
           IsPkcs7(type.Type) ||
           (type.Type == "text/plain" && body.find(InlineSigned) != std::string_view::npos);
}

// Opens layer after layer and collects the signatures of all of them in out. Errors from
// decryption pass through to the caller.
TOpenedMessage OpenSecureMessage(std::string_view Message, TCryptoEngine& Engine) {
    TOpenedMessage out;
    const std::string text = WithCrLf(Message);
    const TEntitySplit split = SplitEntity(text);
    std::string outer;
    std::string content;
    for (const TField& field : Fields(split.Header))
        (IsContentField(field.Name) ? content : outer) += field.Whole;
    std::string entity = content + "\r\n" + std::string(split.Body);
    // A signed message inside an encrypted one, at most a few layers deep.
    for (int layer = 0; layer < 8 && OpenLayer(entity, out, Engine); ++layer)
        out.Secured = true;
    if (!out.Secured) {
        // Nothing was opened, so the caller gets the original bytes, not the copy with changed
        // line ends.
        out.Opened = std::string(Message);
        return out;
    }
    out.Opened = outer + "MIME-Version: 1.0\r\n" + entity;
    return out;
}

} // namespace tarvo

namespace tarvo {

// Needs an OpenPGP key with its secret part, so the header announces a key the sender can really
// use.
std::vector<std::string> AutocryptHeader(std::string_view Address, TCryptoEngine& Engine) {
    const TCryptoKey key = Engine.FindKey(TCryptoProtocol::OpenPGP, Address, true);
    const std::string data = EncodeBase64(Engine.ExportMinimal(key));
    std::vector<std::string> lines = {"Autocrypt: addr=" + std::string(Address) + "; keydata="};
    // The leading blank makes each piece a continuation line of the header. 160 letters give the
    // first line and three more, with 76, 76 and 8 letters.
    for (std::size_t pos = 0; pos < data.size(); pos += 76)
        lines.push_back(" " + data.substr(pos, 76));
    return lines;
}

namespace {
std::vector<std::string> AddressesOf(const TmsAddressList& List) {
    std::vector<std::string> out;
    for (int i = 0; i < List.Count(); ++i)
        out.push_back(List.Items(i).Address());
    return out;
}
} // namespace

// Fills in the addresses only. Blind recipients are left out on purpose, as they would otherwise
// be encrypted to in the common copy; BlindRecipients returns them separately.
TSecureRequest SecureRequestFor(const TmsMessage& Message) {
    TSecureRequest request;
    request.Sender = Message.Sender().Address();
    request.Recipients = AddressesOf(Message.Recipients());
    for (std::string& address : AddressesOf(Message.CC()))
        request.Recipients.push_back(std::move(address));
    return request;
}

std::vector<std::string> BlindRecipients(const TmsMessage& Message) {
    return AddressesOf(Message.BCC());
}

std::vector<TSecureCopy> SecureCopies(std::string_view Composed, const TSecureRequest& Request,
                                      const std::vector<std::string>& Blind,
                                      TCryptoEngine& Engine) {
    // The first request stands for the open recipients, and encryption adds one for each blind
    // one. With Ann open and Bob and Carl blind there are three copies, each with its own
    // envelope. An encrypted message can reveal the keys it is meant for, so a shared copy would
    // give the blind ones away.
    std::vector<TSecureRequest> requests = {Request};
    if (Request.Encrypt)
        for (const std::string& address : Blind) {
            TSecureRequest own = Request;
            own.Recipients = {address};
            requests.push_back(own);
        }
    // All keys are found before the first copy is made, so one missing key stops the whole message
    // instead of leaving some copies finished.
    std::vector<TSecureKeys> keys;
    for (const TSecureRequest& request : requests)
        keys.push_back(FindSecureKeys(request, Engine));
    std::vector<TSecureCopy> copies;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        TSecureCopy copy;
        copy.Envelope = requests[i].Recipients;
        // Without encryption the text names no keys, so a single copy serves all, and the blind
        // recipients appear in its envelope only.
        if (i == 0 && !Request.Encrypt)
            copy.Envelope.insert(copy.Envelope.end(), Blind.begin(), Blind.end());
        copy.Text = SecureMessage(Composed, requests[i], keys[i], Engine);
        copies.push_back(std::move(copy));
    }
    // The common copy has nobody to go to. front is valid because the first request always yields
    // a copy; without any recipient the result is empty.
    if (copies.front().Envelope.empty())
        copies.erase(copies.begin()); // only blind recipients
    return copies;
}

} // namespace tarvo
