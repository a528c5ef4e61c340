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
#include "pages/hud.hpp"
#include "shell/coach_targets.hpp"
#include "shell/main_screen.hpp"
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

}  // namespace

GuideCoach::GuideCoach(Hud& hud, GameManager* gm, std::unique_ptr<CoachTargets> targets, QWidget* parent)
    : Panel(QStringLiteral("Card"), parent), hud_(hud), gm_(gm), targets_(std::move(targets)) {
  setObjectName(QStringLiteral("guide_coach"));
  hide();
  auto* line = new QHBoxLayout(this);
  line->setSpacing(12);
  line->addWidget(new Stripe(UiTheme::P.accent));

  auto* col = Kit::vbox(2);
  auto* top = Kit::hbox(6);
  kicker_ = Kit::kicker(QString());
  kicker_->setObjectName(QStringLiteral("coach_kicker"));
  top->add(kicker_, 1, Qt::AlignVCenter);
  skip_ = Kit::button(QStringLiteral("Skip"), QStringLiteral("NavButton"));
  skip_->setObjectName(QStringLiteral("coach_skip"));
  // A 36 px button drawn inside a 44 px target, so the coach stays slim and a finger still finds it.
  skip_->set_min_height(44);
  skip_->setMinimumHeight(44);
  skip_->set_tap_pad(4);
  // Beside the kicker on a narrow phone with large text, "Skip tour?" draws smaller rather than push the card
  // wide.
  skip_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  skip_->set_one_line(true);
  font_px(skip_, 13);
  top->add(skip_, 0, Qt::AlignVCenter);
  col->add(top);

  auto* mid = Kit::hbox(10);
  title_ = Kit::para(QString(), 16);
  title_->setObjectName(QStringLiteral("coach_title"));
  mid->add(title_, 1, Qt::AlignVCenter);
  go_ = Kit::button(QString(), QStringLiteral("SpendButton"));
  go_->setObjectName(QStringLiteral("coach_go"));
  go_->set_min_height(44);
  go_->setMinimumHeight(44);
  go_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  font_px(go_, 14);
  mid->add(go_, 0, Qt::AlignVCenter);
  col->add(mid);

  body_ = Kit::para(QString(), 13, true);
  body_->setObjectName(QStringLiteral("coach_body"));
  col->add(body_);
  line->addWidget(col, 1);

  connect(skip_, &QPushButton::clicked, this, [this] { on_skip(); });
  connect(go_, &QPushButton::clicked, this, [this] { on_go(); });
  // The first update as soon as the coach is on the screen.
  QTimer::singleShot(0, this, [this] { poll(); });
}

GuideCoach::~GuideCoach() = default;

GuideCoach* GuideCoach::make(MainScreen& main) {
  auto* c = new GuideCoach(main, main.game(), coach_targets(main));
  main.keep_coach(c);
  return c;
}

GuideCoach* GuideCoach::on_screen(MainScreen& main) {
  // Only the newest can be staying: a new one is made only when none stays.
  GuideCoach* c = main.coach();
  return c && !c->leaving() ? c : nullptr;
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
  box->insertWidget(at < 0 ? box->count() : at, make(main));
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
  poll();
}

Guide::Context GuideCoach::context(GameState& s) {
  if (!Settings::get(s, Settings::SEEN_VILLAGER_INFO) && targets_->villager_sheet_open())
    Settings::set(s.settings, Settings::SEEN_VILLAGER_INFO, true);  // rides on the next save
  Guide::Context c;
  c.inspect_ready = !inspect_how().isEmpty();
  c.inspected = Settings::get(s, Settings::SEEN_VILLAGER_INFO);
  return c;
}

