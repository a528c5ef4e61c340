// Pictures of the Ages page's two drawn pieces at fixed clocks, the same from run
// to run, for comparing the look before and after a change: the journey card with
// its road and the era card with its vignette, in five ages, light and dark, at
// pixel ratios 1 and 3, each at a few moments of its animation.
//
//   QT_QPA_PLATFORM=offscreen build/<dir>/tools/ages_shot OUT_DIR
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "pages/ages/era_card.hpp"
#include "pages/ages/journey_card.hpp"
#include "pages/ages/road_of_ages.hpp"
#include "platform/qt_env.hpp"
#include "scenes/era_art.hpp"
#include "shell/dev_args.hpp"
#include "ui/ui_theme.hpp"

using namespace tarrowen;

namespace {

constexpr int CARD_W = 358;

bool save(QWidget& w, double dpr, const QString& path) {
  QImage img(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(UiTheme::P.bg);
  w.render(&img);
  return img.save(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/ages_shots");
  QDir().mkpath(out);
  Platform::QtEnv env;
  set_env(&env);
  const QString folder = QDir::temp().filePath(QStringLiteral("tarrowen_ages_shot"));
  QDir(folder).removeRecursively();
  int written = 0, wanted = 0;
  {
    GameManager gm(folder.toStdString());
    for (int age : {0, 3, 5, 8, 9}) {
      for (int dark = 0; dark < 2; ++dark) {
        const AgeRow& row = Eras::ERAS[size_t(age)];
        UiTheme::install(UiTheme::build(dark ? row.dark : row.palette));
        gm.state = DevArgs::demo_state(age);
        // Every monument behind raised but the second age's, so one star is missing.
        for (int a = 0; a < age; ++a)
          if (a != 1) gm.state.monuments.emplace_back(Eras::ERAS[size_t(a)].id);
        const QString tag =
            QStringLiteral("%1_%2").arg(QString::fromUtf8(row.id.data(), row.id.size()),
                                        dark ? QStringLiteral("dark") : QStringLiteral("light"));
        JourneyCard journey(gm);
        journey.resize(CARD_W, journey.sizeHint().height());
        journey.show();
        EraCard era;
        era.refresh(gm.state);
        era.resize(CARD_W,
                   era.heightForWidth(CARD_W) > 0 ? era.heightForWidth(CARD_W) : era.sizeHint().height());
        era.show();
        app.processEvents();
        // The road's clock only moves by frames: 0, 0.6 and 1.7 s.
        double road_t = 0;
        for (double t : {0.0, 0.6, 1.7}) {
          while (road_t < t - 1e-9) {
            journey.road()->tick(1.0 / 60);
            road_t += 1.0 / 60;
          }
          for (double dpr : {1.0, 3.0}) {
            ++wanted;
            written +=
                save(journey, dpr, QStringLiteral("%1/road_%2_t%3_r%4.png").arg(out, tag).arg(t).arg(dpr));
          }
        }
        for (double t : {0.8, 1.7, 4.2, 5.5, 8.2}) {
          era.art()->set_time(t);
          for (double dpr : {1.0, 3.0}) {
            ++wanted;
            written += save(era, dpr, QStringLiteral("%1/era_%2_t%3_r%4.png").arg(out, tag).arg(t).arg(dpr));
          }
        }
      }
    }
  }
  set_env(nullptr);
  std::printf("%d pictures in %s\n", written, qPrintable(out));
  return written == wanted ? 0 : 1;
}
