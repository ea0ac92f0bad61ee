// The program's standard streams and files named on the command line, where "-" stands for
// standard input or output.
#pragma once

#include "platform/exceptions.h"
#include "platform/streams.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvo::cli {

inline constexpr std::string_view StandardStream = "-";

// Standard output that took not all the bytes: a full disk, a closed pipe or descriptor.
// SystemError is the errno of the failed write (0 when the write took nothing without one).
class EStandardOutputError : public EWriteError {
public:
    explicit EStandardOutputError(int SystemError);
    int SystemError() const { return FSystemError; }

private:
    int FSystemError;
};

bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

// All bytes of the file, or of standard input for "-". EFOpenError "Cannot open file %s";
// EInputTooLarge once it gives more than Limit bytes, when Limit is not negative.
std::string ReadInput(const std::string& FileName, int64_t Limit = -1);
// Lets Write fill the file, which is replaced whole or, after an error, not at all; for "-"
// Write writes onto standard output as it goes. EFCreateError "Cannot create file %s",
// EWriteError when the bytes cannot all be written; Write's own errors pass on.
void WriteOutput(const std::string& FileName, const std::function<void(TStream&)>& Write);

// Text from outside (a server's reply, a message's fields) as shown on a terminal: control
// characters other than tab become "?", so none can steer the terminal.
std::string Printable(std::string_view Text);
// Printable for the bytes of Text from From on, in place.
void MakePrintable(std::string& Text, std::size_t From);

// Writes all of Bytes to the descriptor (retrying short writes); false when it cannot.
bool WriteDescriptor(int Descriptor, std::string_view Bytes);

// Unbuffered, so the progress line and the transcript keep their order with any other output.
void WriteError(std::string_view Text);
// EStandardOutputError when standard output does not take it all.
void WriteStandardOutput(std::string_view Text);

} // namespace tarvo::cli
