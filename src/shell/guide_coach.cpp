#include "shell/guide_coach.hpp"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/settings.hpp"
#include "core/simulation/hiring.hpp"
#include "pages/village/village_page.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/work_page.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The coach's colour stripe: the accent in force when the coach was made.
class Stripe : public QWidget {
 public:
  explicit Stripe(QColor c) : colour_(c) {
    setFixedWidth(4);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawRoundedRect(QRectF(rect()), 2, 2);
  }

 private:
  QColor colour_;
};

void font_px(QWidget* w, int px) {
  QFont f = w->font();
  f.setPixelSize(static_cast<int>(std::lround(px * UiTheme::display().text_scale)));
  w->setFont(f);
}

WorkPage* work_page(MainScreen& m) { return qobject_cast<WorkPage*>(m.page(Kit::PAGE_WORK)); }
VillagePage* village_page(MainScreen& m) { return qobject_cast<VillagePage*>(m.page(Kit::PAGE_VILLAGE)); }

// What the pages show the coach: the first villager card, its Job button, the hire button.
QWidget* first_card(WorkPage* w) { return w->_cards.empty() ? nullptr : w->_cards.front().panel; }
QWidget* first_job_button(WorkPage* w) { return w->_cards.empty() ? nullptr : w->_cards.front().job_btn; }
QWidget* hire_button(WorkPage* w) { return w->_hire_btn; }
// A villager sheet anywhere in the overlay, however it was opened.
bool villager_sheet_open(OverlayLayer* overlay) {
  if (!overlay) return false;
  for (const OverlayLayer::Element& e : overlay->elements())
    if (qobject_cast<VillagerInfo*>(e.w) || e.w->findChild<VillagerInfo*>()) return true;
  return false;
}
// The Village page scrolls the building's row into view and pops it.
void show_building(MainScreen& m, const std::string& id) {
  if (VillagePage* v = village_page(m)) v->show_building(id);
}

}  // namespace

GuideCoach::GuideCoach(MainScreen& hud, QWidget* parent) : Panel(QStringLiteral("Card"), parent), hud_(hud) {
  setObjectName(QStringLiteral("guide_coach"));
  hide();
  auto* line = new QHBoxLayout(this);
  line->setSpacing(12);
  line->addWidget(new Stripe(UiTheme::P.get("accent")));

  auto* col = Kit::vbox(2);
  auto* top = Kit::hbox(6);
  _kicker = Kit::kicker(QString());
  _kicker->setObjectName(QStringLiteral("coach_kicker"));
  top->add(_kicker, 1, Qt::AlignVCenter);
  _skip = Kit::button(QStringLiteral("Skip"), QStringLiteral("NavButton"));
  _skip->setObjectName(QStringLiteral("coach_skip"));
  // A 36 px button drawn inside a 44 px target, so the coach stays slim and a finger still finds it.
  _skip->set_min_height(44);
  _skip->setMinimumHeight(44);
  _skip->set_tap_pad(4);
  // Beside the kicker on a narrow phone with large text, "Skip tour?" draws smaller rather than push the card
  // wide.
  _skip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _skip->set_one_line(true);
  font_px(_skip, 13);
  top->add(_skip, 0, Qt::AlignVCenter);
  col->add(top);

  auto* mid = Kit::hbox(10);
  _title = Kit::para(QString(), 16);
  _title->setObjectName(QStringLiteral("coach_title"));
  mid->add(_title, 1, Qt::AlignVCenter);
  _go = Kit::button(QString(), QStringLiteral("SpendButton"));
  _go->setObjectName(QStringLiteral("coach_go"));
  _go->set_min_height(44);
  _go->setMinimumHeight(44);
  _go->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  font_px(_go, 14);
  mid->add(_go, 0, Qt::AlignVCenter);
  col->add(mid);

  _body = Kit::para(QString(), 13, true);
  _body->setObjectName(QStringLiteral("coach_body"));
  col->add(_body);
  line->addWidget(col, 1);

  connect(_skip, &QPushButton::clicked, this, [this] { _on_skip(); });
  connect(_go, &QPushButton::clicked, this, [this] { _on_go(); });
  // The first update as soon as the coach is on the screen.
  QTimer::singleShot(0, this, [this] { _update(); });
}

GuideCoach* GuideCoach::on_screen(MainScreen& main) {
  QAbstractButton* first_tab = main.tab(0);
  QWidget* bar = first_tab ? first_tab->parentWidget() : nullptr;
  QWidget* column = bar ? bar->parentWidget() : nullptr;
  if (!column) return nullptr;
  for (GuideCoach* c : column->findChildren<GuideCoach*>(QString(), Qt::FindDirectChildrenOnly))
    if (!c->leaving()) return c;
  return nullptr;
}

void GuideCoach::replay(MainScreen& main) {
  if (!main.game()) return;
  Guide::replay(main.state());
  // A coach on screen picks the restarted tour up at its next update.
  if (on_screen(main)) return;
  QWidget* bar = main.tab(0)->parentWidget();
  QWidget* column = bar->parentWidget();
  auto* box = column ? qobject_cast<QBoxLayout*>(column->layout()) : nullptr;
  if (!box) return;
  const int at = box->indexOf(bar);
  box->insertWidget(at < 0 ? box->count() : at, new GuideCoach(main));
}

