/*
 * Turns one help text into paragraphs, kept in order: "a\n\n\nb" gives "a" and "b".
 */
#include "ui/option_row.hpp"

namespace tarrowen {

std::vector<QString> help_paragraphs(const QString& body) {
  std::vector<QString> out;
  for (const QString& part : body.split(QStringLiteral("\n\n"))) {
    const QString t = part.trimmed();
    if (!t.isEmpty()) out.push_back(t);
  }
  return out;
}

}  // namespace tarrowen
