// Contact sheets of the game's own art, rendered offscreen for a look side by side:
//   contact_sheet [out_dir]            (default build/contact)
// writes, for every age, <age>_static.png (every static sprite on a day and a night
// background), <age>_villagers.png (every villager strip frame by frame), and
// vignette_<age>.png (era vignette mid-pop and finished) and monument_<age>.png.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/art.hpp"
#include "scenes/era_art.hpp"
#include "scenes/monument_preview.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/sprites/sprites.hpp"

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

// Every villager strip of an age, frame by frame: one row per figure and half of
// the poses, each strip scaled to the same frame height.
void villager_sheet(const AgeRow& age, const QString& out, double frame_h) {
  const std::string e(age.id);
  const std::vector<std::vector<std::string>> halves = {
      {"walk", "woodcutter", "miner", "fisher", "herbalist", "smith"},
      {"alchemist", "farmer", "cook", "fighter", "sleep"}};
  struct Row {
    std::string label;
    std::vector<std::string> keys;
  };
  std::vector<Row> rows;
  for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
    const std::string cls(Defs::CLASSES[c].id);
    const std::string other = Defs::CLASS_SEX[c] == "m" ? "f" : "m";
    for (const std::string& sex : {std::string(), other}) {
      for (const auto& half : halves) {
        Row r;
        r.label = cls + (sex.empty() ? "" : " " + sex);
        for (const auto& pose : half)
          r.keys.push_back("v_" + e + "_" + cls + (sex.empty() ? "" : "_" + sex) + "_" + pose);
        rows.push_back(r);
      }
    }
  }
  const double row_h = frame_h + 10;
  QImage img(3000, int(row_h * double(rows.size()) + 30), QImage::Format_ARGB32_Premultiplied);
  const QColor sky = pal(age.palette, "sky"), ground = pal(age.palette, "ground");
  img.fill(Art::mix(sky, Qt::white, 0.4));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  label(p, 10, 18, QString::fromUtf8(age.name.data(), int(age.name.size())) + " villagers", Qt::black);
  double y = 26;
  for (const auto& r : rows) {
    label(p, 6, y + row_h * 0.6, QString::fromStdString(r.label), Qt::black);
    double x = 90;
    for (const auto& k : r.keys) {
      const QImage s = Art::tex(k);
      const std::string pose = k.substr(k.rfind('_') + 1);
      const Rig::StripGeometry g = Rig::geometry(pose);
      if (s.isNull() || g.frames == 0) {
        label(p, x, y + 20, QString::fromStdString("missing " + k), Qt::red);
        x += 200;
        continue;
      }
      const double k_scale = frame_h / s.height();
      for (int f = 0; f < g.frames; ++f) {
        const QRectF src(f * g.stride, 0, g.frame_w, s.height());
        const QRectF dst(x, y, g.frame_w * k_scale, frame_h);
        p.fillRect(QRectF(dst.left(), dst.bottom() - 3, dst.width(), 3), ground);
        p.drawImage(dst, s, src);
        x += dst.width() + 1;
      }
      x += 12;
    }
    y += row_h;
  }
  p.end();
  img.save(out);
}

