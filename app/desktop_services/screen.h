// What the windows share about the screen: its cursor table, where windows open, the fonts
// and the program's icon.
#pragma once

#include <QCursor>
#include <QFont>
#include <QIcon>

class QWidget;

namespace tarvo {

// The screen's cursor table. Number 5 holds the pointing hand of the hyperlink labels.
inline constexpr int crHandPoint = 5;
QCursor ScreenCursor(int Index);
void SetScreenCursor(int Index, const QCursor& Cursor);

// Moves a window so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& Window);

// The desktop's font for the windows, and its fixed-pitch font for the text fields and the
// body, at the sizes the desktop gives them.
QFont WindowFont();
QFont FixedPitchFont();

// An icon of the desktop's icon theme, else the style's own picture.
QIcon ThemeIcon(const QString& Name, int Fallback);

// A letter, drawn rather than shipped as a picture file.
QIcon ProgramIcon();

} // namespace tarvo
