// Renders job strips to PNG for a look at every job, age and moment:
//   jobscene_shot [options] out.png
//     --job ID (woodcutter; "" resting)  --age ID (stone)  --class ID (knight)  --sex m|f
//     --tier 0..3  --phase windup|strike|swing|hit|perfect|levelup|haul|cast|bite|resting|stalled (hit)
//     --night  --winter  --calm (reduced motion)  --width W (360)  --dpr R (3)
//   jobscene_shot --all OUT_DIR [--night] [--winter] [--calm] [--dpr R (2)]
//     writes OUT_DIR/<age>.png: every job (and resting) in every moment, one age a sheet.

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
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "scenes/art.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "stage/job_stage.hpp"
#include "ui/ui_theme.hpp"

using namespace tarrowen;

namespace {

// Reads the command line into one set of options, then draws job scenes offscreen, either a single
// picture or a sheet per age. Each picture comes from a fresh stage that is driven to the asked
// moment and then painted. The scenery settings and the theme are shared by the whole process, so
// both have to be set before a scene is painted: the scenery once per run, the theme again for
// each age. A null image is how a moment that could not be reached is passed back to the callers.
struct Options {
  std::string job = "woodcutter", age = "stone", cls = "knight", sex, phase = "hit", out, all;
  int tier = 0;
  bool night = false, winter = false, calm = false;
  double width = 360, dpr = 0;  // 0: 3 for one picture, 2 for the sheets
};

GameState g_state;

// An age that is not found takes the first era's colours here, while the options keep the id as
// given and the stage still receives it.
void use_palette(const std::string& age, bool night) {
  const AgeRow* row = Eras::find(age);
  if (!row) row = &Eras::ERAS[0];
  // The theme of that look, as the game builds it: the scenes and the icons read it.
  UiTheme::build(night ? row->dark : row->palette);
}

void use_winter(bool on) {
  g_state.settings["scenery"] = on ? "winter" : "";
  // Written whether or not winter is on, so the scenery setting alone tells the two looks apart.
  g_state.entitlements[std::string(Products::WINTER)] = "gems";
}

// One scene in one moment, `width` x 104 scene pixels at the device pixel ratio.
QImage shot(const Options& o, const std::string& job, const std::string& phase) {
  test::Stage st(job, o.age, o.cls, o.calm);
  JobLook look;
  look.sex = o.sex;
  look.tier = o.tier;
  look.scene = Art::scene_inputs(g_state);
  if (o.tier > 0) look.traits = {"lucky", "brave"};
  JobBackdrop bg;
  JobFigureCache fig;
  const QSizeF size(o.width, 104);
  // Rounded up so that a fractional size keeps its last partial pixel: a width of 100.5 at ratio 3
  // is 301.5, giving 302 pixels.
  const QSize px(int(std::ceil(o.width * o.dpr)), int(std::ceil(104 * o.dpr)));
  // Painting also feeds the stage: the foreground needs the backdrop made just before it, and the
  // marks it returns go back to the clock.
  const auto paint = [&](QImage& img) {
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(o.dpr);
    QPainter p(&img);
    bg = JobPaint::background(p, size, *st.clock, look, o.dpr);
    st.clock->set_marks(JobPaint::foreground(p, size, *st.clock, look, bg, fig));
  };
  QImage img(px, QImage::Format_ARGB32_Premultiplied);
  // The stage can call for a painting on its way to the moment, which gives the clock its marks by
  // then. That picture is only interim, as the last paint clears the image and draws it anew.
  st.before_tap = [&] { paint(img); };
  if (!st.go(phase)) return {};
  paint(img);
  return img;
}

int write_all(const Options& o) {
  QDir().mkpath(QString::fromStdString(o.all));
  std::vector<std::string> jobs;
  for (const auto& j : Defs::JOBS) jobs.emplace_back(j.id);
  jobs.emplace_back("");
  const std::vector<std::string> swing{"windup", "strike", "hit", "perfect", "stalled"};
  const std::vector<std::string> fish{"windup", "haul", "cast", "bite", "perfect"};
  const double cw = o.width * o.dpr, ch = 104 * o.dpr, gap = 8 * o.dpr, head = 18 * o.dpr;
  const std::vector<std::string> classes{"knight", "ranger", "mage", "artisan", "bard"};
  int failures = 0;
  for (const AgeRow& row : Eras::ERAS) {
    Options a = o;
    a.age = std::string(row.id);
    use_palette(a.age, o.night);
    // Five columns with a gap on either side of each: at width 360 and ratio 2 that is 5 * 720 + 6
    // * 16 = 3696 pixels.
    QImage sheet(int(5 * cw + 6 * gap), int(jobs.size() * (ch + head) + gap),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#30302E"));
    QPainter p(&sheet);
    QFont f = p.font();
    f.setPixelSize(int(11 * o.dpr));
    p.setFont(f);
    for (size_t r = 0; r < jobs.size(); ++r) {
      const std::string& job = jobs[r];
      // Class, tier and sex cycle at different lengths (5, 4 and 3), so the rows mix them: row 4
      // is a bard of tier 0 with sex "f", row 5 a knight of tier 1 with none set.
      a.cls = classes[r % classes.size()];
      a.tier = int(r % 4);
      a.sex = r % 3 == 1 ? std::string("f") : std::string();
      const auto& phases = job.empty() ? std::vector<std::string>{"resting"} : job == "fisher" ? fish : swing;
      for (size_t k = 0; k < phases.size(); ++k) {
        const double x = gap + k * (cw + gap), y = gap + r * (ch + head);
        p.setPen(QColor("#E8E4DA"));
        p.drawText(
            QPointF(x, y + head - 5 * o.dpr),
            QString::fromStdString((job.empty() ? "resting" : job) + " · " + a.cls + " · " + phases[k]));
        QImage img = shot(a, job, phases[k]);
        img.setDevicePixelRatio(1);  // placed pixel for pixel on the sheet
        if (img.isNull()) {
          // The cell keeps its caption over an empty space and the sheet is still written; the
          // count only turns the exit code to 1 at the end.
          ++failures;
          continue;
        }
        p.drawImage(QPointF(x, y + head), img);
      }
    }
    p.end();
    // The suffixes keep runs with different looks apart in one folder, as in
    // stone_night_winter.png.
    const QString path =
        QString::fromStdString(o.all + "/" + a.age + (o.night ? "_night" : "") + (o.winter ? "_winter" : "") +
                               (o.calm ? "_calm" : "") + ".png");
    if (!sheet.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
      return 1;
    }
    std::printf("%s\n", path.toUtf8().constData());
  }
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so this has to come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves the index on, so a value is not read again as an option; at the end of the line it
    // gives an empty string.
    const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--job")
      o.job = next();
    else if (a == "--age")
      o.age = next();
    else if (a == "--class")
      o.cls = next();
    else if (a == "--sex")
      o.sex = next();
    else if (a == "--tier")
      o.tier = std::atoi(next().c_str());
    else if (a == "--phase")
      o.phase = next();
    else if (a == "--night")
      o.night = true;
    else if (a == "--winter")
      o.winter = true;
    else if (a == "--calm")
      o.calm = true;
    else if (a == "--width")
      o.width = std::atof(next().c_str());
    else if (a == "--dpr")
      o.dpr = std::atof(next().c_str());
    else if (a == "--all")
      o.all = next();
    else if (a == "--help" || a == "-h") {
      std::printf(
          "jobscene_shot [--job ID] [--age ID] [--class ID] [--sex m|f] [--tier N] [--phase P]\n"
          "              [--night] [--winter] [--calm] [--width W] [--dpr R] out.png\n"
          "jobscene_shot --all OUT_DIR [--night] [--winter] [--calm] [--dpr R]\n");
      return 0;
    } else
      o.out = a;
  }
  use_winter(o.winter);
  if (!o.all.empty()) {
    // Zero also covers a ratio that atof could not read as a number.
    if (o.dpr <= 0) o.dpr = 2;  // a sheet of fifty scenes stays a readable size
    return write_all(o);
  }
  if (o.out.empty()) {
    std::fprintf(stderr, "no output file (see --help)\n");
    return 2;
  }
  if (o.dpr <= 0) o.dpr = 3;
  // The resting moment goes with the empty job, so it overrides the default job and one named by
  // option.
  if (o.phase == "resting") o.job.clear();
  use_palette(o.age, o.night);
  const QImage img = shot(o, o.job, o.phase);
  if (img.isNull()) {
    std::fprintf(stderr, "unknown phase %s for %s\n", o.phase.c_str(), o.job.c_str());
    // Exit code 2 stands for a request that cannot be drawn, 1 for a file that cannot be written.
    return 2;
  }
  if (!img.save(QString::fromStdString(o.out))) {
    std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
