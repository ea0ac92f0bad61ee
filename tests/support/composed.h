// Composed message text for the composer's tests: the lines it consists of, with each boundary
// replaced by a placeholder, and the attachments a message is given.
#pragma once

#include "mail/message/message.h"
#include "support/tempdir.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::test {

// What SaveToStream writes into a fresh memory stream.
std::string Composed(TmsCustomMessage& Message);

// The lines of composed text. Fails the test unless every line ends with CR LF and no other
// CR or LF occurs, or unless every boundary="..." parameter holds "=_" and 26 letters and digits.
// Each boundary is replaced, wherever it occurs, by "{B1}", "{B2}", ... in order of appearance.
std::vector<std::string> ComposedLines(std::string_view Text);

// Reproducible bytes of every value, as binary attachments hold.
std::string RandomBytes(std::size_t Size, unsigned Seed);

// Writes Bytes into a file of Dir and adds it to the message's attachments.
void Attach(TmsCustomMessage& Message, const TempDir& Dir, const std::string& Name,
            const std::string& Bytes);

} // namespace tarvo::test
