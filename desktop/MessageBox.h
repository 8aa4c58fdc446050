// The game's message boxes, their buttons named in the game's own language.
#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace pairlume {

// Qt names its standard buttons (OK, Yes, Cancel) from its own catalogue, which Debian lacks for
// several of the game's languages: there they would read in English. Every box of the game is
// made here instead, with buttons whose captions come from the game's translation.
class MessageBox final {
    Q_DECLARE_TR_FUNCTIONS(MessageBox)

public:
    MessageBox() = delete;

    // A box that tells the player something: the text shown as it is, never as markup (paths and
    // reasons come from the player's system), and one OK button, the default, which Esc presses
    // too. Parented to parent, or a window of its own without one.
    static QMessageBox* Notice(QMessageBox::Icon icon, const QString& title, const QString& text,
                               QWidget* parent);

    // A question before an action that cannot be undone: a button named by the action's verb
    // ("&Clear") and Cancel, which is the default and what Esc or closing the box answers.
    static QMessageBox* Question(const QString& title, const QString& text, const QString& verb,
                                 QWidget* parent);

    // Whether a question was answered with its action, once the box has finished.
    static bool Confirmed(const QMessageBox& box);
};

} // namespace pairlume
