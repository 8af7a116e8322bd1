/*
 * Cuts a text short in one forward scan.
 */
#include "qt/PastedText.h"

namespace qtui {

QString PastedText(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
      // A text that starts with a break gives an empty one.
      return text.left(i);
    }
  }
  return text;
}

}  // namespace qtui
