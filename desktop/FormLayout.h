// Units and fonts shared by both windows. Their designs are measured in twips (1/1440 inch), 15 to
// a pixel at 96 dpi; Qt scales the pixels for high-DPI screens.
#pragma once

#include <QApplication>
#include <QFont>
#include <QRect>

class QGroupBox;

namespace pairlume::Layout {

constexpr int Px(int twips) {
    return twips / 15;
}
constexpr QRect TwipRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

// The application's font in the desktop's sans-serif face, at the given size, plain or bold.
inline QFont SansFont(qreal pointSize, bool bold = false) {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

// Pulls the frame's controls in from its border where the style draws the border through them
// (Fusion draws it below the title, not through it): each keeps its bottom or top edge and
// shrinks. The frame itself keeps its place and size. Call once the controls stand in place.
void KeepInsideFrame(QGroupBox* frame);

} // namespace pairlume::Layout
