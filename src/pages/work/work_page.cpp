/*
 * Builds the Work page's widgets, brings them up to date from the game state and sends presses on
 * to the simulation or to sheets. refresh() is the hub: it rebuilds the list when the villager
 * count or roster revision differs from the one built, then updates either the skills view or the
 * cards. Cards and villagers are matched by index, so a rebuild is what keeps card i on villager
 * i. The scenes move with frame(), and refresh() ticks them while no frames arrive.
 */
#include "pages/work/work_page.hpp"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/quips.hpp"
#include "core/rules.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/taps.hpp"
#include "core/traits.hpp"
#include "pages/hud.hpp"
#include "pages/work/balance_sheet.hpp"
#include "pages/work/crew_card.hpp"
#include "pages/work/hire_sheet.hpp"
#include "pages/work/job_sheet.hpp"
#include "pages/work/skills_view.hpp"
#include "pages/work/unlock_screen.hpp"
#include "scenes/job_scene.hpp"
#include "ui/choice_group.hpp"
#include "ui/glow_button.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace Work {

namespace {

// The widening ring around a newcomer's card, on the effects layer.
class WelcomeRing : public QWidget {
 public:
  // `centre` is in the layer's coordinates, because the ring widget covers the whole layer. Mouse
  // events pass through it to whatever lies beneath.
  WelcomeRing(QWidget* layer, QPoint centre, QColor colour)
      : QWidget(layer), centre_(centre), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(layer->rect());
    show();
    raise();
  }
  void set_radius(double r) {
    r_ = r;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = colour_;
    // The ring fades as it widens: alpha is 0.75 at radius 60 and about 0.08 at 220, where
    // welcome() ends the animation. The clamp keeps a larger radius from giving a negative alpha.
    c.setAlphaF(float(std::clamp(1.0 - r_ / 240.0, 0.0, 1.0)));
    p.setPen(QPen(c, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(centre_), r_, r_);
  }

 private:
  QPoint centre_;
  QColor colour_;
  double r_ = 10;
};

}  // namespace
}  // namespace Work

using Work::WorkCard;

