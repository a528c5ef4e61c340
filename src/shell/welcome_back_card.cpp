/*
 * Builds the card that greets a returning player and the question about notifications that may
 * follow it. The AwayText functions turn the away summary and the current state into sentences,
 * where an empty string means the line is left out. The build function stacks those sentences with
 * the counted-up gains in a scrolling body above a Collect button. Pressing Collect sends icons
 * flying to the top bar, clears the overlay and, if the notifier allows it, opens the question on
 * a later turn of the event loop. Reduced motion replaces the counting, the coin burst and the
 * flights with plain final values.
 */
#include "shell/welcome_back_card.hpp"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "core/eras.hpp"
#include "core/notices.hpp"
#include "core/notify.hpp"
#include "core/perks.hpp"
#include "core/prestige.hpp"
#include "core/products.hpp"
#include "core/quips.hpp"
#include "core/rng.hpp"
#include "core/settings.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "pages/village/goal.hpp"
#include "platform/vibration.hpp"
#include "scenes/art.hpp"
#include "shell/flying_effects.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/sheet_host.hpp"
#include "shell/top_bar.hpp"
#include "ui/choice_row.hpp"
#include "ui/coin_burst.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
// The size is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString res_label(const GameState& s, std::string_view r) { return qs(Eras::label(s, "resources", r)); }

/// The made resources other than gold, in the summary's order.
std::vector<std::pair<std::string, double>> made_goods(const AwaySummary& a) {
  // Gold has an inset of its own on the card, and negative entries are left to used_line. A
  // resource with exactly 0 appears in neither list.
  std::vector<std::pair<std::string, double>> out;
  for (const auto& [r, n] : a.gains)
    if (r != "gold" && n > 0) out.emplace_back(r, n);
  return out;
}
}  // namespace

