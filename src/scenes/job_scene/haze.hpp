#pragma once
// Hazed copies of backdrop sprites: each pixel multiplied by the scene tint and
// blended toward the aerial haze, composed off-screen once per drawn size and
// kept, so a background pass only blits them.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace tarrowen::JobHaze {

/// Draws the top (1 - cut) of the sprite `key` into `target` (scene pixels), every
/// pixel multiplied by `tint` and blended `amount` toward `haze`, its alpha kept.
/// The copy is composed at `dpr` and cached per key, size, tint, haze, amount and cut.
void draw(QPainter& p, std::string_view key, const QRectF& target, double cut, const QColor& tint,
          const QColor& haze, double amount, double dpr);

/// The composed copy itself (cached): `px` pixels big.
QImage composed(std::string_view key, QSize px, double cut, const QColor& tint, const QColor& haze,
                double amount);

/// How many copies have been composed so far (a probe for tests of the cache).
int composed_count();
/// The bytes of copies kept past which the least recently used go: ten cards at
/// a phone's pixel ratio hold about 1.2 MB of them.
inline constexpr size_t HAZED_BYTES = size_t(8) << 20;
/// The bytes of copies kept now. Test probe.
size_t composed_bytes();
/// Forgets every copy.
void clear();

}  // namespace tarrowen::JobHaze
