#pragma once
// One row of a choice sheet: a heading (with an optional "i" pair) or a
// choice with its action and optional lines, picture, bar, tags and value.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/kit.hpp"

namespace tarrowen {

/// A row of open_sheet. A row with `header` is a heading; every other row is a choice.
struct OptionRow {
  QString header;                                         ///< heading text (shown in capitals)
  std::optional<std::pair<QString, Kit::InfoBody>> info;  ///< heading: "i" title and body

  QString text;                  ///< main line
  std::function<void()> action;  ///< run on a press; the sheet then closes
  QString sub;                   ///< second line, dim
  bool selected = false;         ///< the current choice: pressed look and a check mark
  bool disabled = false;         ///< cannot be pressed
  QString icon;                  ///< 32 px icon id at the left end
  bool icon_dim = false;         ///< the icon at 30 % opacity
  QPixmap texture;               ///< 44 × 52 picture when there is no icon
  QColor frame;                  ///< with a texture: the colour of its frame
  QColor color;                  ///< main line colour (the text colour when invalid)
  std::optional<double> bar;     ///< a 6 px progress bar, 0..1
  std::vector<Kit::ChipItem> tags;
  QString flavor;  ///< last line in accent_light
  QString value;   ///< a chip at the right end

  bool is_header() const { return !header.isEmpty(); }
};

/// A heading row.
inline OptionRow header_row(QString text) {
  OptionRow r;
  r.header = std::move(text);
  return r;
}
/// A choice row with its action and optional sub line.
inline OptionRow choice_row(QString text, std::function<void()> action, QString sub = {}) {
  OptionRow r;
  r.text = std::move(text);
  r.action = std::move(action);
  r.sub = std::move(sub);
  return r;
}

/// The paragraphs of a help text: split at every two line feeds in a row,
/// white space trimmed, empty ones dropped. "---" marks a divider.
std::vector<QString> help_paragraphs(const QString& body);

}  // namespace tarrowen
