#include "desktop/MessageBox.h"

#include <QPushButton>

namespace pairlume {

QMessageBox* MessageBox::Notice(QMessageBox::Icon icon, const QString& title, const QString& text,
                                QWidget* parent) {
    auto* box = new QMessageBox(icon, title, text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    //: Button that closes a message of the game once it is read.
    QPushButton* ok = box->addButton(tr("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

QMessageBox* MessageBox::Question(const QString& title, const QString& text, const QString& verb,
                                  QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box->addButton(verb, QMessageBox::AcceptRole);
    //: Button of a question of the game: leaves everything as it was.
    QPushButton* cancel = box->addButton(tr("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}

bool MessageBox::Confirmed(const QMessageBox& box) {
    QAbstractButton* answer = box.clickedButton();
    return answer != nullptr && box.buttonRole(answer) == QMessageBox::AcceptRole;
}

} // namespace pairlume
