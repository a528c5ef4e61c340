/*
 * Builds the celebration as a column of widgets on a fresh backdrop, then animates it. The game
 * state must already be in the new age, since the picture, the mechanic and the choice between age
 * and colony are read from it here. The card object keeps nothing but the screen reference; timers
 * and animations hang on the widgets and guard against their removal, so the card object may go as
 * soon as the call returns.
 */
#include "shell/celebration_card.hpp"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QTimer>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/simulation/mechanics.hpp"
#include "scenes/art.hpp"
#include "scenes/era_art.hpp"
#include "shell/main_screen.hpp"
#include "shell/sheet_host.hpp"
#include "ui/kit.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
// Passes the length along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

QString Celebration::reward_line(const QString& gems_label, int64_t crowns, bool colony) {
  QString line = QStringLiteral("+%1 %2").arg(Defs::GEM_ERA).arg(gems_label);
  // Zero or fewer crowns add nothing; 1 gives "+1 crown" and 2 gives "+2 crowns". The bare percent
  // sign in the text survives, since arg() replaces only a percent sign followed by a number.
  if (crowns > 0)
    line += QStringLiteral(", +%1 crown%2 (each makes everything 10% faster)")
                .arg(crowns)
                .arg(crowns == 1 ? QString() : QStringLiteral("s"));
  if (colony) line += QStringLiteral(", +10% production for good");
  return line + QStringLiteral(". Your villagers came along, ready to learn their trades anew.");
}

void CelebrationCard::open(const QString& era_name, int64_t crowns) {
  GameState& s = m_.state();
  const AgeRow& age = Eras::current(s);
  const QColor bg = UiTheme::P.bg;
  // Clearing comes first, so the backdrop made next is not part of what is cleared.
  m_.clear_overlay(false);
  QWidget* dim = m_.sheets().dim(true, bg);
  dim->setObjectName(QStringLiteral("celebration"));
  // The column lies in the dim's own layout: a press around it lands on the dim and closes.
  auto* grid = new QGridLayout(dim);
  grid->setContentsMargins(20, 20, 20, 20);
  auto* column = new QWidget();
  column->setObjectName(QStringLiteral("celebration_column"));
  Kit::follow_host_width(column, &m_, MIN_WIDTH, 420, 40);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);

  auto* art = new EraArt();
  art->set_era(std::string(age.id));
  art->set_corner_bg(bg);
  art->set_calm(Art::calm(s));
  col->addWidget(art);
  // The vignette moves while the card is up.
  auto* clock = new QTimer(art);
  QPointer<EraArt> art_guard(art);
  // The timer is a child of the vignette and the vignette is also the connection's context, so the
  // ticking ends with it.
  QObject::connect(clock, &QTimer::timeout, art, [art_guard] {
    if (art_guard) art_guard->tick(EraArt::STEP);
  });
  // Seconds become whole milliseconds: a step of 0.05 would give 50.
  clock->start(static_cast<int>(EraArt::STEP * 1000.0));

  // A name that differs from the current age's marks a colony, so for a new age the caller must
  // pass that age's name exactly.
  const bool colony = era_name != qs(age.name);
  Label* kicker = Kit::label(
      colony ? QStringLiteral("A new colony is founded") : QStringLiteral("A new age begins"), 16, true);
  kicker->setAlignment(Qt::AlignCenter);
  col->addWidget(kicker);
  Label* title = Kit::label(era_name, 38);
  title->setObjectName(QStringLiteral("celebration_title"));
  title->setAlignment(Qt::AlignCenter);
  // The age's name keeps one line: on a narrow phone it draws smaller rather than lose its ends.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The Ignored policy above stops a long name from widening the column, so the text has to fit
  // the width it is given.
  Kit::shrink_to_fit(title, 24);
  col->addWidget(title);
  Label* reward = Kit::para(Celebration::reward_line(qs(Eras::GEMS_LABEL), crowns, colony), 15);
  reward->setObjectName(QStringLiteral("celebration_reward"));
  reward->setAlignment(Qt::AlignCenter);
  col->addWidget(reward);
  const auto mech = Mechanics::for_current(s);
  if (!colony && !mech.empty()) {
    Panel* card = Kit::panel(QStringLiteral("Card"));
    card->setObjectName(QStringLiteral("celebration_mechanic"));
    auto* c = new QVBoxLayout(card);
    c->setSpacing(4);
    c->addWidget(Kit::para(QStringLiteral("New: ") + qs(mech.name), 18));
    c->addWidget(Kit::para(qs(mech.desc), 14, true));
    col->addWidget(card);
  }
  Label* tap = Kit::label(QStringLiteral("Tap to continue"), 14, true);
  tap->setAlignment(Qt::AlignCenter);
  col->addWidget(tap);
  // Walks the widgets present now, so it must stay after the last addWidget. Presses on the text
  // then fall through to the backdrop.
  for (QWidget* w : column->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->setAttribute(Qt::WA_TransparentForMouseEvents);
  grid->addWidget(column, 0, 0, Qt::AlignCenter);

  Tween::fade(column, 0.0, 1.0, Kit::MOTION.reveal, QEasingCurve::Linear);
  if (UiTheme::display().reduce_motion) return;
  // Set only after the return above: with reduced motion no animation would follow to bring the
  // title back to full size.
  title->set_paint_scale(0.7);
  QPointer<Label> guard(title);
  Tween::number(title, 0.7, 1.0, Kit::MOTION.title, Tween::back_out(), [guard](double k) {
    if (guard) guard->set_paint_scale(k);
  });
}

}  // namespace tarrowen