namespace AwayText {

// The whole absence is preferred; the worked seconds stand in when elapsed is zero or negative.
// The two can differ, as pace_note gives the worked seconds separately for a capped absence.
QString time_away(const AwaySummary& a) { return qs(Notices::span(a.elapsed > 0 ? a.elapsed : a.seconds)); }

QString pace(double efficiency) {
  // Compared with a tolerance because the efficiency is a floating-point number. 0.5 gets the
  // words, while 0.75 becomes "75% of their usual pace".
  if (std::abs(efficiency - 0.5) < 1e-9) return QStringLiteral("a relaxed half pace");
  return QStringLiteral("%1% of their usual pace").arg(std::lround(efficiency * 100.0));
}

// Puts together one sentence about the work and at most one hint about the ages. The efficiency is
// read from the state as it is now, not from the summary. Each addition starts with its own space,
// so any of them can be missing without leaving a gap.
QString pace_note(const GameState& s, const AwaySummary& a) {
  const QString p = pace(Simulation::offline_efficiency(s));
  QString out;
  if (!a.capped) {
    out = QStringLiteral("Your villagers kept working at %1.").arg(p);
  } else {
    out = QStringLiteral("Your villagers worked for %1 at %2, then put their feet up.")
              .arg(qs(Notices::span(a.seconds)), p);
    // The Long shift is mentioned only when the cap was reached and the player does not have it
    // yet.
    if (!Products::has_long_offline(s))
      out += QStringLiteral(" The Long shift, in the Shop under Settings, keeps them going 16 hours longer.");
  }
  // A waiting perk comes before the advance: when both apply, only the perk is named.
  if (Perks::pending_tier(s) >= 0)
    out += QStringLiteral(" A crown perk is waiting on the Ages page.");
  else if (Prestige::can_advance(s))
    out += QStringLiteral(" You can %1.").arg(qs(Prestige::goal_phrase(s)));
  return out;
}

// Lists what the absence used up, which the summary holds as negative gains, so the sign is turned
// for display. The first four in summary order are named and further ones only set the ending: six
// used resources give four names and " and more." With nothing used the result is empty and the
// card leaves the line out.
QString used_line(const GameState& s, const AwaySummary& a) {
  QStringList used;
  int more = 0;
  for (const auto& [r, n] : a.gains) {
    if (r == "gold" || n >= 0) continue;
    if (used.size() < 4)
      used << QStringLiteral("%1 %2").arg(Kit::fmt(-n), res_label(s, r));
    else
      ++more;
  }
  if (used.isEmpty()) return {};
  return QStringLiteral("Used along the way: ") + used.join(QStringLiteral(", ")) +
         (more > 0 ? QStringLiteral(" and more.") : QStringLiteral("."));
}

// Gives one explanation at most, and the order of the tests decides which. Stores that filled up
// come first, then any entry in the gains ends the search with no note. Only a summary without
// either goes on to tell full stores from idle villagers.
QString stores_note(const GameState& s, const AwaySummary& a) {
  if (!a.full.empty()) {
    QStringList parts;
    // Three stores are named at most; with five in the list the text shows three and then " and
    // more".
    for (size_t i = 0; i < a.full.size() && i < 3; ++i)
      parts << QStringLiteral("%1 after %2")
                   .arg(res_label(s, a.full[i].first), qs(Notices::span(a.full[i].second)));
    return QStringLiteral("Some stores filled up: %1%2. Spend a little and the work goes on.")
        .arg(parts.join(QStringLiteral(", ")), a.full.size() > 3 ? QStringLiteral(" and more") : QString());
  }
  if (!a.gains.empty()) return {};
  const Simulation::Amounts caps = Simulation::caps(s);
  // Starts at 1 to leave out gold, which is entry 0. One resource at its cap is enough to blame
  // the stores, and the caps are those of the current state.
  for (size_t i = 1; i < Defs::RESOURCES.size(); ++i)
    if (s.resources[i] >= caps[i])
      return QStringLiteral(
          "Your stores were full, so nothing more fit. Spend a little or build more storage, and the work "
          "goes on.");
  return QStringLiteral(
      "Nobody had work they could do this time. Give them jobs on the Work tab and they will get busy.");
}

}  // namespace AwayText

// Shows a gain as "+value", at once when calm, otherwise counting up from +0 after `delay`
// seconds. The label is the context of the timer and the owner of the tween, so closing the card
// early ends both. The value and unit are captured by copy because the call returns long before
// the count runs.
void WelcomeBackCard::count_up(FigureLabel* label, double value, const QString& unit, double delay,
                               bool calm) {
  if (calm) {
    label->set_figure(QStringLiteral("+") + Kit::fmt(value), unit);
    return;
  }
  label->set_figure(QStringLiteral("+0"), unit);
  QPointer<FigureLabel> guard(label);
  QTimer::singleShot(static_cast<int>(std::lround(delay * 1000.0)), label, [guard, value, unit] {
    if (!guard) return;
    Sound::play("tap");
    Tween::number(
        guard, 0.0, value, Kit::MOTION.count, QEasingCurve::OutCubic,
        [guard, unit](double v) {
          if (guard) guard->set_figure(QStringLiteral("+") + Kit::fmt(v), unit);
        },
        [guard] {
          if (guard) Kit::pop(guard);
        });
  });
}