WorkPage::WorkPage(GameManager& gm, Hud& hud, QWidget* parent)
    : Page(gm, hud, parent), rng_(env().random_u64()) {
  // The switch between the list and the skills view; it shows once the skills view exists.
  switch_ = Kit::hbox(6);
  // Inside the cards' drawn edges, not their shadows'.
  switch_->box_layout()->setContentsMargins(Kit::card_side_inset(), 0, Kit::card_side_inset(), 0);
  auto* group = new ChoiceGroup(switch_);
  for (auto [key, text] : {std::pair{"villagers", "Villagers"}, std::pair{"skills", "Skills"}}) {
    Button* b = Kit::button(QString::fromLatin1(text), QStringLiteral("NavButton"));
    b->setObjectName(QString::fromLatin1(key));
    b->setAccessibleName(QStringLiteral("Show %1").arg(QString::fromLatin1(text).toLower()));
    const bool skills = std::string_view(key) == "skills";
    // The ids are what the `chosen` handler tests: 1 is the skills view, 0 the list.
    group->add(b, skills ? 1 : 0);
    switch_->add(b, 1);
  }
  connect(group, &ChoiceGroup::chosen, this, [this](int id) {
    const bool skills = id == 1;
    if (skills == showing_skills()) return;  // the view shown already
    Sound::play("click");
    show_skills(skills);
    // The page sits in the scroll area's viewport, so the area is two parents up. The view just
    // chosen starts at its top.
    if (auto* sa = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
      sa->verticalScrollBar()->setValue(0);
  });
  list_host_ = new QWidget();
  list_ = new QVBoxLayout(list_host_);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(10);
  skills_ = new SkillsView(gm, &hud);
  switch_->setVisible(skills_ != nullptr);
  body()->addWidget(switch_);
  body()->addWidget(list_host_);
  body()->addWidget(skills_);
  body()->addStretch(1);
  // The choice is read from the Hud's memory, so a new page opens on the view last shown.
  apply_view();
}

WorkPage::~WorkPage() = default;

QWidget* WorkPage::fx() const { return hud().fx_layer(); }

bool WorkPage::showing_skills() const { return hud().memory().skills_view; }

QWidget* WorkPage::card_panel(int i) const {
  return i >= 0 && i < int(cards_.size()) ? cards_[size_t(i)].panel : nullptr;
}

QWidget* WorkPage::job_button(int i) const {
  return i >= 0 && i < int(cards_.size()) ? cards_[size_t(i)].job_btn : nullptr;
}

QWidget* WorkPage::hire_button() const { return hire_btn_; }

void WorkPage::show_skills(bool on) {
  if (on == showing_skills()) return;
  hud().memory().skills_view = on;
  apply_view();
  if (!on) {
    const GameState& s = gm().state;
    // While the skills view shows, refresh() returns before update_card(), so `last` falls behind.
    // Catching it up here keeps old progress from being reported as an action just completed. Both
    // sizes bound the loop because the roster may have changed since the cards were built.
    for (size_t k = 0; k < cards_.size() && k < s.villagers.size(); ++k)
      cards_[k].last = s.villagers[k].progress;
  }
}

void WorkPage::apply_view() {
  // Without a skills view the list always shows.
  const bool skills = showing_skills() && skills_;
  list_host_->setVisible(!skills);
  if (skills_) skills_->setVisible(skills);
  for (QAbstractButton* b : switch_->findChildren<QAbstractButton*>()) {
    // With signals blocked, bringing the checks into line with the view does not count as a press.
    const QSignalBlocker block(b);
    b->setChecked((b->objectName() == QLatin1String("skills")) == showing_skills());
  }
}

void WorkPage::rebuild(const GameState& s) {
  // Starting again from 0 makes the next refresh work out whether the new crew card shows its
  // balance button.
  balance_acc_ = 0;
  while (QLayoutItem* it = list_->takeAt(0)) {
    if (QWidget* w = it->widget()) {
      // Hiding takes the old widget off the screen at once, while deletion waits for the event
      // loop. fix_stall() calls refresh() from inside a card button's click, so that button must
      // outlive the call.
      w->hide();
      w->deleteLater();
    }
    // takeAt() hands over the layout item, which does not own its widget, so the two are freed
    // separately.
    delete it;
  }
  cards_.clear();
  hire_btn_ = nullptr;

  crew_ = new Work::CrewCard();
  connect(crew_->balance_button(), &QPushButton::clicked, this, [this] { open_balance(); });
  list_->addWidget(crew_);

  for (int i = 0; i < int(s.villagers.size()); ++i) {
    // Appending to a deque leaves references to earlier records valid, so the record each
    // VillagerCard was given stays where it is.
    WorkCard& c = cards_.emplace_back();
    // Without a scene maker, the second argument depends on the index alone: 1, 7920, 15839 and so
    // on. It differs between cards and is the same after a rebuild.
    JobScene* scene = make_scene_ ? make_scene_() : new JobScene(nullptr, uint64_t(i) * 7919 + 1);
    auto* card = new Work::VillagerCard(c, scene);
    card->on_tap = [this, i] { tap_card(i); };
    connect(c.job_btn, &QPushButton::clicked, this, [this, i] {
      Sound::play("click");
      open_jobs(gm().state, i);
    });
    connect(c.details, &QPushButton::clicked, this, [this, i] {
      Sound::play("click");
      hud().open_villager(i);
    });
    connect(c.fix, &QPushButton::clicked, this, [this, i] { fix_stall(i); });
    list_->addWidget(card);
  }

  // Its colour swings up to 1.12 x while hiring is open and affordable.
  auto* hire = new GlowButton(QStringLiteral("Hire"), QStringLiteral("SpendButton"));
  hire_btn_ = hire;
  connect(hire, &QPushButton::clicked, this, [this] {
    const GameState& st = gm().state;
    // The limit is read at the press, not when the button was made. A full village is led to the
    // tavern instead of the hire sheet.
    if (int64_t(st.villagers.size()) >= st.max_villagers) {
      hud().show_building("tavern");
      return;
    }
    Sound::play("click");
    open_hire();
  });
  list_->addWidget(hire);

  // This pair is the key refresh() compares to decide whether the list still fits the state.
  built_for_ = int(s.villagers.size());
  built_rev_ = s.roster.value();
}

void WorkPage::refresh(const GameState& s) {
  // This comes before the skills check, so the crew card and the cards exist even when the page
  // opens on the skills view.
  if (built_for_ != int(s.villagers.size()) || built_rev_ != s.roster.value()) rebuild(s);
  if (showing_skills() && skills_) {
    static_cast<SkillsView*>(skills_)->refresh(s);
    return;
  }

  // The plan is worked out on one refresh in ten: the 1st, 11th, 21st and so on after a rebuild.
  if (++balance_acc_ % 10 == 1) crew_->balance_button()->setVisible(!balance_plan(s).empty());
  crew_->update_from(s);

  const int64_t now = env().monotonic_ms();
  QWidget* layer = fx();
  for (int i = 0; i < int(cards_.size()) && i < int(s.villagers.size()); ++i) {
    WorkCard& c = cards_[size_t(i)];
    const QString gain = Work::update_card(c, s, i, now);
    if (!gain.isEmpty() && layer && c.icon->isVisible()) {
      const VillagerRecord& v = s.villagers[size_t(i)];
      const Defs::JobRow* job = Defs::job(v.job);
      const QString out = job && !job->outputs.empty()
                              ? QString::fromUtf8(job->outputs[0].res.data(), int(job->outputs[0].res.size()))
                              : QString();
      // The gain rises from 58% across the scene, 4 pixels below its top edge: x is 58 in a scene
      // 100 wide.
      const QPoint at = c.icon->mapToGlobal(QPoint(int(0.58 * c.icon->width()), 4));
      Kit::float_text(layer, gain, at, UiTheme::P.accent_light, out, view_rect());
    }
  }
  update_hire(s);

  // Until the main screen hands the page its frames, the scenes move with the
  // refresh; behind a sheet they stand still as the frames do.
  if (!hud().overlay_busy() && (last_frame_ms_ < 0 || now - last_frame_ms_ > 500)) {
    // The first tick counts as 0.1 s. Later ones use the time since the last tick made here,
    // capped at 0.25 s, so a gap of 2 s does not make the scenes leap.
    const double dt = last_tick_ms_ < 0 ? 0.1 : std::clamp(double(now - last_tick_ms_) / 1000.0, 0.0, 0.25);
    last_tick_ms_ = now;
    for (WorkCard& c : cards_) c.icon->tick(dt);
  }
}

void WorkPage::frame(double dt) {
  // The time is noted even when the skills view is up. refresh() leaves the scenes alone until
  // more than 500 ms pass without a frame.
  last_frame_ms_ = env().monotonic_ms();
  if (showing_skills() && skills_) return;
  for (WorkCard& c : cards_) c.icon->tick(dt);
}

QRect WorkPage::view_rect() const {
  // The page scrolls in a view between the top bar and the tabs; outside it there is nothing of the page.
  auto* sa = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
  // Outside a scroll area the page itself is the view. The cast is there because this method is
  // const; only the position and size are read.
  QWidget* view = sa ? sa->viewport() : const_cast<WorkPage*>(this);
  return QRect(view->mapToGlobal(QPoint()), view->size());
}

void WorkPage::update_hire(const GameState& s) {
  if (!hire_btn_) return;
  const Work::HireButton b = Work::hire_button(s);
  if (hire_btn_->text() != b.text) hire_btn_->setText(b.text);
  if (hire_btn_->isEnabled() != b.enabled) hire_btn_->setEnabled(b.enabled);
  double glow = 0.0;
  // The sine swings the glow between 0 and 1, one full swing taking about 2.8 s. It stays 0 when
  // the button is disabled, the village is full or motion is reduced.
  if (b.enabled && !b.full && !UiTheme::display().reduce_motion)
    glow = 0.5 + 0.5 * std::sin(double(env().monotonic_ms()) / 450.0);
  static_cast<GlowButton*>(hire_btn_)->set_glow(glow);
}

// ---- taps

void WorkPage::tap_card(int i) {
  GameState& s = gm().state;
  if (i < 0 || i >= int(cards_.size())) return;
  // A tap the core turns down ends here: it makes no sound, earns no bonus and does not count
  // towards the quip bubble.
  if (!Simulation::tap(s, i)) return;
  Sound::play("tap");
  WorkCard& c = cards_[size_t(i)];
  c.icon->poke();
  const double extra = c.icon->judge_tap();
  if (extra > 0.0) Simulation::perfect_tap(s, i, extra);
  on_tap(i);
  Work::update_card(c, s, i, env().monotonic_ms());
}

void WorkPage::on_tap(int i) {
  WorkCard& c = cards_[size_t(i)];
  c.taps.push_back(env().monotonic_ms());
  // Taps that fell out of the window are dropped from the front. With the newest at 4000 ms one at
  // 0 still counts; at 4001 it goes.
  while (c.taps.size() > 1 && c.taps.back() - c.taps.front() > TAP_SPAM_WINDOW_MS)
    c.taps.erase(c.taps.begin());
  QWidget* layer = fx();
  if (int(c.taps.size()) >= TAP_SPAM_COUNT && layer) {
    // Emptying the list means the next bubble needs twelve new taps.
    c.taps.clear();
    const QString line = QString::fromStdString(Quips::pick(Quips::TAPPED, rng_));
    Kit::speech_bubble(layer, line, c.panel->mapToGlobal(QPoint(16, 8)));
  }
}

void WorkPage::fix_stall(int i) {
  GameState& s = gm().state;
  if (i < 0 || i >= int(s.villagers.size()) || s.villagers[size_t(i)].job.empty()) return;
  // The same villager changes jobs: it leaves the stalled one to make the missing resource itself.
  const std::string to = Work::supply_job(s, i);
  if (to.empty() || !Simulation::assign_job(s, i, to)) return;
  Sound::play("click");
  refresh(s);
}

// ---- sheets

void WorkPage::open_jobs(const GameState& s, int i, std::function<void()> back) {
  if (i < 0 || i >= int(s.villagers.size())) return;
  hud().open_sheet(Work::job_sheet_title(s, i), Work::job_rows(gm(), hud(), this, i, back), back);
}

void WorkPage::open_hire() {
  // Asking to see the travellers is what rolls them; the sheet itself only reads.
  Simulation::roll_candidates(gm().state);
  Work::HireFlow flow;
  // The callbacks may run after the page is gone. The QPointer then reads null and they do
  // nothing.
  QPointer<WorkPage> self(this);
  flow.arrived = [self] {
    if (!self) return;
    const GameState& s = self->gm().state;
    // The newcomer is taken to be the last villager in the list.
    const int i = int(s.villagers.size()) - 1;
    if (i < 0) return;
    // The newcomer is revealed first; its button leads to the greeting of its card.
    UnlockScreen::villager(self->hud(), s, s.villagers[size_t(i)], [self, i] {
      if (self) self->welcome(i);
    });
  };
  flow.reopen = [self] {
    if (self) self->open_hire();
  };
  std::vector<OptionRow> rows = Work::hire_rows(gm(), this, flow);
  hud().open_sheet(Work::hire_title(gm().state), rows);
}

std::vector<Simulation::PlanMove> WorkPage::balance_plan(const GameState& s) const {
  return Work::balance_plan(s, goal_source_);
}

void WorkPage::open_balance() {
  std::vector<OptionRow> rows = Work::balance_rows(gm(), goal_source_);
  if (rows.empty()) return;
  Sound::play("click");
  hud().open_sheet(Work::BALANCE_TITLE, rows);
}

// ---- the welcome

void WorkPage::welcome(int i) {
  hud().go_page(Kit::PAGE_WORK);
  QPointer<WorkPage> self(this);
  // Two frames later the page has made and placed the new card.
  QTimer::singleShot(40, this, [self, i] {
    if (!self) return;
    self->refresh(self->gm().state);
    // Pending layout requests are carried out now, so that the card's position read below is its
    // final one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (i >= int(self->cards_.size())) return;
    WorkCard& c = self->cards_[size_t(i)];
    QWidget* viewport = self->parentWidget();
    if (auto* sa = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr)) {
      const int y = c.panel->mapTo(self.data(), QPoint(0, 0)).y();
      sa->verticalScrollBar()->setValue(std::max(0, y - 8));
    }
    Kit::pop(c.panel);
    self->crew_->pop_count();
    const GameState& s = self->gm().state;
    if (i >= int(s.villagers.size())) return;
    const VillagerRecord& v = s.villagers[size_t(i)];
    // An automaton counts as tier 0 here, so it gets the pop but no ring.
    const int t = v.automaton ? 0 : Traits::tier(v);
    QWidget* layer = self->fx();
    if (t == 0 || UiTheme::display().reduce_motion || !layer) return;
    // Card and layer have different parents, so the centre goes through screen coordinates.
    const QPoint centre = layer->mapFromGlobal(c.panel->mapToGlobal(c.panel->rect().center()));
    auto* ring = new Work::WelcomeRing(layer, centre, Work::tier_color(t));
    // The animation is the ring's child, so deleting the ring when it finishes frees both.
    auto* anim = new QVariantAnimation(ring);
    anim->setStartValue(10.0);
    anim->setEndValue(220.0);
    anim->setDuration(int(Kit::MOTION.reveal * 1000));
    anim->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(anim, &QVariantAnimation::valueChanged, ring,
                     [ring](const QVariant& value) { ring->set_radius(value.toDouble()); });
    QObject::connect(anim, &QVariantAnimation::finished, ring, &QObject::deleteLater);
    anim->start();
  });
}

}  // namespace tarrowen
