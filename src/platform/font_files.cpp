#include "platform/font_files.hpp"
#include "platform/assets.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace tarrowen::FontFiles {
namespace {

const std::pair<int, const char*> WEIGHT_NAMES[] = {{100, "Thin"},    {200, "ExtraLight"}, {300, "Light"},
                                                    {400, "Regular"}, {500, "Medium"},     {600, "SemiBold"},
                                                    {700, "Bold"},    {800, "ExtraBold"},  {900, "Black"}};

// Loads one file once; the answer (family or "") is kept for the process.
QString load(const QString& path) {
  // A cache of what the font database already holds for the process; the boot worker asks too, hence the
  // lock.
  static std::mutex guard;
  static std::map<QString, QString> loaded;
  const std::lock_guard<std::mutex> lock(guard);
  auto it = loaded.find(path);
  if (it != loaded.end()) return it->second;
  QString fam;
  if (QFileInfo::exists(path)) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id >= 0) {
      const QStringList fams = QFontDatabase::applicationFontFamilies(id);
      if (!fams.isEmpty()) fam = fams.first();
    }
  }
  loaded.emplace(path, fam);
  return fam;
}

}  // namespace

QString font_dir() { return Platform::asset_path(QStringLiteral("fonts")); }

QString family(const QString& file, int weight) {
  // Nearest weight first, the lighter one winning a tie.
  std::multimap<int, int> by_distance;
  for (const auto& [w, name] : WEIGHT_NAMES) by_distance.emplace(std::abs(w - weight) * 2 + (w > weight), w);
  for (const auto& [dist, w] : by_distance) {
    (void)dist;
    for (const auto& [ww, name] : WEIGHT_NAMES) {
      if (ww != w) continue;
      const QString fam = load(QDir(font_dir()).filePath(file + "-" + name + ".ttf"));
      if (!fam.isEmpty()) return fam;
    }
  }
  return {};
}

}  // namespace tarrowen::FontFiles
