// Address lists as people type them and as messages carry them (RFC 5322), and the mailbox
// and host names the SMTP envelope takes (RFC 5321), international domains in A-labels.
#pragma once

#include "platform/exceptions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class TmsAddressList;
class TmsMailAddress;
class TStringList;

// An address that is no mailbox: "Invalid address "piece"". Offset and Length say where the
// piece stands in the text it came from; Field names that text when the caller knows it.
class EInvalidAddress : public Exception {
public:
    explicit EInvalidAddress(std::string_view Piece, std::size_t AOffset = 0);

    const std::string& Piece() const { return FPiece; }
    std::size_t Offset() const { return FOffset; }
    std::size_t Length() const { return FPiece.size(); }
    std::string Field;

private:
    std::string FPiece;
    std::size_t FOffset;
};

// One address of an address list: the display name (quotes and comments taken off,
// quoted-pairs undone, blanks and tabs trimmed) and the address as written.
struct TmsAddressPiece {
    std::string Name;
    std::string Address;
    std::size_t Offset = 0; // the piece in the text, blanks around it left out
    std::size_t Length = 0;
    bool WellFormed = true; // quotes, brackets and comments closed; one address at most
};

// The addresses of an RFC 5322 address list: "Name <addr>", "\"Quoted, Name\" <addr>", a bare
// address, "addr (Name)", groups ("Team: a@x.org, b@y.org;" gives the members, an empty
// group none; a group's name is a phrase, so "a@x.org:b@y.org" is one piece, not well formed).
// "," and ";" separate, but not inside quotes, angle brackets, comments or a
// domain literal; empty pieces are left out. ISO-2022-JP text is taken as it stands.
std::vector<TmsAddressPiece> SplitAddressList(std::string_view Text);

// ---- The envelope

// Address is an RFC 5321 mailbox: a dot-atom or quoted-string local part (UTF-8 allowed), "@",
// a domain (U-labels allowed) or an address literal, within the lengths of RFC 5321.
bool IsMailbox(std::string_view Address);
// Name is a domain or an address literal, as HELO and EHLO take it.
bool IsHeloName(std::string_view Name);
// Host as it is looked up and expected in a certificate: a domain with non-ASCII labels in
// A-labels (IDNA 2008); anything else (an address, ASCII, a name that does not convert) as it
// stands, for the lookup or the certificate check to refuse.
std::string ASCIIHostName(std::string_view Host);
// Address as the envelope and the header carry it: the domain in A-labels (IDNA 2008). Raises
// EInvalidAddress when it is no mailbox.
std::string EnvelopeMailbox(std::string_view Address);

// ---- Typed and received text

// Appends the addresses of a typed field to List, each checked and its domain in A-labels;
// EInvalidAddress, naming the first piece that is no mailbox (or the text, for a line break
// anywhere but after a separator), and nothing appended.
void AddTypedAddresses(std::string_view Text, TmsAddressList& List);
// Target := the one address of a typed sender field ("Name <addr>" or a bare address);
// EInvalidAddress for anything else, Target unchanged.
void TypedMailbox(std::string_view Text, TmsMailAddress& Target);

// The address as one types it: "addr", "Name <addr>", or "\"Lee, Ann\" <addr>" when the name
// holds a character that would end it.
std::string FormatAddress(const TmsMailAddress& Address);

// Appends the addresses of a received field value to List, names decoded. Never fails: a piece
// that is not well formed (an unclosed bracket, quote or comment) is taken as it reads, and
// returned among the pieces it gives back, for the reader to note. List holds at most
// MaxReceivedAddresses: the pieces past them are added to *LeftOut (when given), not kept, so a
// header of millions of tiny addresses costs memory in proportion to its size.
inline constexpr std::size_t MaxReceivedAddresses = 100000;
std::vector<std::string> AddReceivedAddresses(std::string_view Value, TmsAddressList& List,
                                              std::size_t* LeftOut = nullptr);
// The raw values of every field called Name (any case, without its colon), each unfolded.
std::vector<std::string> RawHeaderValues(const TStringList& Lines, std::string_view Name);

} // namespace tarvo
