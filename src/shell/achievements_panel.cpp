/*
 * Fills the achievements panel with a summary of the bonus and Amber, the nearest goals, the
 * trophies and the full list. open creates the panel, has build read the game state into widgets,
 * and then hands it to the main screen. The texts and bars are set once during build; the trophy
 * switches are the part that writes back to the game.
 */
#include "shell/achievements_panel.hpp"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <cmath>

#include "core/achievements.hpp"
#include "core/game_state.hpp"
#include "shell/main_screen.hpp"
#include "shell/shell_texts.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
// Passes the length along because a string_view need not end in a zero byte.
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }
QString qs(const std::string& v) { return QString::fromStdString(v); }
}  // namespace

AchievementsPanel::AchievementsPanel(QWidget* parent) : SettingsPanel(parent) {
  setObjectName(QStringLiteral("achievements_panel"));
}

void AchievementsPanel::build(MainScreen& hud) {
  hud_ = &hud;
  GameState& s = state();
  const auto& list = Achievements::LIST;

  // 1. The trophy hall.
  Box* hall = add_group({});
  auto* inset = new QWidget();
  auto* line = new QHBoxLayout(inset);
  line->setContentsMargins(10, 10, 10, 10);
  line->setSpacing(12);
  line->addWidget(Icons::rect(QStringLiteral("star"), 40), 0, Qt::AlignVCenter);
  auto* text = new QVBoxLayout();
  text->setSpacing(2);
  // Rounded because the subtraction is inexact: a bonus of 1.15 leaves slightly less than 15 after
  // scaling, which a plain cast would show as 14.
  const auto percent = static_cast<int>(std::lround((Achievements::bonus(s) - 1.0) * 100.0));
  Label* title = Kit::para(QStringLiteral("Trophy hall: +%1% production").arg(percent), 19);
  title->setObjectName(QStringLiteral("hall_title"));
  text->addWidget(title);
  // Added up from the rows that are done now, not read from a stored total, so it follows any
  // change to the amber values in the list.
  int collected = 0;
  for (const auto& a : list)
    if (Achievements::is_done(s, a.id)) collected += a.amber;
  // Each arg() fills the lowest-numbered marker left, so the calls must stay in the order of the
  // text. The % in "1% for good" has no digit after it and stays as it is.
  Label* sums =
      Kit::para(QStringLiteral("%1 of %2 earned, %3 of %4 Amber collected. Each one adds 1% for good.")
                    .arg(Achievements::done_count(s))
                    .arg(list.size())
                    .arg(collected)
                    .arg(Achievements::amber_total()),
                13, true);
  sums->setObjectName(QStringLiteral("hall_line"));
  text->addWidget(sums);
  line->addLayout(text, 1);
  hall->add(inset);

  // 2. The nearest ones.
  const std::vector<Achievements::AchievementRow> near = Achievements::closest(s, 3);
  // With nothing near, the heading is left out as well, so no empty group shows.
  if (!near.empty()) {
    Box* col = add_group(QStringLiteral("Close to done"));
    for (size_t i = 0; i < near.size(); ++i) {
      if (i > 0) col->add(Kit::divider());
      add_achievement_row(col, near[i]);
    }
  }

  // 3. The trophies: a switch once earned, else what earns them.
  Box* trophies = add_group(QStringLiteral("Trophies"));
  for (size_t i = 0; i < Achievements::TROPHIES.size(); ++i) {
    const Achievements::TrophyRow& t = Achievements::TROPHIES[i];
    if (i > 0) trophies->add(Kit::divider());
    SettingsRow* row = nullptr;
    if (Achievements::is_done(s, t.from)) {
      // The callback runs long after this loop, so it holds its own copy of the id and asks for
      // state() again at each toggle.
      const std::string id(t.id);
      row = add_switch(trophies, qs(t.name), qs(t.desc), Achievements::trophy_on(s, t.id),
                       [this, id](bool on) { Achievements::set_trophy(state(), id, on); });
    } else {
      const Achievements::AchievementRow* from = Achievements::find(t.from);
      // Goes through masked() just as the achievement's own row does, so a locked trophy shows the
      // same name as the list and gives away no more.
      const QString name = from ? qs(Achievements::masked(s, *from, from->name)) : QString();
      row = add_row(trophies, qs(t.name), QStringLiteral("Earn %1 to unlock").arg(name));
      row->setEnabled(false);
      row->title()->set_fixed_colour(UiTheme::P.text_dim);
    }
    // Both kinds of row get the same name pattern, so a trophy can be found by its id whether it
    // is earned or not.
    row->setObjectName(QStringLiteral("trophy_") + qs(t.id));
  }

  // 4. Every achievement.
  Box* all = add_group(QStringLiteral("All achievements"));
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) all->add(Kit::divider());
    add_achievement_row(all, list[i]);
  }
}

