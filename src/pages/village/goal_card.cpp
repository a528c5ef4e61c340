/*
 * Builds the card's widgets once and afterwards rewrites them in place for whichever goal is
 * current. update_goal() decides whether the card shows at all, and fill() then handles an
 * advance, an unlock goal or a cost goal, in that order of precedence. Widgets keep what the last
 * call left in them, so each branch of fill() must set the texts, the picture, the bar and the
 * action button itself. Clicks leave through the public callbacks, which may be unset.
 */
#include "pages/village/goal_card.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/prestige.hpp"
#include "pages/common/portrait.hpp"
#include "pages/village/sprite_pic.hpp"
#include "ui/kit.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

GoalCard::GoalCard(QWidget* parent) : Panel(QStringLiteral("Card"), parent) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(6);
  auto* top = new QHBoxLayout();
  top->setSpacing(10);
  thumb_ = new SpritePic(44, 44);
  top->addWidget(thumb_, 0, Qt::AlignCenter);
  auto* words = new QVBoxLayout();
  words->setSpacing(0);
  // Wraps rather than widening the card past a narrow screen beside the Balance button.
  kicker_ = Kit::para(QString(), 12);
  kicker_->setObjectName(QStringLiteral("goal_kicker"));
  kicker_->set_fixed_colour(UiTheme::readable(UiTheme::P.accent_light, UiTheme::P.panel));
  ElidedLabel* t = Kit::elided(QString(), 18);
  // Stored as a plain Label, but fill() casts it back to ElidedLabel without a check, so it has to
  // be created as one.
  title_ = t;
  title_->setObjectName(QStringLiteral("goal_title"));
  // Centred by stretches, not by alignment: an aligned layout is given its
  // plain size hint, and a wrapped kicker would lose its second line.
  words->addStretch(1);
  words->addWidget(kicker_);
  words->addWidget(title_);
  words->addStretch(1);
  top->addLayout(words, 1);
  balance_ = Kit::button(QStringLiteral("Balance"), QStringLiteral("NavButton"));
  balance_->setObjectName(QStringLiteral("balance"));
  balance_->setToolTip(QStringLiteral("Move villagers so this goal comes sooner"));
  balance_->set_one_line(true);
  // Starts hidden, and nothing else in this class shows it; that is left to the user of
  // balance_button().
  balance_->hide();
  top->addWidget(balance_, 0, Qt::AlignVCenter);
  col->addLayout(top);

  bar_ = new ThinBar(10);
  bar_->setObjectName(QStringLiteral("goal_bar"));
  col->addWidget(bar_);
  sub_ = Kit::para(QString(), 14, true);
  sub_->setObjectName(QStringLiteral("goal_sub"));
  col->addWidget(sub_);
  act_ = Kit::button(QString(), QStringLiteral("SpendButton"));
  act_->setObjectName(QStringLiteral("goal_act"));
  act_->hide();
  QSizePolicy sp = act_->sizePolicy();
  // Preferred lets the layout make the button narrower than its size hint, so a long building name
  // in its text presses less on the card's width.
  sp.setHorizontalPolicy(QSizePolicy::Preferred);
  act_->setSizePolicy(sp);
  col->addWidget(act_);

  connect(balance_, &QAbstractButton::clicked, this, [this] {
    if (balance_pressed) balance_pressed();
  });
  // The target is read at click time, so set_act() can redirect the button without reconnecting
  // it. A building id wins over the page number.
  connect(act_, &QAbstractButton::clicked, this, [this] {
    if (!act_id_.empty()) {
      if (show_building) show_building(act_id_);
    } else if (go_page) {
      go_page(act_page_);
    }
  });
}

void GoalCard::set_act(const QString& text, const std::string& id, int page) {
  if (act_->text() != text) act_->setText(text);
  act_id_ = id;
  act_page_ = page;
  act_->show();
}

