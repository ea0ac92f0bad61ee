#include "platform/charset_converter.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace tarvo {

namespace {

// A large text goes through in pieces, so it is never held as UTF-16 whole.
constexpr std::size_t Piece = std::size_t{1} << 20;

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// A name is passed on only when it reads as one: iconv takes "//" as options of its own.
bool IsCharSetName(std::string_view Name) {
    return !Name.empty() && Name.size() <= 64 && std::all_of(Name.begin(), Name.end(), [](char c) {
        return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ||
               std::string_view("-_.:+()").find(c) != std::string_view::npos;
    });
}

std::optional<std::string> ConvertWithQt(std::string_view Bytes, const std::string& Name) {
    QStringDecoder decoder(Name.c_str());
    if (!decoder.isValid())
        return std::nullopt;
    std::string out;
    out.reserve(Bytes.size());
    for (std::size_t at = 0; at < Bytes.size(); at += Piece) {
        const std::string_view piece = Bytes.substr(at, Piece);
        // The decoder keeps its state between pieces: a sequence may span two.
        const QString text = decoder.decode(QByteArrayView(piece.data(), piece.size()));
        const QByteArray utf8 = text.toUtf8();
        out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return out;
}

// Bytes from one charset to another through iconv. What does not convert becomes U+FFFD
// when Replace (into UTF-8), else makes the whole text fail; an incomplete sequence at the end
// goes.
std::optional<std::string> Iconv(std::string_view Bytes, const char* From, const char* To,
                                 bool Replace) {
    const iconv_t cd = iconv_open(To, From);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(Bytes.data());
    std::size_t left = Bytes.size();
    bool failed = false;
    while (left > 0 && !failed) {
        char* to = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &left, &to, &room);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (done != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        if (errno == EINVAL)
            break; // an incomplete sequence at the end
        failed = !Replace;
        out += Replacement; // EILSEQ: the byte that does not convert
        ++in;
        --left;
    }
    iconv_close(cd);
    if (failed)
        return std::nullopt;
    return out;
}

std::optional<std::string> EncodeWithQt(std::string_view Text, const std::string& Name) {
    QStringEncoder encoder(Name.c_str());
    if (!encoder.isValid())
        return std::nullopt;
    const QByteArray bytes =
        encoder.encode(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace

std::optional<std::string> ConvertFromUTF8(std::string_view Text, std::string_view Name) {
    if (!IsCharSetName(Name))
        return std::nullopt;
    const std::string name(Name);
    // A text Qt's encoder cannot say stays unsaid: iconv is only for the names Qt does not know.
    if (QStringEncoder(name.c_str()).isValid())
        return EncodeWithQt(Text, name);
    return Iconv(Text, "UTF-8", name.c_str(), false);
}

std::optional<std::string> ConvertToUTF8(std::string_view Bytes, std::string_view Name) {
    if (!IsCharSetName(Name))
        return std::nullopt;
    const std::string name(Name);
    if (std::optional<std::string> text = ConvertWithQt(Bytes, name))
        return text;
    return Iconv(Bytes, name.c_str(), "UTF-8", true);
}

} // namespace tarvo
