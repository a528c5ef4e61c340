// Contact sheets of the game's own art, rendered offscreen for a look side by side:
//   contact_sheet [out_dir]            (default build/contact)
//   contact_sheet out_dir --sexes      (the class and sexes sheets only)
//   contact_sheet out_dir --buildings  (the two building sheets only)
// writes, for every age, <age>_static.png (every static sprite on a day and a night
// background), <age>_villagers.png (every villager strip frame by frame), jobs_<age>.png
// (every job's loop frame by frame), village_<age>.png, vignette_<age>.png (era
// vignette mid-pop and finished) and monument_<age>.png; and classes.png (the five
// classes of every age at card size, day and night; classes_zoom.png larger), sexes.png
// (man beside woman at card size; sexes_x3.png, sexes_x3_night.png at a phone's density),
// sleep.png (every sleeper in its frame), buildings_by_age.png and buildings_lit.png
// (the buildings and houses by night, their windows lit). Villager strips are
// drawn afresh for the sheets and let go, so memory stays bounded.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/art.hpp"
#include "scenes/era_art.hpp"
#include "scenes/layout.hpp"
#include "scenes/monument_preview.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/sprites/sprites.hpp"
#include "scenes/vmeta.hpp"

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

// The strip key stems of an age's ten figures: each class in its own sex, then the other.
std::vector<std::string> figures(std::string_view era) {
  std::vector<std::string> out;
  for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
    const std::string stem = "v_" + std::string(era) + "_" + std::string(Defs::CLASSES[c].id);
    out.push_back(stem);
    out.push_back(stem + (Defs::CLASS_SEX[c] == "m" ? "_f" : "_m"));
  }
  return out;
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
      // Drawn afresh rather than through the sprite cache, and let go once copied in.
      const QImage s = Rig::strip_image(k);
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
      const QImage s = Rig::strip_image("v_" + fig + "_" + pose);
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
  // The fighter's opponent, every frame, beside it.
  const QImage orc = Art::tex("v_orc");
  const StripMeta row = VMeta::row("v_orc");
  QImage o(orc.width() + 20, orc.height() + 20, QImage::Format_ARGB32_Premultiplied);
  o.fill(QColor("#EEF2F4"));
  QPainter q(&o);
  q.drawImage(QPointF(10, 10), orc);
  q.setPen(Qt::red);
  for (int f = 0; f < row.frames; ++f)
    q.drawEllipse(QPointF(10 + f * row.stride + row.foot_x, 10 + row.foot_y), 2, 2);
  q.end();
  o.save(QFileInfo(out).dir().filePath("orc.png"));
}

// The five classes of every age side by side at card size, `fig_h` pixels for a
// standing figure, in both sexes, by day and by night: one row per age.
void class_sheet(const QString& out, double fig_h) {
  const double px_walk = Rig::WALK_PX, k = fig_h / (80 * px_walk);
  const Rig::StripGeometry g = Rig::geometry("walk");
  const double cell_w = g.frame_w * k + 4, cell_h = g.height * k + 8;
  const double half_w = 60 + cell_w * 10 + 10;
  QImage img(int(2 * half_w), int(cell_h * double(Eras::ERAS.size()) + 24),
             QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EAE6E0"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  label(p, 6, 14, "classes at card size: knight, ranger, mage, artisan, bard (own sex, then the other)",
        Qt::black);
  double y = 20;
  for (const auto& age : Eras::ERAS) {
    for (int half = 0; half < 2; ++half) {
      const Palette& pl = half == 0 ? age.palette : age.dark;
      const QColor sky = pal(pl, "sky"), ground = pal(pl, "ground");
      const double x0 = half * half_w;
      p.save();
      p.translate(x0, y);
      Art::sky(p, QSizeF(half_w - 4, cell_h - 2), sky);
      p.fillRect(QRectF(0, cell_h * 0.72, half_w - 4, cell_h * 0.28 - 2), ground);
      label(p, 4, cell_h * 0.5, QString::fromUtf8(age.id.data(), int(age.id.size())), Art::ink(sky));
      const QColor t = Art::tint(sky, ground);
      double x = 60;
      for (const std::string& fig : figures(age.id)) {
        const QImage s = Rig::strip_image(fig + "_walk");
        const QPointF foot(x + g.foot_x * k, cell_h * 0.86);
        Art::ground_shadow(p, foot, fig_h * 0.2);
        Art::draw_tinted(p, QRectF(x, foot.y() - g.foot_y * k, g.frame_w * k, g.height * k), s, t,
                         QRectF(0, 0, g.frame_w, g.height));
        x += cell_w;
      }
      p.restore();
    }
    y += cell_h;
  }
  p.end();
  img.save(out);
}