// Builds one row for both the near group and the full list, so a near achievement appears in each.
// The row ends in one of three ways: an earned one gets its date, a secret one stops after the
// reward, and the others get figures and a bar.
void AchievementsPanel::add_achievement_row(Box* col, const Achievements::AchievementRow& a) {
  const GameState& s = state();
  const bool earned = Achievements::is_done(s, a.id);
  const bool secret = Achievements::is_secret(s, a);
  const QString name = qs(Achievements::masked(s, a, a.name));

  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("ach_") + qs(a.id));
  auto* box = new QVBoxLayout(row);
  box->setContentsMargins(10, 8, 10, 8);
  box->setSpacing(4);
  auto* first = new QHBoxLayout();
  first->setSpacing(10);
  IconView* star = Icons::rect(QStringLiteral("star"), 30);
  if (!earned) {
    // A graphics effect can serve only one widget, and the widget takes ownership of it, so every
    // faint star gets a new one.
    auto* faint = new QGraphicsOpacityEffect(star);
    faint->setOpacity(0.3);
    star->setGraphicsEffect(faint);
  }
  first->addWidget(star, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout();
  text->setSpacing(2);
  Label* title = Kit::para(name, 17);
  title->setObjectName(QStringLiteral("ach_name"));
  text->addWidget(title);
  const QString desc = secret ? QStringLiteral("Keep exploring to find out.")
                              : qs(Achievements::masked(s, a, Achievements::describe(s, a)));
  Label* what = Kit::para(desc, 13, true);
  what->setObjectName(QStringLiteral("ach_desc"));
  text->addWidget(what);
  Label* reward = Kit::para(
      (earned ? QStringLiteral("Got: ") : QStringLiteral("Reward: ")) + qs(Achievements::reward_text(a)), 13);
  reward->setObjectName(QStringLiteral("ach_reward"));
  reward->set_fixed_colour(UiTheme::P.accent_light);
  text->addWidget(reward);
  first->addLayout(text, 1);
  box->addLayout(first);
  // Added before the branches below so that the early returns still leave the row in place; the
  // date, figures and bar join its layouts afterwards.
  col->add(row);

  if (earned) {
    const int64_t when = Js::whole(s.achievements, std::string(a.id), 0);
    Label* date = Kit::para(QStringLiteral("Earned ") + ShellText::date(when), 13, true);
    date->setObjectName(QStringLiteral("ach_date"));
    text->addWidget(date);
    return;
  }
  // Figures and a bar would reveal the goal, so a secret row ends here.
  if (secret) return;

  // Capped at the goal: a count of 130 towards 100 reads as 100.
  const double v = std::min(Achievements::value(s, a.id), a.need);
  // The step up by one is for the text only. The bar below takes Achievements::progress as it is,
  // so changing how ages are shown does not move it.
  const bool age = a.id.starts_with("age_");
  // Ages count from 1 for the player: in the first age the second age's row reads 1 / 2.
  const QString figures = age ? QStringLiteral("%1 / %2").arg(Kit::fmt(v + 1.0), Kit::fmt(a.need + 1.0))
                              : QStringLiteral("%1 / %2").arg(Kit::fmt(v), ShellText::goal_num(a.need));
  Label* shown = Kit::label(figures, 14);
  shown->setObjectName(QStringLiteral("ach_figures"));
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->addWidget(shown);
  auto* bar = new ThinBar(8);
  bar->setObjectName(QStringLiteral("ach_bar"));
  bar->set_value(Achievements::progress(s, a));
  bar->setAccessibleName(QStringLiteral("%1 progress").arg(name));
  box->addWidget(bar);
}

void AchievementsPanel::open(MainScreen& hud, std::function<void()> from) {
  // build comes before open_panel, so the main screen receives a panel that already has its
  // content.
  auto* panel = new AchievementsPanel();
  panel->build(hud);
  hud.open_panel(QStringLiteral("Achievements"), panel, std::move(from), 480, 0.8);
}

}  // namespace tarrowen
