#pragma once
// Pictures that page tests write to be looked at: one plain look into the
// build folder, or, with TARROWEN_SHOT_DIR set, every look a phone may show
// (widths 360 and 430, text scale 1.0 and 1.3, light and dark) into that folder.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <filesystem>

#include "core/eras.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::test {

struct Look {
  int width = 390;
  double scale = 1.0;
  bool dark = false;
  /// Where the picture named `stem` of this look goes ("<dir>/<stem>_360_13_dark.png").
  QString file;
};

/// Runs `shoot(look)` for each look with the first age's theme built for it,
/// then puts the plain light theme at text scale 1.0 back.
template <class F>
void for_each_look(const char* stem, F shoot) {
  const QByteArray env_dir = qgetenv("TARROWEN_SHOT_DIR");
  const bool all = !env_dir.isEmpty();
  const QString dir =
      all ? QString::fromLocal8Bit(env_dir)
          : QString::fromStdString(
                (std::filesystem::path(TARROWEN_BINARY_DIR) / "test_data" / "shots").string());
  QDir().mkpath(dir);
  const auto one = [&](int width, double scale, bool dark) {
    UiTheme::set_option(&DisplayOptions::text_scale, scale);
    UiTheme::install(UiTheme::build(dark ? Eras::ERAS[0].dark : Eras::ERAS[0].palette, scale));
    Look look{width, scale, dark, {}};
    look.file = all ? QStringLiteral("%1/%2_%3_%4_%5.png")
                          .arg(dir, QString::fromLatin1(stem))
                          .arg(width)
                          .arg(scale == 1.0 ? "10" : "13", dark ? "dark" : "light")
                    : QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(stem));
    shoot(look);
  };
  if (all) {
    for (const int width : {360, 430})
      for (const double scale : {1.0, 1.3})
        for (const bool dark : {false, true}) one(width, scale, dark);
  } else {
    one(390, 1.0, false);
  }
  UiTheme::set_option(&DisplayOptions::text_scale, 1.0);
  UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
}

}  // namespace tarrowen::test