void GoalCard::update_goal(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g) {
  const bool advance = Prestige::can_advance(s);
  setVisible(advance || !g.empty());
  // A hidden card keeps its old content; the next call with something to show overwrites it.
  if (!advance && g.empty()) return;
  fill(s, rates, g, advance);
  // A goal without a picture gives its words the room.
  thumb_->setVisible(thumb_->has_picture());
}

void GoalCard::fill(const GameState& s, const Simulation::Amounts& rates, const GoalOption& g, bool advance) {
  auto set = [](Label* l, const QString& t) {
    if (l->text() != t) l->setText(t);
  };
  auto* t = static_cast<ElidedLabel*>(title_);
  if (advance) {
    const bool last = Prestige::is_last_age(s);
    set(kicker_, last ? QStringLiteral("READY TO FOUND") : QStringLiteral("READY TO ADVANCE"));
    t->set_full(qs(Prestige::next_goal(s)));
    set(sub_,
        QStringLiteral("Everything is in place. %1 on the Ages page.")
            .arg(last ? QStringLiteral("Found the colony") : QStringLiteral("The next age is one tap away")));
    // The picture shows the shrine of the age to come. The last age has no successor and uses its
    // own, and the min keeps the index inside the ERAS table.
    const int next = last ? s.age : std::min(s.age + 1, Defs::AGE_COUNT - 1);
    thumb_->set(std::string(Eras::ERAS[size_t(next)].id) + "_shrine");
    bar_->hide();
    set_act(QStringLiteral("Go to Ages"), "", Kit::PAGE_AGES);
    return;
  }
  if (g.unlock) {
    set(kicker_, qs(g.kicker));
    t->set_full(qs(g.name));
    set(sub_, qs(g.sub));
    thumb_->set("");
    bar_->hide();
    set_act(QStringLiteral("Show me"), "", g.page);
    return;
  }
  set(kicker_, qs(g.kicker));
  t->set_full(qs(upper_first(g.name)));
  // Unlock goals have already returned, so an empty id here means the new villager goal, pictured
  // by the first villager if there is one.
  if (g.id.empty() && !s.villagers.empty()) {
    // A strip holds every frame of the walk: its first frame is the picture.
    const VillagerRecord& v = s.villagers.front();
    // The key joins sprite, class and sex, so the portrait is drawn again only when one of these
    // changes and not on each refresh.
    const std::string key = goal_sprite(s, g) + ":" + v.cls + std::string(v.drawn_sex());
    if (key != thumb_->key()) thumb_->set_image(portrait(s, v, 44, devicePixelRatioF()).toImage(), key);
  } else {
    thumb_->set(goal_sprite(s, g));
  }
  // Kept in lower case for the tests on its first word; upper_first() is applied only to what is
  // displayed.
  const std::string tail = goal_tail(s, rates, g);
  if (tail.rfind("ready", 0) == 0) {
    set(sub_, qs(upper_first(tail)));
    bar_->hide();
    if (g.id.empty())
      set_act(QStringLiteral("Hire on the Work tab"), "", Kit::PAGE_WORK);
    else
      set_act(QStringLiteral("Build the %1").arg(qs(g.name)), g.id, Kit::PAGE_AGES);
    return;
  }
  const GoalProgress p = goal_progress(s, g);
  QString line = qs(upper_first(tail));
  // Adds stock, amount and name of the resource that lags most, such as 50 / 100. A "needs"
  // sentence already names its resource and is left alone.
  if (tail.rfind("needs", 0) != 0 && p.worst >= 0)
    line += QStringLiteral("  %1 / %2 %3")
                .arg(Kit::fmt(s.resources[size_t(p.worst)]), Kit::fmt(g.cost[size_t(p.worst)]),
                     qs(Eras::label(s, "resources", Defs::RESOURCES[size_t(p.worst)])));
  set(sub_, line);
  bar_->set_value(p.fraction);
  bar_->show();
  // A goal still being saved for has nothing to press, so a button left from an earlier goal is
  // put away.
  act_->hide();
}

}  // namespace tarrowen
