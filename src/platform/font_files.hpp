#pragma once
// The game's font files: finds assets/fonts/<file>-<Weight>.ttf, registers it
// with the application once and tells its family name. A missing file is not
// an error; the caller falls back to the toolkit's font.

#include <QString>

namespace tarrowen::FontFiles {

/// The folder the fonts are read from: <asset dir>/fonts.
QString font_dir();
/// Registers the file of `file` (e.g. "Nunito") at `weight` (600, 800...) on
/// first use and returns its family; "" when no such file loads. A weight
/// without a file of its own takes the nearest weight that has one.
QString family(const QString& file, int weight);

}  // namespace tarrowen::FontFiles