void GuideCoach::poll() {
  if (leaving_ || !gm_) return;
  GameState& s = gm_->state;
  const std::string step = Guide::advance(s, context(s));
  if (step.empty()) {
    leave();
    return;
  }
  const QString id = qs(step);
  if (id != step_) {
    if (!step_.isEmpty()) {
      Sound::play("collect");
      Kit::pop(this);
    }
    step_ = id;
    skip_until_ = 0;
  }
  const GuideCard card = Guide::card(s, step, Simulation::hire_cost(s), inspect_how().toStdString());
  const auto place = std::find(Guide::STEPS.begin(), Guide::STEPS.end(), step) - Guide::STEPS.begin() + 1;
  const QString kicker = QStringLiteral("FIRST STEPS  %1 / %2").arg(place).arg(Guide::STEPS.size());
  if (kicker_->text() != kicker) kicker_->setText(kicker);
  if (title_->text() != qs(card.title)) title_->setText(qs(card.title));
  if (body_->text() != qs(card.body)) body_->setText(qs(card.body));
  if (go_->text() != qs(card.button)) {
    go_->setText(qs(card.button));
    go_->updateGeometry();
  }
  const QString skip =
      env().monotonic_ms() < skip_until_ ? QStringLiteral("Skip tour?") : QStringLiteral("Skip");
  if (skip_->text() != skip) {
    skip_->setText(skip);
    skip_->updateGeometry();
  }
  show();
}

void GuideCoach::on_skip() {
  if (leaving_) return;
  Sound::play("click");
  const int64_t now = env().monotonic_ms();
  if (now < skip_until_) {
    Guide::skip(gm_->state);
    leave();
    return;
  }
  skip_until_ = now + SKIP_CONFIRM_MS;
  skip_->setText(QStringLiteral("Skip tour?"));
  skip_->updateGeometry();
}

void GuideCoach::on_go() {
  if (leaving_ || !gm_) return;
  Sound::play("click");
  GameState& s = gm_->state;
  const GuideCard card = Guide::card(s, step_.toStdString());
  const std::string& action = card.action;
  // The Work page may never have been shown: its cards and hire button are made on a refresh.
  if (action == "cards" || action == "job" || action == "details" || action == "hire")
    targets_->prepare_work();
  if (action == "got_it") {
    Guide::finish(s);
    leave();
  } else if (action == "build") {
    targets_->show_building(card.target.empty() ? std::string("tavern") : card.target);
  } else if (action == "cards") {
    point_at(card_part(QStringLiteral("panel")));
  } else if (action == "job") {
    point_at(card_part(QStringLiteral("job")));
  } else if (action == "details") {
    point_at(card_part(QStringLiteral("details")));
  } else if (action == "hire") {
    point_at(targets_->hire_button());
  }
}

QWidget* GuideCoach::card_part(const QString& what) {
  QWidget* panel = targets_->first_card();
  if (!panel) return nullptr;
  if (what == QLatin1String("job")) return targets_->first_job_button();
  if (what == QLatin1String("details")) {
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
      if (b->text() == QLatin1String("Details")) return b;
    return nullptr;
  }
  return panel;
}

void GuideCoach::point_at(QWidget* target) {
  hud_.go_page(Kit::PAGE_WORK);
  if (!target) return;
  QPointer<QWidget> guard(target);
  QPointer<GuideCoach> self(this);
  // After this frame and one more: the page has been laid out by then.
  QTimer::singleShot(0, this, [self, guard] {
    if (!self) return;
    QTimer::singleShot(0, self, [self, guard] {
      if (self && guard) self->scroll_to(guard);
    });
  });
}

void GuideCoach::scroll_to(QWidget* target) {
  QScrollArea* sa = targets_->work_scroller();
  if (!sa || !target) return;
  QScrollBar* bar = sa->verticalScrollBar();
  const int target_top = target->mapToGlobal(QPoint(0, 0)).y();
  const int scroller_top = sa->mapToGlobal(QPoint(0, 0)).y();
  bar->setValue(target_top - scroller_top + bar->value() - 12);  // the bar keeps it in range
  Kit::pop(target);
}

void GuideCoach::leave() {
  if (leaving_) return;
  leaving_ = true;
  hide();
  deleteLater();  // after the current event: a button of this coach may be calling
}

}  // namespace tarrowen