// A close look at a few figures: every frame of every pose at full size.
void closeup(const std::vector<std::string>& figures, const QString& out) {
  const std::vector<std::string> poses = {"walk",      "woodcutter", "miner", "fisher",  "herbalist", "smith",
                                          "alchemist", "farmer",     "cook",  "fighter", "sleep"};
  QImage img(2600, int(figures.size() * 230 * 2 + 20), QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EEF2F4"));
  QPainter p(&img);
  double y = 10;
  for (const auto& fig : figures) {
    double x = 10, row_h = 0;
    for (const auto& pose : poses) {
      const QImage s = Art::tex("v_" + fig + "_" + pose);
      const Rig::StripGeometry g = Rig::geometry(pose);
      if (s.isNull()) continue;
      const int shown = pose == "walk" ? 2 : (pose == "sleep" ? 1 : 2);
      for (int f = 0; f < shown; ++f) {
        const int frame = pose == "walk" ? f * 2 : (f == 0 ? 0 : Rig::impact(pose));
        if (x + g.frame_w > img.width()) {
          x = 10;
          y += row_h + 6;
          row_h = 0;
        }
        p.fillRect(QRectF(x, y, g.frame_w, s.height()), QColor("#DDE6EA"));
        p.drawImage(QPointF(x, y), s, QRectF(frame * g.stride, 0, g.frame_w, s.height()));
        p.setPen(Qt::red);
        p.drawEllipse(QPointF(x + g.foot_x, y + g.foot_y), 2, 2);
        x += g.frame_w + 6;
        row_h = std::max(row_h, double(s.height()));
      }
    }
    y += row_h + 14;
  }
  p.end();
  img.save(out);
}

// The era vignette mid-pop and finished, and the monument preview faded and standing,
// drawn at a device pixel ratio of 2 as a phone shows them.
void small_scenes(const AgeRow& age, const QString& dir) {
  const std::string e(age.id);
  const double dpr = 2;
  QImage v(int(2 * 340 * dpr), int(210 * dpr), QImage::Format_ARGB32_Premultiplied);
  v.fill(pal(age.palette, "bg"));
  QPainter p(&v);
  p.scale(dpr, dpr);
  for (int i = 0; i < 2; ++i) {
    p.save();
    p.translate(10 + 340 * i, 10);
    EraArt::paint_scene(p, QSizeF(320, 190), e, i == 0 ? 0.95 : 5.5, false, QColor());
    p.restore();
  }
  p.end();
  v.save(dir + "/vignette_" + QString::fromStdString(e) + ".png");
  QImage m(int(2 * 320 * dpr), int(104 * dpr), QImage::Format_ARGB32_Premultiplied);
  m.fill(pal(age.palette, "bg"));
  QPainter q(&m);
  q.scale(dpr, dpr);
  for (int i = 0; i < 2; ++i) {
    q.save();
    q.translate(10 + 320 * i, 10);
    MonumentPreview::paint_scene(q, QSizeF(300, 84), e, i == 1);
    q.restore();
  }
  q.end();
  m.save(dir + "/monument_" + QString::fromStdString(e) + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? argv[1] : "build/contact";
  QDir().mkpath(dir);
  static const Palette* live = &Eras::ERAS[0].palette;
  Art::set_live_palette([](std::string_view key) -> QColor {
    const std::string_view v = live->get(key);
    return v.empty() ? QColor() : Art::hex(v);
  });
  if (argc > 2 && std::string(argv[2]) == "--time") {  // drawing times, uncached
    for (const auto& age : Eras::ERAS) {
      QElapsedTimer t;
      t.start();
      for (const auto& b : Defs::BUILDINGS) Sprites::building(Eras::index_of(age.id), b.id);
      for (int i : {1, 2})
        Sprites::house(Eras::index_of(age.id), i), Sprites::decor(Eras::index_of(age.id), i);
      Sprites::shrine(Eras::index_of(age.id));
      Sprites::tree(Eras::index_of(age.id));
      const double statics = t.nsecsElapsed() / 1e6;
      double strip = 1e9;  // the best of a few runs: the machine may be busy
      for (int rep = 0; rep < 3; ++rep)
        for (const auto& j : Defs::JOBS) {
          t.restart();
          Rig::render(Eras::index_of(age.id), "knight", false, j.id);
          strip = std::min(strip, t.nsecsElapsed() / 1e6);
        }
      std::printf("%-12s static sprites %.1f ms, fastest job strip %.2f ms\n", age.id.data(), statics, strip);
    }
    return 0;
  }
  if (argc > 2) {  // a close look at one age's figures only
    const std::string e = argv[2];
    closeup({e + "_knight", e + "_ranger_m", e + "_mage", e + "_artisan_f", e + "_bard"},
            dir + "/closeup.png");
    return 0;
  }
  for (const auto& age : Eras::ERAS) {
    const QString e = QString::fromUtf8(age.id.data(), int(age.id.size()));
    live = &age.palette;
    small_scenes(age, dir);
    static_sheet(age, dir + "/" + e + "_static.png");
    villager_sheet(age, dir + "/" + e + "_villagers.png", 60);
    std::printf("%s\n", age.id.data());
  }
  return 0;
}
