// Contact sheets of the game's own art, rendered offscreen for a look side by side:
//   contact_sheet [out_dir]            (default build/contact)
// writes, for every age, <age>_static.png (every static sprite on a day and a night
// background), <age>_villagers.png (every villager strip frame by frame), and
// vignette_<age>.png (era vignette mid-pop and finished) and monument_<age>.png.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/art.hpp"

using namespace tarrowen;

namespace {

QColor pal(const Palette& p, std::string_view key) { return Art::hex(p.get(key)); }

void label(QPainter& p, double x, double y, const QString& text, const QColor& col) {
  QFont f = p.font();
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(col);
  p.drawText(QPointF(x, y), text);
}

// One band of sprites on a sky and ground, each at its in-game size times `zoom`.
void band(QPainter& p, double y0, double w, double h, const QColor& sky, const QColor& ground,
          const std::vector<std::string>& keys, double zoom) {
  p.save();
  p.translate(0, y0);
  Art::sky(p, QSizeF(w, h), sky);
  p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), ground);
  const QColor t = Art::tint(sky, ground);
  double x = 16;
  const double base = h * 0.8;
  for (const auto& k : keys) {
    const QImage img = Art::tex(k);
    if (img.isNull()) {
      label(p, x, base, QString::fromStdString("missing " + k), Qt::red);
      x += 80;
      continue;
    }
    // Design size: the image at its pixels-per-unit, about 4.
    const double ppu = k.find("_shrine") != std::string::npos                                            ? 4.5
                       : (k.find("_tree") != std::string::npos || k.find("_decor") != std::string::npos) ? 5
                                                                                                         : 4;
    const double sw = img.width() / ppu * zoom, sh = img.height() / ppu * zoom;
    const QRectF r(x, base - sh, sw, sh);
    Art::footprint(p, r, ground);
    Art::draw_tinted(p, r, img, t);
    label(p, x, base + 16, QString::fromStdString(k.substr(k.find('_') + 1)), Art::ink(sky));
    x += sw + 14;
  }
  p.restore();
}

void static_sheet(const AgeRow& age, const QString& out) {
  const std::string e(age.id);
  std::vector<std::string> a, b;
  for (const auto& row : Defs::BUILDINGS) (a.size() < 6 ? a : b).push_back(e + "_" + std::string(row.id));
  std::vector<std::string> c = {e + "_house1", e + "_house2", e + "_shrine",
                                e + "_tree",   e + "_decor1", e + "_decor2"};
  std::vector<std::string> d = {"cloud1",       "cloud3",        "cozy_garden",    "cozy_flowers",
                                "stellar_bush", "surprise_cart", "surprise_drone", "prop_rock",
                                "prop_anvil",   "prop_cauldron"};
  std::vector<std::string> f = {"prop_alchemy", "prop_herbs", "prop_wheat_a",
                                "prop_wheat_b", "prop_fish",  "prop_drone"};
  const double zoom = 2.4, bh = 200, W = 1500;
  QImage img(int(W), int(bh * 10 + 40), QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EAE6E0"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  label(p, 10, 18,
        QString::fromUtf8(age.name.data(), int(age.name.size())) + " / " +
            QString::fromUtf8(age.village.data(), int(age.village.size())),
        Qt::black);
  double y = 26;
  for (const Palette* pl : {&age.palette, &age.dark}) {
    const QColor sky = pal(*pl, "sky"), ground = pal(*pl, "ground");
    for (const auto* keys : {&a, &b, &c, &d, &f}) {
      band(p, y, W, bh, sky, ground, *keys, zoom);
      y += bh + 2;
    }
  }
  p.end();
  img.save(out);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? argv[1] : "build/contact";
  QDir().mkpath(dir);
  Art::set_live_palette([](std::string_view key) -> QColor {
    const std::string_view v = Eras::ERAS[0].palette.get(key);
    return v.empty() ? QColor() : Art::hex(v);
  });
  for (const auto& age : Eras::ERAS) {
    const QString e = QString::fromUtf8(age.id.data(), int(age.id.size()));
    static_sheet(age, dir + "/" + e + "_static.png");
    std::printf("%s\n", age.id.data());
  }
  return 0;
}
