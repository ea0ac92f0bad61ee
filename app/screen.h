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

// The windows' own font (11 pixels) and the fixed-pitch font of the text fields and the body.
QFont WindowFont();
QFont FixedPitchFont(int PixelSize);

// A letter, drawn rather than shipped as a picture file.
QIcon ProgramIcon();

} // namespace tarvo
