/*
 * Computes SHA-256 digests as lowercase hex through OpenSSL, either directly or on a background
 * thread. TSha256 owns one digest context and reuses it for successive texts. TBackgroundSha256
 * feeds it from its thread's buffers and collects a digest at each close, in closing order.
 */
#include "sha256.h"

#include "platform/exceptions.h"

#include <openssl/evp.h>

namespace tarvo::cli {

namespace {

void Check(int Result) {
    if (Result != 1)
        throw Exception("SHA-256 is not available");
}

} // namespace

TSha256::TSha256() : FContext(EVP_MD_CTX_new()) {
    if (FContext == nullptr)
        throw Exception("SHA-256 is not available");
    Reset();
}

TSha256::~TSha256() {
    EVP_MD_CTX_free(FContext);
}

void TSha256::Reset() {
    Check(EVP_DigestInit_ex(FContext, EVP_sha256(), nullptr));
}

void TSha256::Add(std::string_view Bytes) {
    Check(EVP_DigestUpdate(FContext, Bytes.data(), Bytes.size()));
}

// Finalizing ends the context's use until it is initialized again, hence the Reset before the text
// is built.
std::string TSha256::HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Check(EVP_DigestFinal_ex(FContext, digest, &length));
    Reset();
    static constexpr char Hex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 gives "a7".
        hex += Hex[digest[i] >> 4];
        hex += Hex[digest[i] & 0x0F];
    }
    return hex;
}

TBackgroundSha256::TBackgroundSha256(std::size_t BufferSize, std::size_t Buffers)
    : FThread([this](std::string_view Bytes, TBufferThread::TEnd End) { Hash(Bytes, End); },
              BufferSize, Buffers) {
    // The first digest of a process sets OpenSSL up (about 1.5 ms here): on the thread, while
    // the parse begins.
    FThread.Start();
}

void TBackgroundSha256::Hash(std::string_view Bytes, TBufferThread::TEnd End) {
    // Created on the first call rather than in the constructor, so that OpenSSL's setup runs here.
    if (!FSha)
        FSha.emplace();
    // A discard drops the bytes added so far and these too, and yields no digest.
    if (End == TBufferThread::enDiscard)
        FSha->Reset();
    else
        FSha->Add(Bytes);
    if (End == TBufferThread::enClose)
        FDigests.push_back(FSha->HexDigest());
}

std::vector<std::string>& TBackgroundSha256::Digests() {
    // Finish comes first because Hash appends to the same list.
    FThread.Finish();
    return FDigests;
}

std::string Sha256Hex(std::string_view Bytes) {
    TSha256 sha;
    sha.Add(Bytes);
    return sha.HexDigest();
}

} // namespace tarvo::cli
