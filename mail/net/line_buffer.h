// The received bytes of a connection that no line has taken yet. The socket receives into it
// in large pieces and hands its lines out one at a time, so a reply of many lines costs one
// receive instead of a peek and a read per line; what follows a line stays for the next one,
// or for the TLS session that takes the connection over.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvo {

class TmsLineBuffer {
public:
    // A line is at most MaxLineLength bytes, its LF included.
    explicit TmsLineBuffer(std::size_t MaxLineLength) : FMaxLineLength(MaxLineLength) {}

    // Room for Count more bytes after those held; Commit tells how many were received there.
    std::span<char> Space(std::size_t Count);
    void Commit(std::size_t Count) { FEnd += Count; }

    // The next TakeLine needs no more bytes: a whole line is held, or MaxLineLength bytes
    // without an LF among them (Overlong).
    bool LineReady() const { return LineEnd().has_value() || Overlong(); }
    bool Overlong() const;
    bool Empty() const { return FBegin == FEnd; }

    // The next line without its LF, when a whole one is held.
    std::optional<std::string> TakeLine();
    // Drops the first MaxLineLength bytes of an overlong line; the rest stays.
    void DropOverlong();
    // Everything held, as received; the buffer is empty after it.
    std::string TakeRest();
    void Clear() { FBegin = FEnd = 0; }

private:
    // Where the next line's LF is, when it lies inside MaxLineLength bytes.
    std::optional<std::size_t> LineEnd() const;
    std::size_t Held() const { return FEnd - FBegin; }

    std::size_t FMaxLineLength;
    std::vector<char> FBytes;
    std::size_t FBegin = 0; // the first byte not yet taken
    std::size_t FEnd = 0;   // one past the last byte received
};

} // namespace tarvo
