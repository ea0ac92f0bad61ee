/*
 * Measures how far two colours stand apart and moves a foreground towards black or white until it
 * reaches a wanted ratio. A colour that already reaches it is returned as given, with its
 * transparency. ReadablePalette applies this to the active and inactive groups of a palette, pair
 * by pair in the order WindowColourPairs gives.
 */
#include "app/desktop_services/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace tarvo {

namespace {

// WCAG 2.1's relative luminance of an sRGB colour.
double Luminance(const QColor& Colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = Colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// Share 0 gives From's colour and 1 gives To's; the alpha is From's, not mixed.
QColor Mixed(const QColor& From, const QColor& To, double Share) {
    const QColor a = From.toRgb(), b = To.toRgb();
    const auto mix = [Share](float x, float y) { return x + (y - x) * static_cast<float>(Share); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), a.alphaF());
}

} // namespace

double ContrastRatio(const QColor& A, const QColor& B) {
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& Foreground, const QColor& Background, double Ratio) {
    // A colour painted half transparent is seen mixed with what is below it.
    const QColor seen = Mixed(Background, Foreground, Foreground.alphaF());
    if (ContrastRatio(seen, Background) >= Ratio)
        return Foreground;
    // Towards whichever end stands further from the background; that end reaches 4.58:1 at
    // least against any colour.
    const QColor end = ContrastRatio(Qt::black, Background) > ContrastRatio(Qt::white, Background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    constexpr int Steps = 50;
    QColor moved = seen;
    // Each step goes 2% further, so the first that suffices stays closest to the original; step 50
    // is end itself, the result when no earlier step is enough.
    for (int step = 1; step <= Steps; ++step) {
        moved = Mixed(seen, end, double(step) / Steps);
        if (ContrastRatio(moved, Background) >= Ratio)
            break;
    }
    // Mixed took the alpha from Background, and the blending is already in the colour, so it has
    // to be painted opaque.
    moved.setAlphaF(1.0f);
    return moved;
}

const std::vector<TColourPair>& WindowColourPairs() {
    // The order counts: Highlight is settled against Base before HighlightedText is measured
    // against Highlight. The other way round, the text would be fitted to a row colour that may
    // still change.
    static const std::vector<TColourPair> pairs{
        {QPalette::WindowText, QPalette::Window, 4.5},
        {QPalette::Text, QPalette::Base, 4.5},
        {QPalette::PlaceholderText, QPalette::Base, 4.5},
        {QPalette::ButtonText, QPalette::Button, 4.5},
        {QPalette::Link, QPalette::Window, 4.5},
        {QPalette::LinkVisited, QPalette::Window, 4.5},
        // The chosen row must stand out from the list, and its text from the row.
        {QPalette::Highlight, QPalette::Base, 3.0},
        {QPalette::HighlightedText, QPalette::Highlight, 4.5},
    };
    return pairs;
}

QPalette ReadablePalette(QPalette Palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const TColourPair& pair : WindowColourPairs()) {
            const QColor readable = ReadableOn(Palette.color(group, pair.Foreground),
                                               Palette.color(group, pair.Background), pair.Ratio);
            if (readable != Palette.color(group, pair.Foreground))
                Palette.setColor(group, pair.Foreground, readable);
        }
    return Palette;
}

} // namespace tarvo
