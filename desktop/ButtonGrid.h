// A panel of buttons laid out in rows and columns that the arrow keys move around.
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QWidget>

class QAbstractButton;

namespace pairlume {

// Holds buttons placed in a grid on it. As in the desktop's icon views and toolbars, the arrow
// keys move the focus to the nearest enabled button in that direction within the same row or
// column, skipping disabled ones, and stop at the edge; Home and End go to the first and last
// enabled button. Held modifiers (Shift, Ctrl, Alt, Meta) move the same way and never take the
// focus off the grid. Directions are the buttons' places on screen, so a mirrored grid keeps Left
// on the left. Tab keeps the window's own order, and every other key goes where it would without
// the grid.
//
// A screen reader hears each button's row and column after its name. When the focused button is
// disabled, the focus moves to the next enabled button, and when none is left the grid keeps it:
// a key that would move or press then does nothing, rather than pressing whatever control follows
// in Tab order.
class ButtonGrid final : public QWidget {
    Q_OBJECT

public:
    explicit ButtonGrid(QWidget* parent);

    // Adds a child button, in the order Home, End and the reading order count.
    void AddButton(QAbstractButton* button);
    const QList<QAbstractButton*>& buttons() const { return buttons_; }

    // Enables or disables a button. Disabling the focused one passes the focus to the next enabled
    // button in order, or, with none left, to the grid, which ignores keys until the focus moves
    // on.
    void SetButtonEnabled(QAbstractButton* button, bool enabled);

    // What a screen reader reads as a button's description. It changes silently: Qt 6.4 would
    // report a changed description with the object in place of the new text, which screen readers
    // cannot speak (Orca logs an error); whoever changes it tells the news some other way.
    void SetDescription(const QAbstractButton* button, const QString& description);
    QString description(const QAbstractButton* button) const { return descriptions_.value(button); }

    // Whether the grid itself has the focus, kept there by SetButtonEnabled.
    bool holdsFocus() const;

    // The button that a key moves the focus to from the given one, or nullptr if it stays.
    QAbstractButton* Target(const QAbstractButton* from, int key) const;

    // A button's row and column on screen, from 1, counted in the grid's reading direction.
    QPoint CellOf(const QAbstractButton* button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect PlaceOf(const QAbstractButton* button) const;

    QList<QAbstractButton*> buttons_;
    QHash<const QAbstractButton*, QString> descriptions_;
};

} // namespace pairlume
