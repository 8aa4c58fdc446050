// Text from outside the translation (a player's name, a file path, a system's reason) inside a
// translated sentence.
#pragma once

#include <QString>

namespace pairlume {

// In a right-to-left language the text is set apart in its own direction (first strong isolate
// ... pop directional isolate): a Latin name such as "Tav." then reads "Tav." and not ".Tav", a
// path keeps its leading "/" in front, and the sentence around it keeps its order. Left-to-right
// languages get the text exactly as it is.
QString IsolatedForLayout(const QString& text);

} // namespace pairlume