// Every class of every age, the man beside the woman, standing at a job strip's first
// cook frame, `fig_h` pixels for a standing figure (54 is a Work card at ratio 1),
// by day, by night or both (`when` 0, 1, 2): one row per age.
void sexes_sheet(const QString& out, double fig_h, int when) {
  const Rig::StripGeometry g = Rig::geometry("cook");
  const double k = fig_h / (80 * g.px);
  const double cell_w = g.frame_w * k * 0.8, cell_h = g.height * k + 8, gap = fig_h * 0.25;
  const double half_w = 70 + (cell_w * 2 + gap) * double(Defs::CLASSES.size());
  const int halves = when == 2 ? 2 : 1;
  QImage img(int(halves * half_w), int(cell_h * double(Eras::ERAS.size()) + 24),
             QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EAE6E0"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  label(p, 6, 14, "knight, ranger, mage, artisan, bard: man, then woman", Qt::black);
  double y = 20;
  for (const auto& age : Eras::ERAS) {
    for (int half = 0; half < halves; ++half) {
      const Palette& pl = half == 0 && when != 1 ? age.palette : age.dark;
      const QColor sky = pal(pl, "sky"), ground = pal(pl, "ground");
      p.save();
      p.translate(half * half_w, y);
      Art::sky(p, QSizeF(half_w - 4, cell_h - 2), sky);
      p.fillRect(QRectF(0, cell_h * 0.8, half_w - 4, cell_h * 0.2 - 2), ground);
      label(p, 4, cell_h * 0.5, QString::fromUtf8(age.id.data(), int(age.id.size())), Art::ink(sky));
      const QColor t = Art::tint(sky, ground);
      double x = 70;
      for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
        for (const char* sex : {"m", "f"}) {
          const std::string key = "v_" + std::string(age.id) + "_" + std::string(Defs::CLASSES[c].id) +
                                  (Defs::CLASS_SEX[c] == sex ? "" : std::string("_") + sex) + "_cook";
          const QImage s = Rig::strip_image(key);
          const QPointF foot(x + cell_w * 0.3, cell_h * 0.9);
          Art::ground_shadow(p, foot, fig_h * 0.2);
          Art::draw_tinted(
              p, QRectF(foot.x() - g.foot_x * k, foot.y() - g.foot_y * k, g.frame_w * k, g.height * k), s, t,
              QRectF(0, 0, g.frame_w, g.height));
          x += cell_w;
        }
        x += gap;
      }
      p.restore();
    }
    y += cell_h;
  }
  p.end();
  img.save(out);
}

// The sexes at card size by day and night, and at a phone's density by day and by night.
void sexes_sheets(const QString& dir) {
  sexes_sheet(dir + "/sexes.png", 54, 2);
  sexes_sheet(dir + "/sexes_x3.png", 162, 0);
  sexes_sheet(dir + "/sexes_x3_night.png", 162, 1);
}