// Returns a container without a parent, so the caller has to place it. The summary is needed only
// during the call, since the handlers keep copies of what they use.
QWidget* WelcomeBackCard::build(const AwaySummary& a) {
  GameState& s = m_.state();
  const AgeRow& age = Eras::current(s);
  const bool calm = UiTheme::display().reduce_motion;
  // The card lies in a container that lets presses through to the dim, which ignores them.
  auto* container = new QWidget();
  container->setObjectName(QStringLiteral("away_card"));
  container->setAttribute(Qt::WA_NoSystemBackground);
  auto* grid = new QGridLayout(container);
  grid->setContentsMargins(16, 16, 16, 16);
  Panel* card = Kit::panel(QStringLiteral("Dialog"));
  card->setObjectName(QStringLiteral("away_panel"));
  Kit::follow_host_width(card, &m_, MIN_WIDTH, 460, 32);
  auto* col = new QVBoxLayout(card);
  col->setSpacing(10);

  // Head: the tavern, the village and the time away.
  auto* head = new QHBoxLayout();
  head->setSpacing(12);
  const std::string tavern = std::string(age.id) + "_tavern";
  // An age without a tavern picture gets a head of text alone.
  if (Art::has(tavern)) {
    auto* pic = new IconView(QString(), 64);
    pic->setFixedSize(64, 64);
    pic->set_pixmap(QPixmap::fromImage(Art::tex(tavern)));
    head->addWidget(pic, 0, Qt::AlignVCenter);
  }
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  Label* kicker = Kit::kicker(QStringLiteral("Welcome back to ") + qs(age.village));
  kicker->setWordWrap(true);
  names->addWidget(kicker);
  Label* away = Kit::para(QStringLiteral("You were away for %1").arg(AwayText::time_away(a)), 20);
  away->setObjectName(QStringLiteral("away_time"));
  names->addWidget(away);
  head->addLayout(names, 1);
  col->addLayout(head);

  // The body scrolls when it is taller than its share of the screen.
  Box* body = Kit::vbox(8);
  Label* pace = Kit::para(AwayText::pace_note(s, a), 14, true);
  pace->setObjectName(QStringLiteral("away_pace"));
  body->add(pace);
  // The time left comes from s.boost_left, so the boost must already be in the state when the card
  // is built.
  if (a.comeback) {
    Label* boost =
        Kit::para(QStringLiteral("So good to see you! Everything runs twice as fast for the next %1.")
                      .arg(Kit::fmt_time(s.boost_left)),
                  16);
    boost->set_fixed_colour(UiTheme::P.accent_light);
    body->add(boost);
    const Simulation::Amounts rates = Simulation::net_rates(s);
    const std::string goal = next_goal_text(s, rates, goal_option(s, rates));
    // The trim removes the space that an empty goal would leave at the end.
    Label* where = Kit::para(
        QStringLiteral("You are in %1, %2. %3").arg(qs(age.village), qs(age.name), qs(goal)).trimmed(), 15);
    where->setObjectName(QStringLiteral("away_where"));
    body->add(where);
  }
  {
    // A fresh generator: the villager first, then the line.
    Rng rng(QRandomGenerator::global()->generate64());
    // An empty village has no index to draw, so the line speaks of "Someone" instead.
    const std::string who =
        s.villagers.empty()
            ? std::string("Someone")
            : s.villagers[static_cast<size_t>(rng.index(static_cast<int>(s.villagers.size())))].name;
    body->add(
        Kit::para(qs(Quips::pick(Quips::for_era(s, Quips::AWAY), rng, Json::object({{"v", who}}))), 15));
  }
  const double gold = a.gain("gold");
  // Gold that did not grow gets no inset, and neither made_goods nor used_line picks it up.
  if (gold > 0) {
    Panel* inset = Kit::panel(QStringLiteral("Inset"));
    inset->setFixedHeight(60);
    auto* row = new QHBoxLayout(inset);
    row->setContentsMargins(0, 0, 0, 0);
    // Created before the icon and the amount join the inset: Qt stacks later children higher, so
    // the coins stay behind the figure.
    if (!calm) new CoinBurst(inset);
    row->addStretch(1);
    auto* inner = new QHBoxLayout();
    inner->setSpacing(10);
    inner->addWidget(Icons::rect(QStringLiteral("gold"), 40), 0, Qt::AlignVCenter);
    // The amount keeps its 30 px where it fits; on a narrow phone the word goes, then the size.
    FigureLabel* amount = Kit::figure(QString(), QString(), 30, false, false);
    amount->set_floor_px(18);
    amount->setObjectName(QStringLiteral("away_gold"));
    count_up(amount, gold, res_label(s, "gold"), 0.0, calm);
    inner->addWidget(amount, 0, Qt::AlignVCenter);
    row->addLayout(inner);
    row->addStretch(1);
    body->add(inset);
  }
  const auto goods = made_goods(a);
  // Pairs each resource id with its icon on the card, so that Collect can start a flight from
  // there.
  std::vector<std::pair<std::string, IconView*>> cells;
  if (!goods.empty()) {
    auto* grid_w = new QWidget();
    auto* g = new QGridLayout(grid_w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    // Larger text gets two wider columns instead of three.
    const int cols = UiTheme::display().text_scale >= 1.15 ? 2 : 3;
    for (size_t i = 0; i < goods.size(); ++i) {
      const auto& [r, n] = goods[i];
      Panel* cell = Kit::panel(QStringLiteral("Inset"));
      cell->setObjectName(QStringLiteral("away_cell"));
      // The cell shows only an icon and a bare figure, so the name is spoken from here. It carries
      // the final amount from the start, while the visible figure may still be counting.
      cell->setAccessibleName(QStringLiteral("%1 %2").arg(Kit::fmt(n), res_label(s, r)));
      cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      auto* row = new QHBoxLayout(cell);
      row->setContentsMargins(10, 8, 8, 8);
      row->setSpacing(6);
      IconView* icon = Icons::rect(qs(r), 26);
      row->addWidget(icon, 0, Qt::AlignVCenter);
      FigureLabel* amount = Kit::figure(QString(), QString(), 16);
      // The cells start one after another, 0.08 s apart: the first after 0.25 s, the third after
      // 0.41 s.
      count_up(amount, n, QString(), 0.25 + 0.08 * static_cast<double>(i), calm);
      row->addWidget(amount, 1, Qt::AlignVCenter);
      // Fills row by row: with three columns the fifth cell (i = 4) lands in row 1, column 1; with
      // two columns in row 2, column 0.
      g->addWidget(cell, static_cast<int>(i) / cols, static_cast<int>(i) % cols);
      cells.emplace_back(r, icon);
    }
    body->add(grid_w);
  }
  const QString used = AwayText::used_line(s, a);
  if (!used.isEmpty()) body->add(Kit::para(used, 13, true));
  const QString stores = AwayText::stores_note(s, a);
  if (!stores.isEmpty()) {
    Label* note = Kit::para(stores, 14, true);
    note->setObjectName(QStringLiteral("away_stores"));
    body->add(note);
  }
  if (!a.moments.empty()) {
    body->add(Kit::divider());
    body->add(Kit::kicker(QStringLiteral("While you were away")));
    for (const std::string& line : a.moments) {
      Box* row = Kit::hbox(8);
      row->add(Icons::rect(QStringLiteral("star"), 18), 0, Qt::AlignTop);
      row->add(Kit::para(qs(line), 15), 1);
      body->add(row);
    }
  }
  auto* sa = new QScrollArea();
  sa->setObjectName(QStringLiteral("away_scroll"));
  sa->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll what happened while you were away"));
  // The body takes the viewport's width, so its text wraps there and needs no sideways scrolling.
  sa->setWidgetResizable(true);
  sa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sa->setFrameShape(QFrame::NoFrame);
  sa->setAutoFillBackground(false);
  sa->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  body->layout()->setContentsMargins(0, 0, 8, 0);  // room for the scroll bar when it shows
  sa->setWidget(body);
  col->addWidget(sa);

  // Added to the card below the scroll area, not to the body, so it does not scroll away with a
  // long summary.
  Button* collect_b = Kit::button(QStringLiteral("Collect"), QStringLiteral("SpendButton"));
  collect_b->setObjectName(QStringLiteral("away_collect"));
  collect_b->set_min_height(56);
  collect_b->setMinimumHeight(56);
  col->addWidget(collect_b);
  grid->addWidget(card, 0, 0, Qt::AlignCenter);

  MainScreen* m = &m_;
  QPointer<MainScreen> self(m);
  // The captured icons lie on the same card as the button, which is also the connection's context.
  // The main screen is held by a QPointer because the card does not own it.
  QObject::connect(collect_b, &QPushButton::clicked, collect_b, [self, collect_b, cells] {
    if (!self) return;
    Sound::play("collect");
    if (Settings::get(self->state(), Settings::HAPTICS) && vibration().handheld()) vibration().vibrate(30);
    const QPointF from = QPointF(collect_b->mapToGlobal(collect_b->rect().center()));
    if (!UiTheme::display().reduce_motion) {
      QLabel* gold_l = self->top_bar()->gold_label();
      const QPointF to = QPointF(gold_l->mapToGlobal(QPoint(0, gold_l->height() / 2)));
      QPointer<QLabel> g(gold_l);
      Effects::fly(self->fx_layer(), QStringLiteral("gold"), from, to, 8,
                   [g] {
                     if (g) Kit::pop(g);
                   },
                   {.px = 22, .spread_x = 40.0, .spread_y = 10.0, .stagger = 0.05});
      for (const auto& [r, icon] : cells) {
        // The resource table starts with gold, which has no cell, so table position 3 is cell 2.
        // Gold itself would give -1 and is skipped.
        const int k = Defs::resource_index(r) - 1;
        if (k < 0 || k >= TopBar::CELLS) continue;
        QPointer<Panel> bubble(self->top_bar()->bubble(k));
        // A cell that is not showing offers no place to land, so its icon stays on the card.
        if (!bubble || !bubble->isVisible()) continue;
        self->fly(qs(r), QPointF(icon->mapToGlobal(icon->rect().center())), self->header_point(r), 2,
                  [bubble] {
                    if (bubble) Kit::pop(bubble);
                  });
      }
    }
    // Comes after the flights, whose starting points are read from widgets on this card while it
    // is still laid out on the screen.
    self->clear_overlay(true);
    // The question opens once this press has been handled.
    if (self->notify() && self->notify()->can_ask(self->state()))
      QTimer::singleShot(0, self, [self] {
        if (self) WelcomeBackCard::ask_notifications(*self);
      });
  });
  m_.sheets().fit_scroll(sa, body, SHARE);
  // Only the card fades, not its container, and the call does not depend on `calm`.
  Tween::fade(card, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  return container;
}

void WelcomeBackCard::ask_notifications(MainScreen& m) {
  GameState& s = m.state();
  // Set and saved before the sheet opens, so the question counts as asked even if the player
  // closes it without choosing.
  Settings::set(s.settings, Settings::NOTIF_ASKED, true);
  if (m.game()) m.game()->save();
  MainScreen* mp = &m;
  QPointer<MainScreen> self(mp);
  std::vector<OptionRow> rows;
  OptionRow yes = choice_row(
      QStringLiteral("Yes, tell me"),
      [self] {
        // Yes only asks for the permission; this handler changes no setting and saves nothing.
        if (self && self->notify()) self->notify()->ask_permission();
      },
      QStringLiteral(
          "One message when your villagers' shift ends, nothing else. Change it any time in Settings."));
  yes.selected = true;
  rows.push_back(yes);
  rows.push_back(choice_row(
      QStringLiteral("No thanks"),
      [self] {
        if (!self) return;
        // No turns the setting off through the game's settings_changes and saves at once. Without
        // a game the handler does nothing.
        if (self->game()) self->game()->settings_changes.set(self->state(), Settings::NOTIFICATIONS, false);
        if (self->game()) self->game()->save();
      },
      QStringLiteral("You can switch it on later in Settings")));
  m.open_sheet(QStringLiteral("A note when they stop working?"), rows);
}

}  // namespace tarrowen
