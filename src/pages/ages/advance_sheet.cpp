/*
 * Builds the sheet that asks before a reset or an advance, and carries out the one confirmed.
 * Opening goes through build, which checks that the action is allowed, takes one preview of the
 * reset and turns it into three cards of lines and two buttons. The texts are fixed at that
 * moment, while the action button works on the live game when tapped: it clears the overlay, calls
 * advance_now or reset_now, and runs the caller's callback only on success. Those two functions
 * also play the sound and save, so they can be called without the sheet.
 */
#include "pages/ages/advance_sheet.hpp"

#include <QStringList>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/prestige.hpp"
#include "pages/ages/ages_words.hpp"
#include "pages/hud.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::AdvanceSheet {

using AgesWords::qs;

namespace {

Label* line(const QString& text, int size, bool dim = false) { return Kit::para(text, size, dim); }

// One titled card of lines: the kicker, then an inset with the lines.
void card(QVBoxLayout* col, const QString& title, const QStringList& lines) {
  Label* k = Kit::kicker(title);
  k->setMinimumHeight(24);
  k->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  col->addWidget(k);
  Panel* inset = Kit::panel(QStringLiteral("Inset"));
  auto* in = new QVBoxLayout(inset);
  in->setSpacing(4);
  // The title text itself picks the dimmed style, so renaming this card in build also changes its
  // look.
  const bool dim = title == QLatin1String("Resets");
  for (const QString& l : lines) in->addWidget(line(l, 14, dim));
  col->addWidget(inset);
}

QString gold_word(const GameState& s) { return qs(Eras::label(s, "resources", "gold")); }

}  // namespace

// A reset has one title in every age; only an advance depends on whether the last age is reached,
// where the next step is founding a colony.
QString title(GameManager& gm, bool advancing) {
  const GameState& s = gm.state;
  if (!advancing) return QStringLiteral("Reset this run?");
  if (Prestige::is_last_age(s)) return QStringLiteral("Found %1?").arg(qs(Prestige::next_goal(s)));
  return QStringLiteral("Advance to %1?").arg(AgesWords::goal(s));
}

