// A file's bytes mapped read-only into memory, so a large file is read without a copy. A file
// that another program cuts shorter while it is mapped cannot crash the program: the pages it
// lost read as zeros from then on, and Truncated tells.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace tarvo {

class TFileMapping {
public:
    // Maps Size bytes of the open file Descriptor (which may be closed afterwards); null when
    // the system cannot map it, or too many files are mapped at once.
    static std::shared_ptr<const TFileMapping> Map(int Descriptor, std::size_t Size);

    ~TFileMapping();
    TFileMapping(const TFileMapping&) = delete;
    TFileMapping& operator=(const TFileMapping&) = delete;

    std::string_view Bytes() const { return {FAddress, FSize}; }
    // The file lost bytes under the mapping, which were then read as zeros.
    bool Truncated() const;

private:
    TFileMapping(const char* Address, std::size_t Size, int Slot)
        : FAddress(Address), FSize(Size), FSlot(Slot) {}

    const char* FAddress;
    std::size_t FSize;
    int FSlot; // this mapping's entry in the table the fault handler consults
};

} // namespace tarvo
