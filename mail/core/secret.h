// Secrets in memory (a password and what is made from it): wiped where they lie once done
// with, and the process kept out of core dumps and debuggers once one has been in it.
#pragma once

#include <cstddef>
#include <string>

namespace tarvo {

// Overwrites the bytes with zeros, in a way the compiler cannot leave out.
void WipeBytes(void* Data, std::size_t Size);
// Wipes Text's bytes and empties it.
void WipeText(std::string& Text);

// Makes the process not dumpable (no core file; no other process of the user may attach to
// it), for the rest of the run: copies freed before a wipe could reach them may still lie in
// memory.
void KeepOutOfDumps();

// A secret text, wiped when replaced or destroyed. Holding one keeps the process out of dumps.
class TSecretText {
public:
    TSecretText() = default;
    explicit TSecretText(std::string Text) { *this = std::move(Text); }
    ~TSecretText() { WipeText(FText); }
    TSecretText(const TSecretText&) = delete;
    TSecretText& operator=(const TSecretText&) = delete;

    TSecretText& operator=(std::string Text);
    const std::string& Text() const { return FText; }

private:
    std::string FText;
};

} // namespace tarvo
