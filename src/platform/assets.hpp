#pragma once
// Where the game's shipped files (fonts, optional art, sound and music) live.

#include <QString>
#include <string>

namespace tarrowen::Platform {

/// The assets folder: "assets" beside the program when an installed game
/// carries one, else the source tree's folder of a developer build.
QString asset_dir();
/// A path inside the assets folder ("fonts", "audio/sfx", ...).
QString asset_path(const QString& relative);
/// The same as a UTF-8 text, for code outside Qt.
std::string asset_path_utf8(const std::string& relative);

}  // namespace tarrowen::Platform
