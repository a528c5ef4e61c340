/*
 * Dims the whole overlay and shows a dialog on a turning burst until a press fades it away.
 * villager() turns a record into texts and a picture for build(), which creates the widget, gives
 * it to the Hud, places the dialog and then starts sound, fade and motion. During the entrance the
 * live dialog waits off screen while Snapshot paints scaled pictures of it; home_ remembers where
 * it belongs, for painting and for testing presses. A timer advances spin_, which Burst reads
 * through a pointer. The button and a press outside both end in close(), which deletes the widget
 * after its fade.
 */
#include "pages/work/unlock_screen.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/traits.hpp"
#include "pages/common/portrait.hpp"
#include "pages/common/tiers.hpp"
#include "pages/hud.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace Reveal {

/// The rays and the disc behind the portrait, centred on the stage; it covers
/// the whole dialog so long rays reach past the stage.
class Burst : public QWidget {
 public:
  // The angle comes through a pointer, so frame() just changes spin_ and asks for a repaint.
  Burst(QWidget* dialog, QWidget* stage, int tier, const double* spin)
      : QWidget(dialog), stage_(stage), tier_(tier), spin_(spin) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Looked up at each paint, so a changed theme shows at the next one.
    const UnlockScreen::BurstLook look = UnlockScreen::burst_look(tier_);
    // The stage's centre is first found in the dialog's coordinates, then moved into this widget's
    // own. mapTo() requires the stage to be a descendant of the dialog.
    const QPointF c = QPointF(stage_->mapTo(parentWidget(), stage_->rect().center())) - QPointF(pos());
    p.setPen(Qt::NoPen);
    for (int k = 0; k < look.rays; ++k) {
      // Twelve rays stand 30 degrees apart. Each wedge spans 0.18 radians, about 10 degrees, which
      // leaves gaps of about 20.
      const double a = *spin_ + 2.0 * std::numbers::pi * k / look.rays;
      QPainterPath ray;
      ray.moveTo(c);
      ray.lineTo(c + look.reach * QPointF(std::cos(a - 0.09), std::sin(a - 0.09)));
      ray.lineTo(c + look.reach * QPointF(std::cos(a + 0.09), std::sin(a + 0.09)));
      ray.closeSubpath();
      // Strong and faint rays alternate. burst_look() gives even counts, so the pattern closes
      // without two equal neighbours.
      p.fillPath(ray, UiTheme::at_alpha(look.colour, k % 2 == 0 ? 0.22 : 0.12));
    }
    p.setBrush(UiTheme::at_alpha(look.colour, 0.18));
    p.drawEllipse(c, look.disc, look.disc);
  }

 private:
  QWidget* stage_;
  int tier_;
  const double* spin_;
};

/// The growing dialog of the entrance: a picture of the live dialog painted
/// scaled about its pivot while the dialog itself waits out of sight.
class Snapshot : public QWidget {
 public:
  explicit Snapshot(QWidget* parent) : QWidget(parent) {
    // Presses fall through to the screen, which compares them with the dialog's home.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
  }
  void set(const QPixmap& pm, QPointF at, QPointF pivot, double scale) {
    pm_ = pm;
    at_ = at;
    pivot_ = pivot;
    scale_ = scale;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (pm_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A point lands at pivot + scale * (point - pivot), so the pivot itself stays still: at scale
    // 0.9, something 100 px to its left is drawn 90 px to its left.
    p.translate(pivot_);
    p.scale(scale_, scale_);
    p.translate(-pivot_);
    p.drawPixmap(at_, pm_);
  }

 private:
  QPixmap pm_;
  QPointF at_, pivot_;
  double scale_ = 1.0;
};

/// The dialog panel: presses on it stay with it, so they never close the reveal.
class Dialog : public Panel {
 public:
  Dialog() : Panel(QStringLiteral("Dialog")) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

}  // namespace Reveal

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }
constexpr int FRAME_MS = 16;
// Where the entrance grows from: half the minimum width across, this far down.
constexpr double PIVOT_DOWN = 200.0;
}  // namespace

UnlockScreen::BurstLook UnlockScreen::burst_look(int t) {
  // Keeps the colour table's index in range. Tier 2 gives 20 rays, a reach of 94 and a disc of 54.
  t = std::clamp(t, 0, 3);
  BurstLook b;
  b.rays = 12 + 4 * t;
  b.reach = 70.0 + 12.0 * t;
  b.disc = 46.0 + 4.0 * t;
  const QColor bg = UiTheme::P.bg;
  b.colour =
      t == 0 ? UiTheme::P.accent : UiTheme::readable(QColor(q(Traits::TIER_COLORS[size_t(t)])), bg, 3.0);
  return b;
}

