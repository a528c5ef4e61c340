#pragma once
// Big one-line text from kept glyph pictures. Past 64 device pixels (a 22 px
// figure at a phone's ratio of 3) the toolkit keeps no glyphs and fills every
// letter's outline again on each paint, about a millisecond for a word such as
// the top bar's gold count. Here each glyph is filled once per size, colour and
// place within a pixel, and copied after that; the text lands where the
// toolkit's own drawText(rect, flags, text) puts it.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstddef>

class QPainter;
class QPaintDevice;

namespace tarrowen::BigText {

/// True when `font` drawn by `p` passes the toolkit's glyph limit and `p` only
/// scales and moves, so that draw() pays.
bool wanted(const QPainter& p, const QFont& font);
/// Draws one line of plain `text` in `rect` as QPainter::drawText(rect, flags, text)
/// would (horizontal and vertical alignment), filled with `colour`. `device`
/// is what the font's metrics are for (the widget). Returns false, drawing
/// nothing, for text it does not handle (several lines, tabs, mnemonics, wrapping).
bool draw(QPainter& p, const QRect& rect, int flags, const QString& text, const QFont& font,
          const QPaintDevice* device, const QColor& colour);
/// Bytes of glyph pictures held.
size_t cache_bytes();

}  // namespace tarrowen::BigText
