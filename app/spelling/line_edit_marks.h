// Underlines in a one-line field, which has no highlighter of its own: the formats go in
// through the input method's channel, the one way a line edit takes them.
#pragma once

#include "app/spelling/word_splitter.h"

#include <vector>

class QLineEdit;

namespace tarvo {

// Words of Edit's text shown as misspelt, and only they (none: no underline).
void MarkMisspelt(QLineEdit& Edit, const std::vector<TWordSpan>& Words);

} // namespace tarvo
