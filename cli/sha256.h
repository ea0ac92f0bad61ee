// SHA-256 of bytes that may come in pieces (OpenSSL's).
#pragma once

#include <string>
#include <string_view>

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

// The SHA-256 of Bytes in lower-case hexadecimal.
std::string Sha256Hex(std::string_view Bytes);

} // namespace tarvo::cli