QString GuideCoach::inspect_how() const {
  // The main screen opens villager sheets, so Details is always a way there.
  return QStringLiteral("Tap Details on a villager's card");
}

void GuideCoach::frame(double dt) {
  if (leaving_) return;
  gathered_ += dt;
  if (gathered_ + 1e-9 < REFRESH) return;
  gathered_ = 0.0;
  _update();
}

Guide::Context GuideCoach::_ctx(GameState& s) {
  if (!Settings::get(s, Settings::SEEN_VILLAGER_INFO) && villager_sheet_open(hud_.overlay()))
    Settings::set(s.settings, Settings::SEEN_VILLAGER_INFO, true);  // rides on the next save
  Guide::Context c;
  c.inspect_ready = !inspect_how().isEmpty();
  c.inspected = Settings::get(s, Settings::SEEN_VILLAGER_INFO);
  return c;
}

void GuideCoach::_update() {
  if (leaving_ || !hud_.game()) return;
  GameState& s = hud_.state();
  const std::string step = Guide::advance(s, _ctx(s));
  if (step.empty()) {
    _leave();
    return;
  }
  const QString id = qs(step);
  if (id != _step) {
    if (!_step.isEmpty()) {
      Sound::play("collect");
      Kit::pop(this);
    }
    _step = id;
    _skip_until = 0;
  }
  const GuideCard card = Guide::card(s, step, Simulation::hire_cost(s), inspect_how().toStdString());
  const auto place = std::find(Guide::STEPS.begin(), Guide::STEPS.end(), step) - Guide::STEPS.begin() + 1;
  const QString kicker = QStringLiteral("FIRST STEPS  %1 / %2").arg(place).arg(Guide::STEPS.size());
  if (_kicker->text() != kicker) _kicker->setText(kicker);
  if (_title->text() != qs(card.title)) _title->setText(qs(card.title));
  if (_body->text() != qs(card.body)) _body->setText(qs(card.body));
  if (_go->text() != qs(card.button)) {
    _go->setText(qs(card.button));
    _go->updateGeometry();
  }
  const QString skip =
      env().monotonic_ms() < _skip_until ? QStringLiteral("Skip tour?") : QStringLiteral("Skip");
  if (_skip->text() != skip) {
    _skip->setText(skip);
    _skip->updateGeometry();
  }
  show();
}

void GuideCoach::_on_skip() {
  if (leaving_) return;
  Sound::play("click");
  const int64_t now = env().monotonic_ms();
  if (now < _skip_until) {
    Guide::skip(hud_.state());
    _leave();
    return;
  }
  _skip_until = now + SKIP_CONFIRM_MS;
  _skip->setText(QStringLiteral("Skip tour?"));
  _skip->updateGeometry();
}

void GuideCoach::_on_go() {
  if (leaving_ || !hud_.game()) return;
  Sound::play("click");
  GameState& s = hud_.state();
  const GuideCard card = Guide::card(s, _step.toStdString());
  const std::string& action = card.action;
  WorkPage* work = work_page(hud_);
  // The Work page may never have been shown: its cards and hire button are made on a refresh.
  if (work && (action == "cards" || action == "job" || action == "details" || action == "hire"))
    work->refresh(s);
  if (action == "got_it") {
    Guide::finish(s);
    _leave();
  } else if (action == "build") {
    show_building(hud_, card.target.empty() ? std::string("tavern") : card.target);
  } else if (action == "cards") {
    _point_at(_card_part(QStringLiteral("panel")));
  } else if (action == "job") {
    _point_at(_card_part(QStringLiteral("job")));
  } else if (action == "details") {
    _point_at(_card_part(QStringLiteral("details")));
  } else if (action == "hire") {
    _point_at(work ? hire_button(work) : nullptr);
  }
}

QWidget* GuideCoach::_card_part(const QString& what) {
  WorkPage* work = work_page(hud_);
  QWidget* panel = work ? first_card(work) : nullptr;
  if (!panel) return nullptr;
  if (what == QLatin1String("job")) return first_job_button(work);
  if (what == QLatin1String("details")) {
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
      if (b->text() == QLatin1String("Details")) return b;
    return nullptr;
  }
  return panel;
}

void GuideCoach::_point_at(QWidget* target) {
  hud_._go_page(Kit::PAGE_WORK);
  if (!target) return;
  QPointer<QWidget> guard(target);
  QPointer<GuideCoach> self(this);
  // After this frame and one more: the page has been laid out by then.
  QTimer::singleShot(0, this, [self, guard] {
    if (!self) return;
    QTimer::singleShot(0, self, [self, guard] {
      if (self && guard) self->_scroll_to(guard);
    });
  });
}

void GuideCoach::_scroll_to(QWidget* target) {
  QScrollArea* sa = hud_.scroller(Kit::PAGE_WORK);
  if (!sa || !target) return;
  QScrollBar* bar = sa->verticalScrollBar();
  const int target_top = target->mapToGlobal(QPoint(0, 0)).y();
  const int scroller_top = sa->mapToGlobal(QPoint(0, 0)).y();
  bar->setValue(target_top - scroller_top + bar->value() - 12);  // the bar keeps it in range
  Kit::pop(target);
}

void GuideCoach::_leave() {
  if (leaving_) return;
  leaving_ = true;
  hide();
  deleteLater();  // after the current event: a button of this coach may be calling
}

}  // namespace tarrowen
