/*
 * Finds the asset directory and builds asset paths on it, as QString or as UTF-8 std::string.
 */
#include "platform/assets.hpp"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarrowen::Platform {

QString asset_dir() {
  // applicationDirPath() needs a live application object; before one exists, the fallback below is
  // used.
  if (QCoreApplication::instance()) {
    const QString beside = QCoreApplication::applicationDirPath() + "/assets";
    if (QFileInfo::exists(beside)) return beside;
  }
#ifdef TARROWEN_ASSET_DIR
  return QStringLiteral(TARROWEN_ASSET_DIR);
#else
  return QStringLiteral("assets");
#endif
}

QString asset_path(const QString& relative) { return asset_dir() + "/" + relative; }

std::string asset_path_utf8(const std::string& relative) {
  return asset_path(QString::fromStdString(relative)).toStdString();
}

}  // namespace tarrowen::Platform
