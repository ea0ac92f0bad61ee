// SHA-256 of bytes that may come in pieces (OpenSSL's).
#pragma once

#include "buffer_thread.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct evp_md_ctx_st;

namespace tarvo::cli {

class TSha256 {
public:
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;

    void Add(std::string_view Bytes);
    // The digest of what was added, in lower-case hexadecimal; starts again empty.
    std::string HexDigest();
    // Forgets what was added.
    void Reset();

private:
    evp_md_ctx_st* FContext;
};

// SHA-256 of one item after another, taken on a thread of its own while the bytes still come.
class TBackgroundSha256 {
public:
    explicit TBackgroundSha256(std::size_t BufferSize = TBufferThread::DefaultBufferSize,
                               std::size_t Buffers = TBufferThread::DefaultBuffers);

    // More bytes of the current item; raises what ended the hashing, if something did.
    void Add(std::string_view Bytes) { FThread.Add(Bytes); }
    // The current item is whole: its digest is the next one; raises as Add does.
    void Close() { FThread.Close(); }
    // The current item is no item: it has no digest.
    void Discard() noexcept { FThread.Discard(); }
    // Waits for the hashing, then gives the digest of every closed item, in order, in
    // lower-case hexadecimal, to be taken; raises what ended the hashing, if something did.
    std::vector<std::string>& Digests();

private:
    // On the thread.
    void Hash(std::string_view Bytes, TBufferThread::TEnd End);

    std::optional<TSha256> FSha;       // the thread's
    std::vector<std::string> FDigests; // the thread's until it is joined
    TBufferThread FThread;             // last, so it is joined before the above go
};

// The SHA-256 of Bytes in lower-case hexadecimal.
std::string Sha256Hex(std::string_view Bytes);

} // namespace tarvo::cli
