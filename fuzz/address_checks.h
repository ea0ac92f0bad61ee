// What reading a hostile address list must keep true, shared by the address fuzz target and
// the test that replays the inputs it once failed on. Every piece lies within the text; the
// well-formed pieces one can type, written back as one types them and read again, give the
// same names and addresses; a typed list takes all of its addresses or none, each one a mailbox
// already in the envelope's form; a received list takes every piece.
#pragma once

#include "fuzz/checks.h"
#include "mail/message/address_lists.h"
#include "mail/message/message_parts.h"
#include "platform/strutils.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo::fuzzcheck {

namespace address {

using TPairs = std::vector<std::pair<std::string, std::string>>;

inline TPairs Pairs(const std::vector<TmsAddressPiece>& Pieces) {
    TPairs pairs;
    for (const TmsAddressPiece& piece : Pieces)
        pairs.emplace_back(piece.Name, piece.Address);
    return pairs;
}

// The pieces one can type back: "Name <addr>" or a bare address, joined by ", ".
inline std::string Joined(const std::vector<TmsAddressPiece>& Pieces) {
    std::string text;
    for (const TmsAddressPiece& piece : Pieces) {
        if (!text.empty())
            text += ", ";
        text += FormatAddress(TmsMailAddress(piece.Address, piece.Name));
    }
    return text;
}

// What one types back: a mailbox, and a name without control characters (an escape would
// begin an ISO-2022-JP run, which reads on over the separator when it is not closed).
// Anything else the typed reader refuses, so it never comes back.
inline bool Typeable(const TmsAddressPiece& Piece) {
    return Piece.WellFormed && IsMailbox(Piece.Address) && !HasControlCharacter(Piece.Name);
}

inline TFinding CheckPieces(std::string_view Input, const std::vector<TmsAddressPiece>& Pieces) {
    std::vector<TmsAddressPiece> typeable;
    for (const TmsAddressPiece& piece : Pieces) {
        TARVO_CHECK(piece.Offset <= Input.size() && piece.Length <= Input.size() - piece.Offset);
        if (Typeable(piece))
            typeable.push_back(piece);
    }
    TARVO_CHECK(Pairs(SplitAddressList(Joined(typeable))) == Pairs(typeable));
    return {};
}

inline TFinding CheckTyped(std::string_view Input) {
    TmsAddressList typed;
    try {
        AddTypedAddresses(Input, typed);
    } catch (const EInvalidAddress& e) {
        TARVO_CHECK(typed.Empty());
        TARVO_CHECK(e.Offset() <= Input.size() && e.Length() <= Input.size() - e.Offset());
        return {};
    }
    for (int i = 0; i < typed.Count(); ++i) {
        const std::string& mailbox = typed.Items(i).Address();
        TARVO_CHECK(IsMailbox(mailbox));
        TARVO_CHECK(EnvelopeMailbox(mailbox) == mailbox);
    }
    return {};
}

} // namespace address

inline TFinding CheckAddressInput(std::string_view Input) {
    using namespace address;
    const std::vector<TmsAddressPiece> pieces = SplitAddressList(Input);
    TARVO_CHECK_STEP(CheckPieces(Input, pieces));
    TARVO_CHECK_STEP(CheckTyped(Input));
    TmsAddressList received;
    AddReceivedAddresses(Input, received);
    // Every piece with an address is received; a comment standing alone names no one.
    const auto addressed = std::count_if(
        pieces.begin(), pieces.end(), [](const TmsAddressPiece& p) { return !p.Address.empty(); });
    TARVO_CHECK(received.Count() >= addressed &&
                received.Count() <= static_cast<int>(pieces.size()));
    return {};
}

} // namespace tarvo::fuzzcheck
