/*
 * Shows one card per entry of Defs::SKILLS and fills it from the game state. refresh() is the
 * entry: its first call builds the cards, then each call reorders them by the village's best level
 * and rewrites what changed. The cards live in rows_, keyed by skill name, so building, sorting
 * and updating reach the same widgets. A press on a card leads to open_skill() and a press on its
 * inner button to try_skill(); both read gm_.state at that moment, not the state last given to
 * refresh(), and hand a list of rows to the Hud.
 */
#include "pages/work/skills_view.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/ranks.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/traits.hpp"
#include "core/xp.hpp"
#include "pages/common/portrait.hpp"
#include "pages/common/tiers.hpp"
#include "pages/common/villager_parts.hpp"
#include "pages/hud.hpp"
#include "ui/icons.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"
#include "ui/kit_style.hpp"
#include "ui/sound.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

using VillagerParts::skill_name;

namespace {

// The length is passed along because a string_view need not end in a null byte.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

/// The whole card is one button: its height follows the content column inside it.
class CardButton : public Button {
 public:
  CardButton() : Button(QString(), QStringLiteral("CardButton")) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  bool hasHeightForWidth() const override { return true; }
  // The layout's total height includes its margins, so this is the full card: content needing 50
  // px gives 64, content needing 120 gives 120.
  int heightForWidth(int w) const override {
    const int inner = layout() ? layout()->totalHeightForWidth(w) : 0;
    return std::max(64, inner);
  }
  QSize sizeHint() const override {
    const QSize s = layout() ? layout()->totalSizeHint() : QSize(200, 64);
    return {s.width(), std::max(64, s.height())};
  }
  // A fixed size instead of the layout's minimum, so long text in a card does not raise the width
  // the page has to grant.
  QSize minimumSizeHint() const override { return {120, 64}; }
};

// Every widget under `w` lets the pointer through to the card.
void ignore_touches(QWidget* w) {
  // findChildren() sees the widgets that exist now, at any depth, so this has to run after the
  // last child is added.
  w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  for (QWidget* c : w->findChildren<QWidget*>()) c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

QPixmap portrait_of(const GameState& s, const VillagerRecord& v) {
  return portrait(s, v, 52, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

// The row colour of a villager's tier above Common; none for Common and the automaton.
QColor tier_color_of(const VillagerRecord& v) {
  // "None" is an invalid QColor; callers test isValid() before using it.
  return !v.automaton && Traits::tier(v) > 0 ? Work::tier_color(Traits::tier(v)) : QColor();
}

// The "›" at the end of a card's top row.
Label* chevron() { return Kit::label(QStringLiteral("›"), 24, true); }

// The best villager in a skill: most xp above 0, the first in village order on a tie; -1 for none.
int best_of(const GameState& s, int k) {
  int best = -1;
  for (int i = 0; i < int(s.villagers.size()); ++i) {
    const double xp = s.villagers[size_t(i)].xp[size_t(k)];
    // The strict comparison keeps the earlier villager on equal xp: 0, 5, 5 gives index 1.
    if (xp > 0.0 && (best < 0 || xp > s.villagers[size_t(best)].xp[size_t(k)])) best = i;
  }
  return best;
}

QString goal_text(int level) {
  // A next level of 0 or less means no rank is left. Otherwise level 3 with the next rank at 5
  // reads "2 levels to" and that rank's title.
  const int next = Ranks::next_at(level);
  if (next <= 0) return QStringLiteral("The highest rank there is.");
  const int missing = next - level;
  return QStringLiteral("%1 level%2 to %3")
      .arg(missing)
      .arg(missing == 1 ? "" : "s")
      .arg(q(Ranks::title(next)));
}

}  // namespace

SkillsView::SkillsView(GameManager& gm, Hud* hud, QWidget* parent)
    : Box(Qt::Vertical, 8, parent), gm_(gm), hud_(hud) {
  setObjectName(QStringLiteral("skills_view"));
}

// Setting skills_box_ also marks the view as built, which refresh() tests. The cards go in by
// table order here; sort_rows() arranges them afterwards.
void SkillsView::build() {
  add(Kit::kicker_info(QStringLiteral("Skills"), QStringLiteral("Skills and ranks"),
                       Kit::InfoBody(std::function<QString()>([] { return InfoTexts::skills(); }))));
  skills_box_ = Kit::vbox(8);
  add(skills_box_);
  for (std::string_view skill : Defs::SKILLS) make_row(std::string(skill));
}

void SkillsView::make_row(const std::string& skill) {
  // Creates the entry on first use. A std::map keeps its elements in place, so later rows do not
  // move this one.
  SkillCard& c = rows_[skill];
  auto* card = new CardButton();
  card->setObjectName(QStringLiteral("skill_%1").arg(QString::fromStdString(skill)));
  c.panel = card;
  auto* col = new QVBoxLayout(card);
  // 14 px inside the painted card, which sits inside the room of its shadow.
  col->setContentsMargins(QMargins(14, 14, 14, 14) +
                          shadow_pad(button_style_for(QStringLiteral("CardButton")).normal));
  col->setSpacing(6);

  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  c.icon = new IconView(QString(), 28);
  c.icon->setFixedSize(28, 28);
  top->addWidget(c.icon, 0, Qt::AlignVCenter);
  c.name = Kit::elided(skill_name(skill), 19);
  top->addWidget(c.name, 1, Qt::AlignVCenter);
  c.badge = Kit::panel(QStringLiteral("Chip"));
  auto* bl = new QHBoxLayout(c.badge);
  c.rank = Kit::kicker(QString());
  bl->addWidget(c.rank);
  top->addWidget(c.badge, 0, Qt::AlignVCenter);
  top->addWidget(chevron(), 0, Qt::AlignVCenter);
  col->addLayout(top);

  auto* mid = new QHBoxLayout();
  mid->setSpacing(8);
  c.lvl = Kit::para(QString(), 15, true);
  mid->addWidget(c.lvl, 1, Qt::AlignVCenter);
  c.try_btn = Kit::button(QStringLiteral("Try it"));
  c.try_btn->setObjectName(QStringLiteral("try"));
  // The text scale is read once, when the card is built. int() drops the fraction: a scale of 1.25
  // gives 18.75, so 18 px.
  QFont f = c.try_btn->font();
  f.setPixelSize(int(15 * UiTheme::display().text_scale));
  c.try_btn->setFont(f);
  c.try_btn->setFixedHeight(48);
  c.try_btn->set_one_line(true);
  c.try_btn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  c.try_btn->setAccessibleName(QStringLiteral("Try %1").arg(skill_name(skill)));
  // Hidden until update_row() finds that the skill can be tried.
  c.try_btn->hide();
  mid->addWidget(c.try_btn, 0, Qt::AlignVCenter);
  col->addLayout(mid);

  c.bar = new ThinBar(6);
  col->addWidget(c.bar);
  c.goal = Kit::para(QString(), 13, true);
  col->addWidget(c.goal);
  c.desc = Kit::para(QString(), 14, true);
  col->addWidget(c.desc);

  // Inside the button the lines would take its bold face; they keep the body's.
  for (Label* l : {c.lvl, c.goal, c.desc}) {
    QFont body = l->font();
    body.setWeight(UiTheme::current().default_font.weight());
    l->setFont(body);
  }
  ignore_touches(card);
  // The call above also switched off the card itself and the inner button, so both are switched on
  // again after it. A press on a label or the bar then lands on the card, while one on "Try it"
  // stays with that button.
  card->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  c.try_btn->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  // The skill is captured by value, since the parameter may be gone by the time of a click.
  connect(card, &QPushButton::clicked, this, [this, skill] { open_skill(skill); });
  connect(c.try_btn, &QPushButton::clicked, this, [this, skill] { try_skill(skill); });
}

void SkillsView::sort_rows(const GameState& s) {
  std::vector<std::pair<int, int>> order;  // (best level, table index)
  for (int k = 0; k < Defs::SKILL_COUNT; ++k) order.emplace_back(VillagerParts::village_best(s, k), k);
  // A stable sort keeps table order among equal levels: best levels 2, 5, 5 give the order 1, 2,
  // 0.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList ids;
  for (const auto& [lvl, k] : order) ids << q(Defs::SKILLS[size_t(k)]);
  const QString key = ids.join(QLatin1Char(','));
  // Refreshes that leave the order as it was stop here, so the widgets are not taken out and put
  // back each time.
  if (key == order_key_) return;
  order_key_ = key;
  QBoxLayout* box = skills_box_->box_layout();
  for (const auto& [lvl, k] : order) {
    Button* card = rows_[std::string(Defs::SKILLS[size_t(k)])].panel;
    // removeWidget() takes the card out of the layout without deleting it, and addWidget() appends
    // it. Doing this for each card in turn leaves the layout in the new order.
    box->removeWidget(card);
    box->addWidget(card);
  }
}

void SkillsView::refresh(const GameState& s) {
  // Built on first use, before sorting and updating, which both need the widgets in rows_.
  if (!skills_box_) build();
  sort_rows(s);
  for (std::string_view skill : Defs::SKILLS) update_row(s, std::string(skill));
}

void SkillsView::update_row(const GameState& s, const std::string& skill) {
  SkillCard& c = rows_[skill];
  const int k = Defs::skill_index(skill);
  const int who = best_of(s, k);
  // With nobody above 0 xp, who is -1 and the village counts as having 0 xp, so the level, rank
  // and goal below still have a value to work from.
  const double xp = who >= 0 ? s.villagers[size_t(who)].xp[size_t(k)] : 0.0;
  const int level = Simulation::level_for_xp(xp);

  // The picture is set on the first update and kept from then on.
  if (!c.has_icon) {
    c.icon->set_pixmap(Icons::tex(QString::fromStdString(VillagerParts::product_of(skill)), 28));
    c.has_icon = true;
  }
  const QString lvl =
      who >= 0
          ? QStringLiteral("Lv %1, %2").arg(level).arg(QString::fromStdString(s.villagers[size_t(who)].name))
          : QStringLiteral("Lv 0, nobody has tried it");
  // The accessible name contains the same level text, so one test covers both and an unchanged
  // card is left alone.
  if (c.lvl->text() != lvl || c.panel->accessibleName().isEmpty()) {
    c.lvl->setText(lvl);
    // The whole card is a button: a screen reader names it by its skill and level.
    c.panel->setAccessibleName(QStringLiteral("%1, %2, open the skill").arg(skill_name(skill), lvl));
  }
  c.bar->set_value(who >= 0 ? VillagerParts::xp_step(xp).fraction : 0.0);

  const std::string_view job = Ranks::job_for(skill);
  // Offered while nobody has xp in the skill, somebody is listed to try it and its job is
  // unlocked. The empty test comes before job_unlocked(), so that call gets a real job id.
  const bool can_try =
      who < 0 && !Ranks::try_order(s, skill).empty() && !job.empty() && Simulation::job_unlocked(s, job);
  // isVisibleTo() asks whether the button would show if the card did. isVisible() would be false
  // for the whole card while the page is hidden, and the comparison would be wrong.
  if (c.try_btn->isVisibleTo(c.panel) != can_try) c.try_btn->setVisible(can_try);

  const QString chain = chain_text(s, skill);
  if (c.desc->text() != chain) c.desc->setText(chain);
  c.desc->setVisible(!chain.isEmpty());

  const int ri = Ranks::index(level);
  if (ri != c.rank_i) {
    // rank_i starts at -1, so the first fill does not pop the badge. Going from rank 1 to 2 pops;
    // falling from 2 to 1 just changes the title.
    if (c.rank_i >= 0 && ri > c.rank_i) Kit::pop(c.badge);
    c.rank_i = ri;
    c.rank->setText(q(Ranks::title(level)).toUpper());
  }
  const QString goal = goal_text(level);
  if (c.goal->text() != goal) c.goal->setText(goal);
}

// Works from the first job in table order that trains the skill; further jobs of the same skill
// are not described.
QString SkillsView::chain_text(const GameState& s, std::string_view skill) {
  const Defs::JobRow* first = nullptr;
  for (const Defs::JobRow& j : Defs::JOBS)
    if (j.skill == skill) {
      first = &j;
      break;
    }
  if (!first) return {};
  QStringList outs;
  for (const auto& o : first->outputs) outs << QString::fromStdString(Eras::label(s, "resources", o.res));
  QString text =
      QStringLiteral("%1 makes %2.")
          .arg(QString::fromStdString(Eras::label(s, "jobs", first->id)), outs.join(QStringLiteral(", ")));
  QStringList users;
  for (const Defs::JobRow& j : Defs::JOBS)
    for (const auto& o : first->outputs) {
      const auto takes = [&o](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&o](const auto& r) { return r.res == o.res; });
      };
      // Required and optional inputs both count as use.
      if (takes(j.inputs) || takes(j.optional)) users << QString::fromStdString(Eras::label(s, "jobs", j.id));
    }
  if (!users.isEmpty()) text += QStringLiteral(" Used by %1.").arg(users.join(QStringLiteral(", ")));
  return text;
}

void SkillsView::try_skill(const std::string& skill) {
  if (!hud_) return;
  Sound::play("click");
  const GameState& s = gm_.state;
  const std::string job(Ranks::job_for(skill));
  std::vector<OptionRow> rows;
  rows.push_back(header_row(QStringLiteral("Who tries it?")));
  // The choice captures these pointers and copies of the texts instead of the view, so it does not
  // depend on the view still being there.
  GameManager* g = &gm_;
  Hud* h = hud_;
  const QString sname = skill_name(skill);
  for (const int i : Ranks::try_order(s, skill)) {
    const VillagerRecord& v = s.villagers[size_t(i)];
    const QString name = QString::fromStdString(v.name);
    OptionRow r = choice_row(
        name + QStringLiteral(" becomes ") + QString::fromStdString(Eras::a_job(s, job)),
        [g, h, i, job, name, sname] {
          // A refused assignment ends here, with no sound, save or message. Saving comes after the
          // assignment so that the new job is in the save.
          if (!Simulation::assign_job(g->state, i, job)) return;
          Sound::play("collect");
          g->save();
          h->toast(QStringLiteral("%1 is trying %2").arg(name, sname));
        },
        v.job.empty() ? QStringLiteral("Resting")
                      : QStringLiteral("Now: %1").arg(QString::fromStdString(Eras::label(s, "jobs", v.job))));
    r.texture = portrait_of(s, v);
    if (const QColor c = tier_color_of(v); c.isValid()) r.color = c;
    // The header is already in the list, so the size is 1 just for the first candidate, which
    // becomes the preselected one.
    r.selected = rows.size() == 1;
    rows.push_back(std::move(r));
  }
  hud_->open_sheet(QStringLiteral("Try %1").arg(sname), rows);
}

void SkillsView::open_skill(const std::string& skill) {
  if (!hud_) return;
  const GameState& s = gm_.state;
  const int k = Defs::skill_index(skill);
  // A name outside the table has no xp column to read.
  if (k < 0) return;
  // Indices are sorted, not villagers, so each row still knows its place in the village, which
  // open_villager() needs. With xp 10, 40, 40 the order is 1, 2, 0.
  std::vector<int> order(s.villagers.size());
  for (int i = 0; i < int(order.size()); ++i) order[size_t(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&s, k](int a, int b) {
    return s.villagers[size_t(a)].xp[size_t(k)] > s.villagers[size_t(b)].xp[size_t(k)];
  });
  std::vector<OptionRow> rows;
  OptionRow head = header_row(QStringLiteral("Best first"));
  head.info = std::pair{skill_name(skill), Kit::InfoBody(chain_text(s, skill))};
  rows.push_back(std::move(head));
  Hud* h = hud_;
  QPointer<SkillsView> self(this);
  for (const int i : order) {
    const VillagerRecord& v = s.villagers[size_t(i)];
    const double xp = v.xp[size_t(k)];
    const int level = Simulation::level_for_xp(xp);
    OptionRow r = choice_row(
        QStringLiteral("%1 the %2")
            .arg(QString::fromStdString(v.name), QString::fromStdString(Eras::label(s, "classes", v.cls))),
        [self, h, i, skill] {
          // The view is also the timer's context object, so deleting it before the timer fires
          // cancels the step.
          if (!self) return;
          // Once the choice sheet has closed; its way back opens this ranking afresh.
          QTimer::singleShot(0, self.data(), [self, h, i, skill] {
            h->open_villager(i, [self, skill] {
              // Checked again, because the view can go away while the villager's sheet is open.
              if (self) self->open_skill(skill);
            });
          });
        });
    r.value = QStringLiteral("Lv %1").arg(level);
    if (xp > 0.0) {
      const int next = Ranks::next_at(level);
      r.sub = q(Ranks::title(level));
      // At level 4 with the next rank at 5, the line is the current title followed by ", 1 to" and
      // the next title. At the highest rank the title stands alone.
      if (next > 0) r.sub += QStringLiteral(", %1 to %2").arg(next - level).arg(q(Ranks::title(next)));
      r.bar = VillagerParts::xp_step(xp).fraction;
    } else {
      r.sub = QStringLiteral("Not tried yet");
    }
    r.texture = portrait_of(s, v);
    // A resting villager has no job to look up. Several rows can be marked, one for each villager
    // whose current job trains this skill.
    if (const Defs::JobRow* now = v.job.empty() ? nullptr : Defs::job(v.job); now && now->skill == skill) {
      r.selected = true;
      r.flavor = QStringLiteral("Working at it now");
    }
    if (const QColor c = tier_color_of(v); c.isValid()) r.color = c;
    rows.push_back(std::move(r));
  }
  hud_->open_sheet(skill_name(skill), rows);
}

}  // namespace tarrowen
