// Arrow keys, Home and End over a grid of buttons, and what a screen reader hears of them.
#include "desktop/ButtonGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

namespace pairlume {

namespace {

// A button of a grid as a screen reader sees it: a push button whose name ends with its row and
// column, so that a player who cannot see the board knows where the focus stands.
class GridButtonAccessible final : public QAccessibleWidget {
public:
    GridButtonAccessible(QAbstractButton* button, const ButtonGrid* grid)
        : QAccessibleWidget(button, QAccessible::Button), grid_(grid) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return grid_->description(static_cast<const QAbstractButton*>(widget()));
        }
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        const auto* button = static_cast<const QAbstractButton*>(widget());
        const QString name =
            button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
        const QPoint cell = grid_->CellOf(button);
        //: Told by screen readers after a card's name: where it lies on the board.
        return ButtonGrid::tr("%1, row %2, column %3").arg(name).arg(cell.y()).arg(cell.x());
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            static_cast<QAbstractButton*>(widget())->animateClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    const ButtonGrid* grid_;
};

QAccessibleInterface* GridButtonFactory(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    const auto* grid = button ? qobject_cast<const ButtonGrid*>(button->parentWidget()) : nullptr;
    if (grid && grid->buttons().contains(button)) {
        return new GridButtonAccessible(button, grid);
    }
    return nullptr;
}

// The 1-based rank of value among the distinct values, in ascending or descending order.
int RankOf(int value, QList<int> values, bool descending) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (descending) {
        std::reverse(values.begin(), values.end());
    }
    return static_cast<int>(values.indexOf(value)) + 1;
}

bool MovesFocus(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

ButtonGrid::ButtonGrid(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(GridButtonFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
}

void ButtonGrid::AddButton(QAbstractButton* button) {
    Q_ASSERT(button->parentWidget() == this);
    buttons_.append(button);
    button->installEventFilter(this);
    // Qt may have made the button's interface already (setting its name does): it is replaced.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    if (iface && !dynamic_cast<GridButtonAccessible*>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

void ButtonGrid::SetButtonEnabled(QAbstractButton* button, bool enabled) {
    if (!enabled && window()->focusWidget() == button) {
        // Qt would pass the focus on in the Tab order, out of the grid after its last button, where
        // the player's next Space would press a control they never chose. The focus goes to the
        // next enabled button instead, or stays on the grid itself when none is left.
        const qsizetype at = buttons_.indexOf(button);
        QAbstractButton* next = nullptr;
        for (qsizetype step = 1; step < buttons_.size() && !next; ++step) {
            QAbstractButton* candidate = buttons_.at((at + step) % buttons_.size());
            if (candidate->isEnabled() && !candidate->isHidden()) {
                next = candidate;
            }
        }
        if (next) {
            next->setFocus(Qt::OtherFocusReason);
        } else {
            setFocusPolicy(Qt::TabFocus);
            setFocus(Qt::OtherFocusReason);
        }
    }
    button->setEnabled(enabled);
}

void ButtonGrid::SetDescription(const QAbstractButton* button, const QString& description) {
    descriptions_.insert(button, description);
}

bool ButtonGrid::holdsFocus() const {
    return window()->focusWidget() == this;
}

QRect ButtonGrid::PlaceOf(const QAbstractButton* button) const {
    return QRect(button->mapTo(this, QPoint(0, 0)), button->size());
}

QPoint ButtonGrid::CellOf(const QAbstractButton* button) const {
    QList<int> lefts;
    QList<int> tops;
    for (const QAbstractButton* b : buttons_) {
        lefts.append(PlaceOf(b).center().x());
        tops.append(PlaceOf(b).center().y());
    }
    const QPoint centre = PlaceOf(button).center();
    return QPoint(RankOf(centre.x(), lefts, isRightToLeft()), RankOf(centre.y(), tops, false));
}

QAbstractButton* ButtonGrid::Target(const QAbstractButton* from, int key) const {
    QList<QAbstractButton*> able;
    std::copy_if(buttons_.begin(), buttons_.end(), std::back_inserter(able),
                 [](const QAbstractButton* b) { return b->isEnabled() && !b->isHidden(); });
    if (key == Qt::Key_Home) {
        return able.isEmpty() ? nullptr : able.first();
    }
    if (key == Qt::Key_End) {
        return able.isEmpty() ? nullptr : able.last();
    }
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    const QRect origin = PlaceOf(from);
    QAbstractButton* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    int bestOffset = std::numeric_limits<int>::max();
    for (QAbstractButton* candidate : able) {
        if (candidate == from) {
            continue;
        }
        const QRect place = PlaceOf(candidate);
        // Only the same row (or column) counts: a key never jumps to another line.
        const bool sameLine =
            horizontal ? place.top() <= origin.bottom() && origin.top() <= place.bottom()
                       : place.left() <= origin.right() && origin.left() <= place.right();
        const QPoint step = place.center() - origin.center();
        const int distance = sign * (horizontal ? step.x() : step.y());
        const int offset = std::abs(horizontal ? step.y() : step.x());
        if (!sameLine || distance <= 0) {
            continue;
        }
        if (distance < bestDistance || (distance == bestDistance && offset < bestOffset)) {
            best = candidate;
            bestDistance = distance;
            bestOffset = offset;
        }
    }
    return best;
}

bool ButtonGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !MovesFocus(static_cast<QKeyEvent*>(event)->key())) {
        return QWidget::eventFilter(watched, event);
    }
    // Held Shift, Ctrl, Alt or Meta change nothing, as in Qt's item views, which move their
    // cursor with any of them: what Shift and Ctrl add there (a wider selection, a cursor apart
    // from the selection) has no counterpart on a grid of buttons. Left to a button, a modified
    // arrow would act as Tab and leave the grid; so would any arrow at an edge, where the focus
    // stays.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (QAbstractButton* target = Target(static_cast<QAbstractButton*>(watched), key)) {
        target->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void ButtonGrid::keyPressEvent(QKeyEvent* event) {
    // While the grid keeps the focus for a disabled button, a key that would move the focus or
    // press a button does nothing. Any other key, and every key a button left alone, goes on to
    // the window.
    const bool pressesButton = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select ||
                               event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (holdsFocus() && (pressesButton || MovesFocus(event->key()))) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ButtonGrid::focusOutEvent(QFocusEvent* event) {
    // The grid takes the focus only when no button can; once it has moved on, Tab passes the grid
    // by again. A menu or another window only borrows the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        setFocusPolicy(Qt::NoFocus);
    }
    QWidget::focusOutEvent(event);
}

} // namespace pairlume
