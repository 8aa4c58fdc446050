/*
 * Gives chosen one-line text boxes an accessible interface that reads and edits the QLineEdit
 * directly. Marking a box sets a property on it, and a factory installed once with Qt builds this
 * interface for marked boxes and declines everything else. The interface keeps no text of its own:
 * each call asks the box, so answers follow its present contents. Offsets count QString's UTF-16
 * units, and an end offset is the one after the last character.
 */
#include "desktop/LineEditAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace pairlume {

namespace {

// Marks the boxes that get this interface.
constexpr char ReadInFullProperty[] = "pairlume_readInFull";

// QAccessibleWidget answers what is not overridden here, such as the box's place and its parent.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    // This is how Qt finds the text interfaces. Each cast adjusts the pointer to the right base,
    // which a void pointer could not do afterwards.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        // Withholding the editing interface is what protects a read-only box, since replaceText()
        // uses setText(), which works on such a box too.
        if (type == QAccessible::EditableTextInterface && !box()->isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        // Only the value is the box's text; the name and description still come from the base
        // class.
        if (t == QAccessible::Value) {
            return box()->text();
        }
        return QAccessibleWidget::text(t);
    }

    // The one fix: no attributes, over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    // Text.
    int characterCount() const override { return static_cast<int>(box()->text().size()); }
    QString text(int startOffset, int endOffset) const override {
        // mid() takes a length, not an end: 1 to 4 in "Birro" gives mid(1, 3), "irr".
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so any index but 0 gets the empty range 0 to 0.
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(box()->selectedText().size());
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            box()->deselect();
        }
    }
    void setSelection(int, int startOffset, int endOffset) override {
        // The box wants a start and a length. The cursor lands at the end offset, so swapped
        // offsets give a negative length and select backwards.
        box()->setSelection(startOffset, endOffset - startOffset);
    }
    // Offset -2 stands for the cursor's position.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        // The base class finds the boundaries itself through text() and characterCount(), but
        // needs a real offset to start from.
        return QAccessibleTextInterface::textBeforeOffset(AtCursor(offset), boundary, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCursor(offset), boundary, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(AtCursor(offset), boundary, startOffset,
                                                      endOffset);
    }
    QRect characterRect(int offset) const override {
        // Measured from the text's start: the box scrolls only a name wider than itself.
        const QFontMetrics metrics = box()->fontMetrics();
        const QString text = box()->text();
        const QRect inside = box()->contentsRect().marginsRemoved(box()->textMargins());
        const int left = inside.left() + metrics.horizontalAdvance(text.left(offset));
        // The position after the last character has no glyph, so it gets a rectangle one pixel
        // wide, where a cursor would stand.
        const int width =
            offset >= 0 && offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        return QRect(box()->mapToGlobal(QPoint(left, inside.top())), QSize(width, inside.height()));
    }
    // Gives the nearest cursor position, so a point past the text's end yields the text's length.
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The box scrolls to keep its cursor in view. Visiting the end first and the start last
        // leaves the start showing, even when the range is wider than the box; the cursor stays
        // there.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Insertion arrives here as an empty range and deletion as an empty text. setText() drops the
    // selection and the undo history, moves the cursor to the end, and emits textChanged but not
    // textEdited.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QString changed = box()->text();
        changed.replace(startOffset, endOffset - startOffset, text);
        box()->setText(changed);
    }

private:
    // The constructor takes nothing but a QLineEdit, so the static cast holds.
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
    int AtCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Null tells Qt to go on to its other factories and its own interfaces, which is how unmarked
// boxes keep theirs. Qt's interface cache owns the object returned.
QAccessibleInterface* LineEditFactory(const QString&, QObject* object) {
    auto* box = qobject_cast<QLineEdit*>(object);
    if (box && box->property(ReadInFullProperty).toBool()) {
        return new LineEditAccessible(box);
    }
    return nullptr;
}

} // namespace

void ReadInFullByScreenReaders(QLineEdit* box) {
    // The static's initialiser runs on the first call only, so the factory is installed once
    // however many boxes are marked.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(LineEditFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Set before the query below, which may itself call the factory: without the mark it would
    // build Qt's interface again.
    box->setProperty(ReadInFullProperty, true);
    // Qt may have made the box's interface already (setting its name does): it is replaced.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    // On a box marked before, the cast succeeds and nothing is deleted. Otherwise the old
    // interface leaves the cache, and the next query has the factory build the new one.
    if (iface && !dynamic_cast<LineEditAccessible*>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

} // namespace pairlume
