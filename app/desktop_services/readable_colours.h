// The colours the windows draw their own texts and marks in, readable on their backgrounds by
// WCAG 2.1 AA: 4.5:1 for text, 3:1 for what marks a control's state. A theme's colour that
// already meets it is kept; one that does not is moved towards black or white only as far as
// needed.
#pragma once

#include <QColor>
#include <QPalette>
#include <vector>

namespace tarvo {

// WCAG 2.1's contrast ratio of two colours, from 1 to 21; their alpha is ignored.
double ContrastRatio(const QColor& A, const QColor& B);

// A colour of Foreground's hue with at least Ratio against Background.
QColor ReadableOn(const QColor& Foreground, const QColor& Background, double Ratio);

// A colour role drawn on another, and the contrast the pair needs.
struct TColourPair {
    QPalette::ColorRole Foreground;
    QPalette::ColorRole Background;
    double Ratio;
};
// The pairs the windows draw: the status lines and warnings, the fields' texts and their
// placeholders, the links of the about box and their pressed colour, the completion list's
// chosen row.
const std::vector<TColourPair>& WindowColourPairs();

// Palette with every pair of WindowColourPairs readable (the active and inactive groups).
QPalette ReadablePalette(QPalette Palette);

} // namespace tarvo
