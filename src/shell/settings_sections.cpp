#include "shell/settings_sections.hpp"

namespace tarrowen::Sections {

namespace {
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }
}  // namespace

QString title_of(const QString& section) {
  for (const Subsection& s : SUBSECTIONS)
    if (section == qs(s.id)) return qs(s.title);
  for (const Section& s : SECTIONS)
    if (section == qs(s.id)) return qs(s.title);
  return QStringLiteral("Settings");
}

QString parent_of(const QString& section) {
  for (const Subsection& s : SUBSECTIONS)
    if (section == qs(s.id)) return qs(s.parent);
  return {};
}

}  // namespace tarrowen::Sections
