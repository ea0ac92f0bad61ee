// What a screen reader calls a window's controls. A field is named by the label that is its
// buddy without help; a combo box would be read by its current item only, and the list it pops
// up by nothing.
#pragma once

class QWidget;

namespace tarvo {

// Gives every combo box of Window that has no name of its own its label's words, and the same
// to the list it pops up.
void NameByLabels(QWidget& Window);

} // namespace tarvo
