// The compose window's size and place between runs, kept in the settings file's [window]
// section.
#pragma once

#include <QRect>
#include <optional>
#include <string>

class QWidget;

namespace tarvo {

// The place last kept; nothing when the file holds none (or no usable size).
std::optional<QRect> ReadWindowPlace(const std::string& FileName);
// EIniFileException "Unable to write to %s".
void SaveWindowPlace(const std::string& FileName, const QRect& Place);

// Puts Window at Place: never smaller than its minimum size, and moved only when the place
// still lies on one of the screens.
void RestoreWindowPlace(QWidget& Window, const QRect& Place);

} // namespace tarvo