UnlockScreen* UnlockScreen::villager(Hud& hud, const GameState& s, const VillagerRecord& v,
                                     std::function<void()> on_go) {
  // An automaton is shown as tier 0 whatever its traits.
  const int t = v.automaton ? 0 : Traits::tier(v);
  const QString name = QString::fromStdString(v.name);
  // Stays when the villager has no traits or the first one is not in the table; further traits are
  // not shown.
  QString detail = QStringLiteral("Steady at every job.");
  if (!v.traits.empty())
    if (const Traits::TraitRow* tr = Traits::find(v.traits.front()))
      detail = QStringLiteral("%1: %2").arg(q(tr->name), q(tr->desc));
  const QPixmap pic = portrait(s, v, 116, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
  return build(hud, QStringLiteral("NEW VILLAGER"),
               QStringLiteral("%1 has joined %2!").arg(name, q(Eras::current(s).village)),
               QStringLiteral("the %1").arg(QString::fromStdString(Eras::label(s, "classes", v.cls))), pic, t,
               detail, QStringLiteral("Put %1 to work").arg(name), std::move(on_go));
}

UnlockScreen* UnlockScreen::build(Hud& hud, const QString& kicker, const QString& headline,
                                  const QString& sub, const QPixmap& picture, int tier, const QString& detail,
                                  const QString& button, std::function<void()> on_go) {
  auto* r = new UnlockScreen(kicker, headline, sub, picture, tier, detail, button, std::move(on_go));
  // The Hud keeps the callback, and the reveal deletes itself after closing, so the callback has
  // to check that it still exists.
  QPointer<UnlockScreen> guard(r);
  hud.open_card(r, [guard] {
    if (guard) guard->close();
  });
  // Reads the widget's own size, so it follows the hand-over to the Hud.
  r->place_dialog();
  // The constructor has clamped tier_ to 0..3, which fits the four sounds.
  Sound::play(TIER_SOUND[size_t(r->tier_)]);
  Tween::fade(r, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  // With reduced motion the dialog stands in place at once and the burst stays at angle 0; the
  // fade still runs.
  if (!UiTheme::display().reduce_motion) {
    r->start_entrance();
    r->timer_->start();
  }
  return r;
}

UnlockScreen::UnlockScreen(const QString& kicker, const QString& headline, const QString& sub,
                           const QPixmap& picture, int tier, const QString& detail, const QString& button,
                           std::function<void()> on_go)
    : opened_(env().monotonic_ms()), done_(std::move(on_go)), tier_(std::clamp(tier, 0, 3)) {
  setObjectName(QStringLiteral("unlock_screen"));
  // Qt paints no background of its own, so what lies beneath shows through the dimming of
  // paintEvent().
  setAttribute(Qt::WA_NoSystemBackground);

  dialog_ = new Reveal::Dialog();
  dialog_->setParent(this);
  dialog_->setObjectName(QStringLiteral("reveal_dialog"));
  auto* col = new QVBoxLayout(dialog_);
  col->setSpacing(10);

  Label* k = Kit::kicker(kicker);
  k->setAlignment(Qt::AlignCenter);
  col->addWidget(k, 0, Qt::AlignHCenter);

  auto* stage = new QWidget();
  stage->setFixedHeight(150);
  auto* sl = new QVBoxLayout(stage);
  sl->setContentsMargins(0, 0, 0, 0);
  auto* pframe = new Work::FramedPanel();
  pframe->set_box(Work::tier_frame(tier_, 6));
  pframe->setObjectName(QStringLiteral("reveal_frame"));
  auto* fl = new QVBoxLayout(pframe);
  IconView* pic = picture_view(picture, 96, 116);
  pic->setObjectName(QStringLiteral("reveal_picture"));
  pic->setAccessibleName(headline);
  fl->addWidget(pic, 0, Qt::AlignCenter);
  sl->addWidget(pframe, 0, Qt::AlignCenter);
  col->addWidget(stage);

  Label* head = Kit::para(headline, 22);
  head->setAlignment(Qt::AlignCenter);
  head->setObjectName(QStringLiteral("reveal_headline"));
  col->addWidget(head);

  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  row->addStretch(1);
  // The villager's title gives way before the tier's marks and name.
  ElidedLabel* s = Kit::elided(sub, 16, true);
  s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  row->addWidget(s, 0, Qt::AlignVCenter);
  if (tier_ > 0) {
    auto* marks = new QHBoxLayout();
    marks->setSpacing(2);
    Work::tier_marks(marks, tier_, 16);
    row->addLayout(marks);
    Label* tn = Kit::label(q(Traits::TIER_NAMES[size_t(tier_)]), 16);
    tn->setObjectName(QStringLiteral("reveal_tier"));
    tn->set_fixed_colour(burst_look(tier_).colour);
    row->addWidget(tn, 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  col->addLayout(row);

  Label* d = Kit::para(detail, 15, true);
  d->setAlignment(Qt::AlignCenter);
  col->addWidget(d);

  Button* go = Kit::button(button, QStringLiteral("SpendButton"));
  go->setObjectName(QStringLiteral("reveal_go"));
  go->set_min_height(52);
  button_ = go;
  connect(go, &QPushButton::clicked, this, [this] {
    // The action is moved out first, so a second click finds nothing to run. Whether the reveal
    // was open has to be read before close() sets closing_; a click during the fade then starts
    // nothing.
    auto action = std::move(done_);
    done_ = nullptr;
    const bool was_open = !closing_;
    close();
    if (was_open && action) action();
  });
  col->addWidget(go);

  burst_ = new Reveal::Burst(dialog_, stage, tier_, &spin_);
  // Created last, it would paint over the stage and the texts. It is in no layout, so
  // place_dialog() sizes it.
  burst_->lower();

  timer_ = new QTimer(this);
  timer_->setInterval(FRAME_MS);
  connect(timer_, &QTimer::timeout, this, [this] { frame(); });
}

void UnlockScreen::place_dialog() {
  // Leaves 16 px at each side where there is room: a screen 400 wide allows 340 to 368, one 300
  // wide gives exactly 268.
  const int min_w = std::min(340, std::max(0, width() - 32));
  dialog_->setMinimumWidth(min_w);
  dialog_->setMaximumWidth(std::max(min_w, width() - 32));
  const int w =
      std::clamp(std::max(min_w, dialog_->sizeHint().width()), min_w, std::max(min_w, width() - 32));
  QLayout* l = dialog_->layout();
  l->activate();
  // Wrapped texts make the height depend on the width, so the width is settled first.
  const int h = l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
  // Centred, but a dialog taller than the screen starts at the top edge instead of above it.
  const QPoint home((width() - w) / 2, std::max(0, (height() - h) / 2));
  dialog_->setGeometry(QRect(home, QSize(w, h)));
  burst_->setGeometry(dialog_->rect());
  if (snap_) dialog_->move(-20000, home.y());  // out of sight while its picture grows
  home_ = home;
}

void UnlockScreen::resizeEvent(QResizeEvent*) { place_dialog(); }

void UnlockScreen::start_entrance() {
  snap_ = new Reveal::Snapshot(this);
  snap_->show();
  snap_->raise();
  // Called again now that snap_ is set, which is what sends the live dialog off screen.
  place_dialog();
  QPointer<UnlockScreen> self(this);
  Tween::number(
      this, 0.86, 1.0, Kit::MOTION.reveal, Tween::back_out(),
      [self](double s) {
        if (!self || !self->snap_) return;
        const qreal dpr = self->devicePixelRatioF();
        // Sized in device pixels and marked with the ratio, so it stays sharp: 340 by 400 at ratio
        // 2 is a 680 by 800 pixmap drawn at 340 by 400.
        QPixmap pm(self->dialog_->size() * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        // Taken afresh at each step, so the burst keeps turning in the growing picture. Without
        // DrawWindowBackground, unpainted areas stay transparent.
        self->dialog_->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
        const QPointF at(self->home_);
        const QPointF pivot = at + QPointF(self->dialog_->minimumWidth() / 2.0, PIVOT_DOWN);
        self->snap_->set(pm, at, pivot, s);
      },
      [self] {
        if (!self) return;
        // The live dialog takes over at its full size.
        if (self->snap_) self->snap_->deleteLater();
        // Cleared here because entering() and place_dialog() go by this pointer; a later resize
        // would otherwise send the dialog off screen again.
        self->snap_ = nullptr;
        self->dialog_->move(self->home_);
      });
}

void UnlockScreen::frame() {
  const int64_t now = env().monotonic_ms();
  // The first tick has no predecessor and turns nothing. Later ones use real time, so late ticks
  // keep the speed: a full turn takes about 18 seconds. The cap limits the jump after a pause of 2
  // seconds to 0.25 seconds' worth, 0.0875 radians.
  const double dt = last_ms_ < 0 ? 0.0 : std::clamp(double(now - last_ms_) / 1000.0, 0.0, 0.25);
  last_ms_ = now;
  spin_ += 0.35 * dt;
  burst_->update();
}

void UnlockScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Black at 153 of 255, that is 60 percent.
  p.fillRect(rect(), QColor(0, 0, 0, 153));
}

void UnlockScreen::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (closing_) return;
  // Where the dialog shows, even while its growing picture stands in for it.
  if (QRect(home_, dialog_->size()).contains(e->position().toPoint())) return;
  // A press at exactly 700 ms is still ignored; one at 701 closes.
  if (env().monotonic_ms() - opened_ <= OUTSIDE_AFTER_MS) return;
  close();
}

void UnlockScreen::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

// Hides QWidget::close(), which is not virtual, so a call through a QWidget pointer runs Qt's
// version and skips this fade.
void UnlockScreen::close() {
  if (closing_) return;
  closing_ = true;
  timer_->stop();
  // From here presses go to whatever lies beneath, even while the fade still shows the dialog.
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  for (QWidget* c : findChildren<QWidget*>()) c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  QPointer<UnlockScreen> self(this);
  // Starts from the present opacity, so closing during the opening fade at 0.4 goes down from 0.4
  // without a jump.
  Tween::fade(this, Tween::opacity(this), 0.0, Kit::MOTION.fade, QEasingCurve::InCubic, [self] {
    if (self) self->deleteLater();
  });
}

}  // namespace tarrowen
