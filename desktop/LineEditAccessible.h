// A one-line text box as a screen reader reads it.
#pragma once

class QLineEdit;

namespace pairlume {

// Gives the text box an accessible interface of its own in place of Qt's. Qt 6.4 reports every
// character of a one-line box as a run of text attributes of its own with no length, and Orca,
// which builds the line it speaks from those runs, leaves out the last character ("Birr" for
// "Birro"). This one reports the whole text as one run without attributes, and otherwise
// answers as Qt's does. Only boxes that show their text as typed (no password echo) are meant.
void ReadInFullByScreenReaders(QLineEdit* box);

} // namespace pairlume
