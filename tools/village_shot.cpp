// Still pictures of the drawn village, rendered offscreen:
//   village_shot [options] out.png
//     --era=<id|index>      age (default stone)
//     --levels=<n|id=n,...> every building at n, or the listed ones (default 1)
//     --villagers=<n>       villagers (default 3)
//     --dark                the age's dark palette (night)
//     --scenery=none|winter|christmas
//     --trophies            banner, builder's flag and star lanterns earned
//     --visitor=none|bard|animal|cart|drone
//     --celebrate=<id>      that building's level just rose (0.4 s into the celebration)
//     --t=<seconds>         the animation clock (default 12)
//     --width=<px> --dpr=<ratio>   (default 412 and 2)
//   village_shot --all [out_dir]   one sheet per age, by day over by night, with
//                                  everything on (default village_shots)

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "core/traits.hpp"
#include "scenes/art.hpp"
#include "scenes/village_view.hpp"
#include "ui/ui_theme.hpp"

using namespace tarrowen;

namespace {

// The whole description of one picture. main fills it from the options and sheets from fixed
// choices; render then hands it to game_for for the game state and reads the remaining fields
// itself. The values here stand for whatever the caller leaves unset.
struct Shot {
  int age = 0;
  std::string levels = "1";
  int villagers = 3;
  bool dark = false;
  std::string scenery = "none";
  bool trophies = false;
  std::string visitor = "none";
  std::string celebrate;
  double t = 12;
  int width = 412;
  double dpr = 2;
};

// Builds the game behind a picture from a fresh GameState, with no saved game involved, so the
// same Shot gives the same levels, villagers and scenery. The tier and sex patterns depend on the
// villager's index alone.
GameState game_for(const Shot& s) {
  GameState g;
  g.age = s.age;
  const std::string& lv = s.levels;
  if (lv.find('=') == std::string::npos) {
    const int64_t n = std::atoll(lv.c_str());
    for (auto& b : g.buildings) b = n;
  } else {
    // For "a=3,b=12" the first pass cuts "a=3" and moves to index 4. The second finds no further
    // comma, so min turns npos into the length 8, and the next start, 9, ends the loop. A part
    // without "=" or with an id that level_ptr doesn't know is passed over, and buildings not
    // listed keep their starting level.
    size_t at = 0;
    while (at < lv.size()) {
      const size_t end = std::min(lv.find(',', at), lv.size());
      const std::string part = lv.substr(at, end - at);
      const size_t eq = part.find('=');
      if (eq != std::string::npos)
        if (int64_t* l = g.level_ptr(part.substr(0, eq))) *l = std::atoll(part.c_str() + eq + 1);
      at = end + 1;
    }
  }
  const char* names[] = {"Aldric", "Brina", "Corin", "Dela", "Edda", "Finn", "Gwen", "Hale", "Ivo"};
  g.villagers.clear();
  for (int i = 0; i < s.villagers; ++i) {
    VillagerRecord v = new_villager(names[i % 9], Defs::CLASSES[size_t(i) % Defs::CLASSES.size()].id);
    // Tiers run 1, 0, 3, 2 and repeat, so four villagers are enough to show every tier.
    v.tier = (i * 3 + 1) % 4;
    // Every fourth villager gets the sex opposite to the one listed for the class, so the drawing
    // of both can be seen.
    if (i % 4 == 3) v.sex = std::string(Defs::CLASS_SEX[size_t(i) % Defs::CLASSES.size()] == "m" ? "f" : "m");
    g.villagers.push_back(v);
  }
  g.max_villagers = s.villagers;
  if (s.scenery != "none") {
    // Both sceneries are entitled whichever is asked for; the setting below is what picks one.
    g.entitlements[std::string(Products::WINTER)] = "gems";
    g.entitlements[std::string(Products::XMAS)] = "gems";
    g.settings["scenery"] = s.scenery;
  }
  if (s.trophies)
    for (const char* a : {"full_house", "architect", "age_9"}) g.achievements[a] = 1;
  return g;
}

// Draws one Shot into an image of its own. The theme is built anew on every call, before the view
// is made, because sheets switches between the light and dark palettes from one picture to the
// next.
QImage render(const Shot& s) {
  const AgeRow& row = Eras::ERAS[size_t(std::clamp(s.age, 0, 9))];
  UiTheme::build(s.dark ? row.dark : row.palette);
  GameState g = game_for(s);
  VillageView view;
  const Art::SceneInputs in = Art::scene_inputs(g);
  view.set_state(g, in);
  view.resize(s.width, VillageView::HEIGHT);
  if (!s.celebrate.empty()) {
    // The view is first given the chosen building one level lower, then the real state, so that it
    // sees a rise: level 7 is shown as 6 and then as 7. A building at 0 stays at 0 through the
    // max, and an unknown id changes nothing, so neither makes a difference in levels.
    Art::Levels before = g.buildings;
    if (int i = Defs::building_index(s.celebrate); i >= 0)
      before[size_t(i)] = std::max<int64_t>(0, before[size_t(i)] - 1);
    view.set_village(before, int(g.villagers.size()));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    view.set_state(g, in);
    view.advance(0.4);
  }
  // The ghosts of what can be built now, as the page shows them.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  view.advance(0);
  // Set after the advances, so the picture is taken at the requested time and not at one moved on
  // by the celebration step.
  view.set_time(s.t);
  if (s.visitor != "none") {
    SurpriseVisit v;
    v.kind = s.visitor;
    // The visit is placed at its midpoint, 15 left of 30.
    v.life = 30;
    v.left = 15;
    v.side = 1;
    view.surprise() = v;
  }
  // The pixel size is the logical size times dpr, so 412 at 2 gives 824 pixels across. Setting the
  // ratio on the image before the painter opens lets paint_frame work in logical units.
  QImage img(int(s.width * s.dpr), int(VillageView::HEIGHT * s.dpr), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(s.dpr);
  img.fill(Qt::white);
  QPainter p(&img);
  view.paint_frame(p);
  return img;
}

// Matches "--key=" at the very start and puts the rest in value, which is left alone when there is
// no match. The "=" is part of the match, so key "t" accepts "--t=37" but not "--trophies", and a
// bare "--t" ends up as an unknown option.
bool starts(const std::string& a, const char* key, std::string& value) {
  const std::string k = std::string("--") + key + "=";
  if (a.rfind(k, 0) != 0) return false;
  value = a.substr(k.size());
  return true;
}

// Writes one picture per age, day above night with a 12 unit gap. It stops with 1 at the first
// file that can't be saved; the sheets already written stay.
int sheets(const QString& dir) {
  QDir().mkpath(dir);
  const char* visitors[10] = {"bard", "animal", "cart", "cart",  "animal",
                              "cart", "drone",  "bard", "drone", "animal"};
  for (int age = 0; age < 10; ++age) {
    const double dpr = 2, w = 412;
    QImage sheet(int(w * dpr), int((VillageView::HEIGHT * 2 + 12) * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(dpr);
    const AgeRow& row = Eras::ERAS[size_t(age)];
    sheet.fill(Art::hex(row.palette.bg));
    QPainter p(&sheet);
    for (int night = 0; night < 2; ++night) {
      Shot s;
      s.age = age;
      s.levels = "7";
      s.villagers = 5;
      s.dark = night == 1;
      s.scenery = night == 1 ? "christmas" : "winter";
      // Ages 0, 3, 6 and 9 have no scenery by day, so the plain village is covered too; the others
      // show winter. Night has christmas at every age.
      if (age % 3 == 0) s.scenery = night == 1 ? "christmas" : "none";
      s.trophies = true;
      s.visitor = night == 0 ? "bard" : visitors[age];
      s.celebrate = night == 0 ? "storehouse" : "";
      // Each age gets its own moment of the animation, 37 for age 0 and 70 for age 3, shared by
      // its day and night halves.
      s.t = 37 + 11 * age;
      s.dpr = dpr;
      const QImage shot = render(s);
      p.drawImage(QPointF(0, night * (VillageView::HEIGHT + 12)), shot);
    }
    // The painter has to let go of the sheet before it is saved.
    p.end();
    const QString out = dir + QStringLiteral("/village_%1_%2.png")
                                  .arg(age)
                                  .arg(QString::fromUtf8(row.id.data(), int(row.id.size())));
    if (!sheet.save(out)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
      return 1;
    }
    std::printf("%s\n", qPrintable(out));
  }
  return 0;
}

}  // namespace

// The platform is chosen before QApplication is constructed, since Qt reads it there. Exit codes
// are 0 when written, 1 when a picture can't be saved and 2 for a bad option or width.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Shot s;
  std::string out = "village.png", v;
  bool all = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--all")
      all = true;
    else if (a == "--dark")
      s.dark = true;
    else if (a == "--trophies")
      s.trophies = true;
    else if (starts(a, "era", v))
      s.age = Eras::index_of(v) >= 0 ? Eras::index_of(v) : std::clamp(std::atoi(v.c_str()), 0, 9);
    else if (starts(a, "levels", v))
      s.levels = v;
    else if (starts(a, "villagers", v))
      s.villagers = std::clamp(std::atoi(v.c_str()), 0, 9);
    else if (starts(a, "scenery", v))
      s.scenery = v;
    else if (starts(a, "visitor", v))
      s.visitor = v;
    else if (starts(a, "celebrate", v))
      s.celebrate = v;
    else if (starts(a, "t", v))
      s.t = std::atof(v.c_str());
    else if (starts(a, "width", v))
      s.width = std::max(0, std::atoi(v.c_str()));
    else if (starts(a, "dpr", v))
      s.dpr = std::clamp(std::atof(v.c_str()), 0.5, 4.0);
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    } else
      out = a;
  }
  // With --all the path names a folder, and the untouched default means none was given. The other
  // options have no effect here, because sheets makes its own Shots.
  if (all)
    return sheets(out == "village.png" ? QStringLiteral("village_shots") : QString::fromStdString(out));
  // The parser turns negative or unreadable widths into 0, so this one test catches them all
  // before an image is made.
  if (s.width <= 0) {
    std::fprintf(stderr, "width must be above 0\n");
    return 2;
  }
  if (!render(s).save(QString::fromStdString(out))) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