// Every job's loop frame by frame at strip size for one figure, the contact point
// marked on the impact frame, and the first frame again at the end to judge the loop.
void job_sheet(int era, const std::string& cls, const QString& out) {
  const std::string e(Eras::ERAS[size_t(era)].id);
  const double z = 0.7;
  double w = 0, h = 30;
  for (const auto& j : Defs::JOBS) {
    const Rig::StripGeometry g = Rig::geometry(j.id);
    w = std::max(w, 84 + (g.frames + 1) * (g.frame_w * z + 4));
    h += g.height * z + 6;
  }
  QImage img(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EEF2F4"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  label(p, 6, 14,
        QString::fromStdString(e + " " + cls + ": every job's loop, frame by frame, then frame 0 again"),
        Qt::black);
  double y = 22;
  for (const auto& j : Defs::JOBS) {
    const std::string job(j.id);
    const QImage s = Rig::strip_image("v_" + e + "_" + cls + "_" + job);
    const Rig::StripGeometry g = Rig::geometry(job);
    const auto contact = Rig::contact(job);
    double x = 80;
    label(p, 4, y + 40, QString::fromStdString(job), Qt::black);
    for (int f = 0; f <= g.frames; ++f) {
      const int fr = f % g.frames;
      const QRectF dst(x, y, g.frame_w * z, g.height * z);
      p.fillRect(dst, f == g.frames ? QColor("#E2E2D6") : QColor("#DDE6EA"));
      p.fillRect(QRectF(dst.left(), y + g.foot_y * z - 1, dst.width(), 2), QColor("#B8A890"));
      p.drawImage(dst, s, QRectF(fr * g.stride, 0, g.frame_w, g.height));
      // Swings meet the work on their impact frame, the other loops on their first.
      const int meets = Rig::arc(job).empty() ? 0 : Rig::impact(job);
      if (contact && fr == meets && f < g.frames) {
        p.setPen(QPen(Qt::red, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(x + (g.foot_x + contact->x()) * z, y + (g.foot_y - contact->y()) * z), 4, 4);
      }
      x += dst.width() + 4;
    }
    y += g.height * z + 6;
  }
  p.end();
  img.save(out);
}

// Each building through the ten ages, one row per building, on the age's day ground:
// to see that each keeps its sign but is built from its own age.
// The panes of a lit sprite in one colour, for a night look at them.
QImage coloured(const QImage& mask, const QColor& col) {
  QImage out = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(out.rect(), col);
  return out;
}

// Every building of every age by day, or by night with its windows lit in the age's
// light (the same colours as the village's lamps).
void ages_sheet(const QString& out, bool night = false) {
  static const char* LIGHT[10] = {"#FFA24A", "#FFB55A", "#FFB55A", "#FFBE62", "#FFC968",
                                  "#F2E7A0", "#FFE2A8", "#DDEEFF", "#FF5FD2", "#9FE6FF"};
  std::vector<std::string> rows;
  for (const auto& b : Defs::BUILDINGS) rows.emplace_back(b.id);
  if (night) rows.insert(rows.end(), {"house1", "house2"});
  const double cw = 120, ch = 110;
  QImage img(int(90 + cw * double(Eras::ERAS.size())), int(ch * double(rows.size()) + 10),
             QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EAE6E0"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  double y = 5;
  for (const auto& id : rows) {
    label(p, 4, y + ch / 2, QString::fromStdString(id), Qt::black);
    double x = 90;
    for (const auto& age : Eras::ERAS) {
      const Palette& look = night ? age.dark : age.palette;
      const QColor sky = pal(look, "sky"), ground = pal(look, "ground");
      p.fillRect(QRectF(x, y, cw - 4, ch * 0.7), sky);
      p.fillRect(QRectF(x, y + ch * 0.7, cw - 4, ch * 0.3 - 4), ground);
      const std::string key = std::string(age.id) + "_" + id;
      const QImage im = Art::tex(key);
      if (!im.isNull()) {
        const double k = std::min((cw - 16) / im.width(), (ch - 16) / im.height());
        const QRectF r(x + (cw - 4 - im.width() * k) / 2, y + ch * 0.86 - im.height() * k, im.width() * k,
                       im.height() * k);
        Art::footprint(p, r, ground);
        Art::draw_tinted(p, r, im, Art::tint(sky, ground));
        if (const QImage lit = Art::tex(key + "_lit"); night && !lit.isNull())
          p.drawImage(r, coloured(lit, QColor(LIGHT[Eras::index_of(age.id)])));
        Art::skirt(p, r, Art::darken(ground, 0.06));
      }
      x += cw;
    }
    y += ch;
  }
  p.end();
  img.save(out);
}

// Every sleeping figure in its frame (outlined), to see that none is cut by its edges.
void sleep_sheet(const QString& out) {
  const Rig::StripGeometry g = Rig::geometry("sleep");
  const double z = 0.6, cw = g.frame_w * z + 8, ch = g.height * z + 8;
  QImage img(int(cw * 10 + 80), int(ch * double(Eras::ERAS.size()) + 10),
             QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor("#EEF2F4"));
  QPainter p(&img);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  double y = 6;
  for (const auto& age : Eras::ERAS) {
    label(p, 4, y + ch / 2, QString::fromUtf8(age.id.data(), int(age.id.size())), Qt::black);
    double x = 76;
    for (const std::string& fig : figures(age.id)) {
      const QImage s = Rig::strip_image(fig + "_sleep");
      const QRectF dst(x, y, g.frame_w * z, g.height * z);
      p.fillRect(dst, QColor("#DDE6EA"));
      p.drawImage(dst, s);
      p.setPen(QPen(QColor("#E05050"), 1));
      p.drawRect(dst);
      x += cw;
    }
    y += ch;
  }
  p.end();
  img.save(out);
}

// The era vignette mid-pop and finished, and the monument preview faded and standing,
// drawn at a device pixel ratio of 2 as a phone shows them.
void small_scenes(const AgeRow& age, const QString& dir) {
  const std::string e(age.id);
  // The age's own colours, as the theme would hand them over.
  const auto colour = [&](std::string_view key) {
    const std::string_view v = age.palette.get(key);
    return v.empty() ? QColor() : Art::hex(v);
  };
  const Art::ScenePalette colours{colour("sky"),  colour("ground"), colour("panel"), colour("panel_light"),
                                  colour("text"), colour("accent"), colour("bg")};
  const double dpr = 2;
  QImage v(int(2 * 340 * dpr), int(210 * dpr), QImage::Format_ARGB32_Premultiplied);
  v.fill(pal(age.palette, "bg"));
  QPainter p(&v);
  p.scale(dpr, dpr);
  for (int i = 0; i < 2; ++i) {
    p.save();
    p.translate(10 + 340 * i, 10);
    EraArt::paint_scene(p, QSizeF(320, 190), e, i == 0 ? 0.95 : 5.5, false, pal(age.palette, "bg"), colours);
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
    MonumentPreview::paint_scene(q, QSizeF(300, 84), e, i == 1, colours);
    q.restore();
  }
  q.end();
  m.save(dir + "/monument_" + QString::fromStdString(e) + ".png");
}

// A rough village of the age from the layout (roads, pond, every building), to see
// the sprites together as the village view will place them; not the view itself.
void village(const AgeRow& age, const QString& out) {
  const std::string e(age.id);
  const double W = 390, H = 220, dpr = 2;
  QImage img(int(W * 2 * dpr + 20 * dpr), int(H * dpr), QImage::Format_ARGB32_Premultiplied);
  img.fill(pal(age.palette, "bg"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(dpr, dpr);
  Art::Levels all{};
  all.fill(8);
  for (int half = 0; half < 2; ++half) {
    const Palette& pl = half == 0 ? age.palette : age.dark;
    const QColor sky = pal(pl, "sky"), ground = pal(pl, "ground"), tint = Art::tint(sky, ground);
    p.save();
    p.translate(half * (W + 20), 0);
    p.setClipRect(QRectF(0, 0, W, H));
    Art::sky(p, QSizeF(W, H), sky);
    p.fillRect(QRectF(0, Layout::horizon(H), W, H), ground);
    const LayoutPlan plan = Layout::plan(e, all, 8, true, QSizeF(W, H));
    const QColor road = Art::mix(ground, QColor("#D9C49B"), 0.5);
    for (int r = 0; r < 2; ++r) {
      const auto [x0, x1] = plan.roads[size_t(r)];
      for (double x = x0; x < x1; x += 1)
        p.fillRect(
            QRectF(x, Layout::road_y(r, x, W, H) - Layout::road_half(r), 1.2, 2 * Layout::road_half(r)),
            road);
    }
    if (!plan.pond.isEmpty())
      Art::ellipse(p, plan.pond.center(), plan.pond.width() / 2, plan.pond.height() / plan.pond.width(),
                   e == "stellar" ? QColor("#8E6BE0") : Art::mix(QColor("#5E9EC4"), sky, 0.2));
    if (plan.wall) p.fillRect(QRectF(14, Layout::horizon(H) - 9, W - 28, 9), Art::darken(ground, 0.3));
    for (const auto& [k, r] : plan.props) Art::draw_tinted(p, r, Art::tex(k), tint);
    for (const auto& [kind, r] : plan.cozy) {
      const std::string k = kind == "garden"    ? "cozy_garden"
                            : kind == "flowers" ? "cozy_flowers"
                                                : e + "_tree";
      const QImage im = Art::tex(k);
      const double sc = std::min(r.width() / im.width(), r.height() / im.height());
      Art::draw_tinted(p,
                       QRectF(r.center().x() - im.width() * sc / 2, r.bottom() - im.height() * sc,
                              im.width() * sc, im.height() * sc),
                       im, tint);
    }
    for (size_t i = 0; i < plan.names.size(); ++i) {
      Art::footprint(p, plan.rects[i], ground);
      Art::draw_tinted(p, plan.rects[i], Art::tex(plan.names[i]), tint);
      Art::skirt(p, plan.rects[i], Art::darken(ground, 0.06));
    }
    Art::round_corners(p, QSizeF(W, H), pal(age.palette, "bg"));
    p.restore();
  }
  p.end();
  img.save(out);
}

// Processor time of the whole process in ms: a fair measure on a busy machine.
double cpu_ms(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? argv[1] : "build/contact";
  QDir().mkpath(dir);
  if (argc > 2 && std::string(argv[2]) == "--time") {  // drawing times, uncached
    for (const auto& age : Eras::ERAS) {
      const int e = Eras::index_of(age.id);
      double t0 = cpu_ms();
      for (const auto& b : Defs::BUILDINGS) Sprites::building(e, b.id);
      for (int i : {1, 2}) Sprites::house(e, i), Sprites::decor(e, i);
      Sprites::shrine(e);
      Sprites::tree(e);
      const double statics = cpu_ms() - t0;
      t0 = cpu_ms();
      const double own0 = cpu_ms(CLOCK_THREAD_CPUTIME_ID);
      int n = 0;
      double best = 1e9;  // the quickest single strip, on the drawing thread
      for (const auto& c : Defs::CLASSES)
        for (const auto& j : Defs::JOBS) {
          const double b0 = cpu_ms(CLOCK_THREAD_CPUTIME_ID);
          Rig::render(e, c.id, false, j.id), ++n;
          best = std::min(best, cpu_ms(CLOCK_THREAD_CPUTIME_ID) - b0);
        }
      const double strip = (cpu_ms() - t0) / n, own = (cpu_ms(CLOCK_THREAD_CPUTIME_ID) - own0) / n;
      std::printf(
          "%-12s static sprites %.1f ms, job strip %.2f ms (processor time, %.2f ms of it drawing, "
          "quickest %.2f ms)\n",
          age.id.data(), statics, strip, own, best);
    }
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "--sexes") {
    sexes_sheets(dir);
    class_sheet(dir + "/classes.png", 48);
    class_sheet(dir + "/classes_zoom.png", 110);
    return 0;
  }
  if (argc > 2 && std::string(argv[2]) == "--buildings") {  // the building sheets only
    ages_sheet(dir + "/buildings_by_age.png");
    ages_sheet(dir + "/buildings_lit.png", true);
    return 0;
  }
  if (argc > 2) {  // a close look at one age's figures only
    const std::string e = argv[2];
    closeup({e + "_knight", e + "_ranger_m", e + "_mage", e + "_artisan_f", e + "_bard"},
            dir + "/closeup.png");
    return 0;
  }
  sleep_sheet(dir + "/sleep.png");
  ages_sheet(dir + "/buildings_by_age.png");
  ages_sheet(dir + "/buildings_lit.png", true);
  class_sheet(dir + "/classes.png", 48);
  class_sheet(dir + "/classes_zoom.png", 110);
  sexes_sheets(dir);
  for (const auto& age : Eras::ERAS) {
    const QString e = QString::fromUtf8(age.id.data(), int(age.id.size()));
    const int ei = Eras::index_of(age.id);
    job_sheet(ei, std::string(Defs::CLASSES[size_t(ei) % Defs::CLASSES.size()].id),
              dir + "/jobs_" + e + ".png");
    small_scenes(age, dir);
    village(age, dir + "/village_" + e + ".png");
    static_sheet(age, dir + "/" + e + "_static.png");
    villager_sheet(age, dir + "/" + e + "_villagers.png", 60);
    std::printf("%s\n", age.id.data());
  }
  return 0;
}