// The caller takes over the returned widget, which has no parent yet. The game and the screen must
// outlive it, since its buttons keep pointers to both.
QWidget* build(GameManager& gm, Hud& hud, bool advancing, std::function<void()> done) {
  const GameState& s = gm.state;
  // Checked before any widget is made, so a refusal leaves nothing to free.
  if (advancing ? !Prestige::can_advance(s) : !Prestige::can_prestige(s)) return nullptr;
  const Prestige::ResetPreview p = Prestige::reset_preview(s);
  const bool colony = Prestige::is_last_age(s);
  const QString next = AgesWords::goal(s);
  const QString goal_name = qs(Prestige::next_goal(s));
  const QString gold = gold_word(s);

  auto* root = new QWidget;
  auto* col = new QVBoxLayout(root);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);

  if (advancing) {
    col->addWidget(line(QStringLiteral("You move to %1.").arg(colony ? goal_name : next), 17));
  } else if (p.wasted) {
    Label* warn =
        line(QStringLiteral("No need to reset: you already have the crowns for %1. Advancing claims "
                            "this run's crowns too.")
                 .arg(next),
             15);
    warn->set_fixed_colour(UiTheme::P.warn);
    col->addWidget(warn);
  }

  // Each kind of loss becomes one line, and a kind with nothing to lose is left out, so a new run
  // does not list empty losses.
  QStringList resets;
  if (!p.resources.empty()) {
    QStringList parts;
    for (const auto& [id, amount] : p.resources)
      parts << QStringLiteral("%1 %2").arg(Kit::fmt(amount), qs(Eras::label(s, "resources", id)));
    resets << parts.join(QStringLiteral(", "));
  }
  if (!p.buildings.empty()) {
    QStringList parts;
    for (const auto& [id, level] : p.buildings)
      parts << QStringLiteral("%1 level %2").arg(qs(Eras::label(s, "buildings", id))).arg(level);
    resets << parts.join(QStringLiteral(", ")) + QStringLiteral(", back to level 0");
  }
  if (p.skilled > 0) {
    // A kept share of 0.25 reads "25%"; with no share kept the line says that levels go back to 0
    // instead.
    if (p.xp_keep > 0)
      resets << QStringLiteral("Villager skills: you keep %1% of their xp (Elder's wisdom)")
                    .arg(static_cast<long long>(std::llround(p.xp_keep * 100.0)));
    else
      resets << QStringLiteral("Villager skill levels, back to Lv 0");
  }
  // Added without a condition, so the card has at least one line.
  resets << QStringLiteral("Job progress");
  card(col, QStringLiteral("Resets"), resets);

  const auto villagers = static_cast<int64_t>(s.villagers.size());
  QStringList keeps;
  keeps << QStringLiteral("Your %1 villager%2 with their traits and tiers")
               .arg(villagers)
               .arg(AgesWords::plural(villagers));
  // Crowns stay in both cases, but only an advance adds Amber, shown apart from the present
  // amount, and only a reset keeps the current age.
  if (advancing) {
    keeps << QStringLiteral("Your crowns, crown perks and colonies");
    keeps << QStringLiteral("%1 Amber, plus %2 for the new %3")
                 .arg(Kit::fmt(double(s.gems)))
                 .arg(Defs::GEM_ERA)
                 .arg(colony ? QStringLiteral("colony") : QStringLiteral("age"));
  } else {
    keeps << QStringLiteral("The %1").arg(qs(Eras::current(s).name));
    keeps << QStringLiteral("Crowns and crown perks, %1 Amber").arg(Kit::fmt(double(s.gems)));
  }
  keeps << QStringLiteral("Monuments, the codex, achievements, the chronicle and Shop unlocks");
  card(col, QStringLiteral("You keep"), keeps);

  QStringList gains;
  // An advance can be allowed with no crowns to claim; the crown and production lines are then
  // left out. Going from 1.5 to 1.8 reads "Production x1.50 to x1.80 (20% faster)".
  if (p.gain > 0) {
    gains << QStringLiteral("+%1 crown%2").arg(p.gain).arg(AgesWords::plural(p.gain));
    gains << QStringLiteral("Production x%1 to x%2 (%3 faster)")
                 .arg(p.mult_now, 0, 'f', 2)
                 .arg(p.mult_after, 0, 'f', 2)
                 .arg(AgesWords::faster(p.mult_now, p.mult_after));
  }
  gains << QStringLiteral("Next crown at %1 %2 earned in one run").arg(Kit::fmt(p.next_gold), gold);
  // Only a reset counts down to the crowns for the next age, and only while some are still needed.
  if (!advancing && p.to_next > 0)
    gains << QStringLiteral("%1 more crown%2 to reach %3")
                 .arg(Kit::fmt(double(p.to_next)), AgesWords::plural(p.to_next), next);
  card(col, QStringLiteral("You gain"), gains);

  QString action_text;
  // Kept apart from advancing because the button of a reset sheet may turn into an advance below.
  bool do_advance = advancing;
  if (advancing) {
    action_text =
        colony ? QStringLiteral("Found %1").arg(goal_name) : QStringLiteral("Advance to %1").arg(next);
  } else if (p.wasted && Prestige::can_advance(s)) {
    // When the crowns already suffice and the advance is allowed, this sheet offers no reset
    // button at all. If something else still blocks the advance, the next branch leaves the reset
    // available.
    action_text = QStringLiteral("Advance instead");
    do_advance = true;
  } else if (p.wasted) {
    action_text = QStringLiteral("Reset anyway (+%1)").arg(p.gain);
  } else {
    action_text = QStringLiteral("Reset and claim %1 crown%2").arg(p.gain).arg(AgesWords::plural(p.gain));
  }
  Button* act = Kit::button(action_text, QStringLiteral("SpendButton"));
  act->set_min_height(56);
  act->setObjectName(QStringLiteral("sheet_action"));
  // The click handler outlives this call, so it captures pointers to the game and the screen and
  // its own copy of done, not the local references.
  GameManager* g = &gm;
  Hud* h = &hud;
  // The action runs on the state of the moment of the tap, after the sheet is cleared away.
  QObject::connect(act, &QPushButton::clicked, act, [g, h, do_advance, done] {
    h->clear_overlay();
    // Either action may still be refused here, because the game can have changed since the sheet
    // was built; done is then not called.
    const bool took = do_advance ? advance_now(*g) : reset_now(*g) > 0;
    if (took && done) done();
  });
  col->addWidget(act);

  Button* keep = Kit::button(QStringLiteral("Keep playing"), QStringLiteral("NavButton"));
  keep->set_min_height(56);
  // Checked only for its look: a click on a checkable button toggles it, so the handler sets it
  // back to checked.
  keep->setCheckable(true);
  keep->setChecked(true);
  keep->setObjectName(QStringLiteral("sheet_keep"));
  QObject::connect(keep, &QPushButton::clicked, keep, [h, keep] {
    keep->setChecked(true);
    h->clear_overlay();
  });
  col->addWidget(keep);
  return root;
}

bool open(GameManager& gm, Hud& hud, bool advancing, std::function<void()> done) {
  QWidget* content = build(gm, hud, advancing, std::move(done));
  if (!content) return false;
  // The title follows the action asked for, even when the button inside offers the advance instead
  // of a reset.
  hud.open_panel(title(gm, advancing), content, {}, 0, 0.8);
  return true;
}

// A refused reset neither plays the sound nor writes a save, and any result of zero or less is
// reported as 0.
int64_t reset_now(GameManager& gm) {
  const int64_t got = Prestige::do_prestige(gm.state);
  if (got <= 0) return 0;
  Sound::play("build");
  gm.save();
  return got;
}

bool advance_now(GameManager& gm) {
  // The core writes the chronicle line and tells the screen, which celebrates.
  if (!gm.advance()) return false;
  Sound::play("era");
  gm.save();
  return true;
}

}  // namespace tarrowen::AdvanceSheet
