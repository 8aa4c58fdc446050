// Units and fonts shared by both windows. Their designs are measured in twips (1/1440 inch), 15 to
// a pixel at 96 dpi; Qt scales the pixels for high-DPI screens.
#pragma once

#include <QApplication>
#include <QFont>
#include <QRect>

class QGroupBox;
class QWidget;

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

// The designs are drawn for a left-to-right layout. In a right-to-left one (Arabic, Hebrew) every
// control stands mirrored within its parent: its distance from the parent's right edge is the
// design's distance from the left.
QRect Mirrored(const QWidget* parent, const QRect& design);
// Gives the control the design's rectangle within its parent, mirrored in a right-to-left layout.
// Mirroring twice gives the design back, so Mirrored(parent, control->geometry()) reads it.
void Place(QWidget* control, const QRect& design);
// A label's designed alignment on screen. In a right-to-left layout left and right swap, whatever
// the label's text begins with: Qt would otherwise align a plain text by its first letter, and a
// sentence that begins with a Latin name would stand at the left.
Qt::Alignment ScreenAlignment(const QWidget* label, Qt::Alignment design);

// Pulls the frame's controls in from its border where the style draws the border through them
// (Fusion draws it below the title, not through it): each keeps its bottom or top edge and
// shrinks. The frame itself keeps its place and size. Call once the controls stand in place.
void KeepInsideFrame(QGroupBox* frame);

} // namespace pairlume::Layout
