/*
 * Builds a villager's sheet in two layers. The constructor lays out what stays fixed while the
 * sheet is open (head, buttons, traits) and empty boxes for specialties, work and skills. A timer
 * then drives refresh(), which refills those boxes when the rebuild key changes and otherwise only
 * moves bars and texts. Actions that change a fixed part, such as a rename or a move, save the
 * game and open a fresh sheet through the Hud. Such steps are queued and capture the index and the
 * way back, not the sheet, because the sheet may be gone when they run.
 */
#include "pages/villager/villager_sheet.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/defs.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/perks.hpp"
#include "core/ranks.hpp"
#include "core/rules.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "core/specialties.hpp"
#include "core/traits.hpp"
#include "core/xp.hpp"
#include "pages/common/portrait.hpp"
#include "pages/common/tiers.hpp"
#include "pages/common/villager_parts.hpp"
#include "pages/hud.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

using namespace VillagerParts;

namespace {

/// A bonus one may pick: the perk's icon, its name over its description; a
/// pressed one is tinted toward the accent and ringed.
class PickButton : public QAbstractButton {
 public:
  PickButton(const QString& icon, const QString& name, const QString& desc) : icon_(icon), desc_(desc) {
    setText(name);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("%1: %2").arg(name, desc));
  }
  bool hasHeightForWidth() const override { return true; }
  // The text gets what the 28 px icon and three gaps of PAD leave: 202 px at a width of 260. Lines
  // of 20 and 34 px then need 20 + 34 + 20 + 2 = 76 px, and shorter texts still get 56.
  // paintEvent() splits the width the same way, so a change to one must be made in the other.
  int heightForWidth(int w) const override {
    const int text_w = std::max(40, w - 28 - 3 * PAD);
    const QRect r1 =
        QFontMetrics(name_font()).boundingRect(QRect(0, 0, text_w, 1000), Qt::TextWordWrap, text());
    const QRect r2 =
        QFontMetrics(desc_font()).boundingRect(QRect(0, 0, text_w, 1000), Qt::TextWordWrap, desc_);
    return std::max(56, r1.height() + r2.height() + 2 * PAD + 2);
  }
  // Once laid out, the height of its lines at the width it got: a row cannot clip them.
  QSize sizeHint() const override { return {260, heightForWidth(laid_w_ > 0 ? laid_w_ : 260)}; }
  QSize minimumSizeHint() const override { return {120, 56}; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QAbstractButton::resizeEvent(e);
    // Before the first layout sizeHint() answered for a width of 260, so that is the width to
    // compare with. The layout is asked again only when the needed height really changed, which
    // spares a new pass on every resize.
    const int before = laid_w_;
    laid_w_ = width();
    if (before != laid_w_ && heightForWidth(before > 0 ? before : 260) != heightForWidth(laid_w_))
      updateGeometry();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor panel = UiTheme::P.panel_light;
    const QColor accent = UiTheme::P.accent;
    // Drawn in by 1 px so that the 2 px ring of a checked button is not cut off at the widget's
    // edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(isChecked() ? QPen(accent, 2) : QPen(UiTheme::at_alpha(UiTheme::P.text, 0.12), 1));
    p.setBrush(isChecked() ? UiTheme::mix(panel, accent, 0.28) : panel);
    p.drawRoundedRect(r, 10, 10);
    const QPixmap pm = Icons::tex(icon_, 28);
    p.drawPixmap(QPointF(PAD, (height() - 28) / 2.0), pm);
    const int x = PAD * 2 + 28;
    const int text_w = width() - x - PAD;
    const QRect r1 =
        QFontMetrics(name_font()).boundingRect(QRect(0, 0, text_w, 1000), Qt::TextWordWrap, text());
    const QRect r2 =
        QFontMetrics(desc_font()).boundingRect(QRect(0, 0, text_w, 1000), Qt::TextWordWrap, desc_);
    // Centres the name, the 2 px gap and the description as one block: in a height of 76 with
    // lines of 20 and 34 px, the name starts at 10.
    const int top = (height() - r1.height() - r2.height() - 2) / 2;
    p.setPen(UiTheme::P.text);
    p.setFont(name_font());
    p.drawText(QRect(x, top, text_w, r1.height()), Qt::TextWordWrap | Qt::AlignLeft, text());
    p.setPen(isChecked() ? UiTheme::P.text : UiTheme::P.text_dim);
    p.setFont(desc_font());
    p.drawText(QRect(x, top + r1.height() + 2, text_w, r2.height()), Qt::TextWordWrap | Qt::AlignLeft, desc_);
  }

 private:
  static constexpr int PAD = 10;
  QFont name_font() const {
    QFont f = font();
    f.setPixelSize(int(std::lround(16 * UiTheme::display().text_scale)));
    f.setBold(true);
    return f;
  }
  QFont desc_font() const {
    QFont f = font();
    f.setPixelSize(int(std::lround(13 * UiTheme::display().text_scale)));
    f.setWeight(UiTheme::current().default_font.weight());  // the body's face, not the button's
    return f;
  }
  QString icon_, desc_;
  int laid_w_ = 0;
};

QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }
QString name_of(const VillagerRecord& v) { return QString::fromStdString(v.name); }

Label* dim(const QString& text, int size = 15) { return Kit::para(text, size, true); }

void clear_box(Box* box) {
  QLayout* l = box->layout();
  while (QLayoutItem* it = l->takeAt(0)) {
    if (QWidget* w = it->widget()) {
      // Deletion waits for the event loop, since a box may be emptied while one of its own buttons
      // is still handling a click. Until then the old widget would show over the new ones, so it
      // is hidden at once.
      w->hide();
      w->deleteLater();
    } else if (QLayout* sub = it->layout()) {
      delete sub;
    }
    delete it;
  }
}

// What a queued step runs on: the Hud's effects layer (it lives as long as the
// screen), else the application.
QObject* step_owner(Hud& hud) {
  QObject* layer = hud.fx_layer();
  return layer ? layer : QCoreApplication::instance();
}

}  // namespace

VillagerInfo::VillagerInfo(GameManager& gm, Hud& hud, int i, std::function<void()> back, QWidget* parent)
    : Box(Qt::Vertical, 10, parent), i_(i), back_(std::move(back)), gm_(gm), hud_(hud) {
  setObjectName(QStringLiteral("villager_sheet"));
  const GameState& s = gm_.state;
  // A bad index leaves an empty sheet: work_ is never set and no timer starts, and refresh() tests
  // work_ for this reason.
  if (i < 0 || i >= int(s.villagers.size())) return;
  // This reference serves the constructor only. Later code looks the villager up again by i_,
  // because the list can change while the sheet is open.
  const VillagerRecord& v = s.villagers[size_t(i)];
  const bool many = s.villagers.size() > 1;

  add_head(s);
  add_actions();
  if (many) add_order_row(s);
  // Only the empty box is placed here, to fix its position above the work card. The refresh()
  // below fills it, so all three boxes must exist before that call.
  spec_ = Kit::vbox(10);
  add(spec_);
  add(Kit::kicker(QStringLiteral("Work")));
  work_ = add_card();
  if (!v.automaton) {
    add(Kit::kicker(QStringLiteral("Traits and class")));
    add_traits(s);
  }
  add(Kit::kicker_info(QStringLiteral("Skills"), QStringLiteral("Skills and ranks"),
                       VillagerParts::skills_info()));
  skills_ = add_card();
  if (many) add_steps(s);
  // Decides only whether the button appears. The state can change while the sheet is open, so
  // confirm_dismiss() asks again on the press.
  if (Rules::can_dismiss(s, i)) {
    Button* go = Kit::button(QStringLiteral("Let %1 go").arg(name_of(v)));
    go->setObjectName(QStringLiteral("let_go"));
    go->set_one_line(true);
    go->set_ink(UiTheme::P.warn);
    connect(go, &QPushButton::clicked, this, [this] { confirm_dismiss(); });
    add(go);
  }
  refresh(s);

  // The live numbers follow the game while the sheet is open.
  timer_ = new QTimer(this);
  // The timer fires about 30 times a second, but tick() passes on to refresh() only once
  // REFRESH_MS has built up.
  timer_->setInterval(33);
  connect(timer_, &QTimer::timeout, this, [this] { tick(); });
  timer_->start();
}

VillagerInfo::~VillagerInfo() = default;

QString VillagerInfo::title_of(const GameState& s, int i) {
  if (i < 0 || i >= int(s.villagers.size())) return {};
  const VillagerRecord& v = s.villagers[size_t(i)];
  return QStringLiteral("%1 the %2")
      .arg(name_of(v), QString::fromStdString(Eras::label(s, "classes", v.cls)));
}

void VillagerInfo::open(GameManager& gm, Hud& hud, int i, std::function<void()> back) {
  const GameState& s = gm.state;
  if (i < 0 || i >= int(s.villagers.size())) return;
  // The sheet takes a copy of `back` for reopening itself. The panel gets the original, which is
  // why the move comes only after this line.
  auto* sheet = new VillagerInfo(gm, hud, i, back);
  hud.open_panel(title_of(s, i), sheet, std::move(back), 0, 0.78);
}

void VillagerInfo::tick() {
  const int64_t now = env().monotonic_ms();
  // While last_ms_ is negative a tick merely notes the time. Negative steps count as zero.
  if (last_ms_ >= 0) acc_ += std::max<int64_t>(0, now - last_ms_);
  last_ms_ = now;
  if (acc_ < REFRESH_MS) return;
  // Set to zero instead of lowered by REFRESH_MS, so a long stall leads to one refresh and not to
  // a burst of them.
  acc_ = 0;
  refresh(gm_.state);
}

// Returns the column inside the panel, not the panel itself: clear_box() can then empty the
// contents while the card and its place in the sheet remain.
Box* VillagerInfo::add_card() {
  Panel* card = Kit::panel(QStringLiteral("Card"));
  auto* l = new QVBoxLayout(card);
  Box* col = Kit::vbox(8);
  l->addWidget(col);
  add(card);
  return col;
}

// ---- the head

void VillagerInfo::add_head(const GameState& s) {
  const VillagerRecord& v = s.villagers[size_t(i_)];
  Box* row = Kit::hbox(12);
  // Automatons count as tier 0 here and so get no frame around the portrait.
  const int t = v.automaton ? 0 : Traits::tier(v);

  // The portrait is requested at the screen's pixel ratio to stay sharp on dense displays; without
  // an application object the ratio is 1.
  const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  IconView* pic = picture_view(portrait(s, v, 68, dpr), 56, 68);
  pic->setAccessibleName(QStringLiteral("Portrait of %1").arg(name_of(v)));
  pic->setObjectName(QStringLiteral("portrait"));
  if (t > 0) {
    auto* frame = new Work::FramedPanel();
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(pic, 0, Qt::AlignCenter);
    frame->set_box(Work::tier_frame(t, 4));
    frame->setObjectName(QStringLiteral("portrait_frame"));
    row->add(frame, 0, Qt::AlignTop);
  } else {
    row->add(pic, 0, Qt::AlignTop);
  }

  Box* col = Kit::vbox(4);
  if (v.automaton) {
    col->add(dim(QStringLiteral("A machine that works any job you give it. It has no tier and no traits.")));
  } else {
    Box* tier_row = Kit::hbox(6);
    auto* marks = new QHBoxLayout();
    marks->setSpacing(2);
    Work::tier_marks(marks, t, 18);
    tier_row->box_layout()->addLayout(marks);
    Label* name = Kit::para(q(Traits::TIER_NAMES[size_t(t)]), 22);
    Kit::shrink_to_fit(name, 14);
    name->setObjectName(QStringLiteral("tier_name"));
    if (t > 0) {
      const QColor base(q(Traits::TIER_COLORS[size_t(t)]));
      // The tier's own colour is adjusted against the page background, with 3.0 as the contrast
      // asked for. Tier 0 keeps the normal text colour.
      name->set_fixed_colour(UiTheme::readable(base, UiTheme::P.bg, 3.0));
    }
    tier_row->add(name, 1, Qt::AlignVCenter);
    tier_row->add(Kit::info(QStringLiteral("Villager tiers"), Work::TIER_INFO), 0, Qt::AlignVCenter);
    col->add(tier_row);
    Label* line = dim(tier_line(v), 14);
    line->setObjectName(QStringLiteral("tier_line"));
    col->add(line);
  }
  row->add(col, 1);
  add(row);
}

// ---- actions

void VillagerInfo::add_actions() {
  Box* row = Kit::hbox(8);
  Button* job = Kit::button(QStringLiteral("Change job"), QStringLiteral("SpendButton"));
  job->setObjectName(QStringLiteral("change_job"));
  Button* rename = Kit::button(QStringLiteral("Rename"));
  rename->setObjectName(QStringLiteral("rename"));
  connect(job, &QPushButton::clicked, this, [this] {
    Sound::play("click");
    // The callback given to open_jobs() may run after this sheet is gone, so it holds copies of
    // the Hud pointer, the index and the way back, and no `this`.
    Hud* h = &hud_;
    const int i = i_;
    auto back = back_;
    hud_.open_jobs(i, [h, i, back] { h->open_villager(i, back); });
  });
  connect(rename, &QPushButton::clicked, this, [this] { ask_rename(); });
  row->add(job, 1);
  row->add(rename, 1);
  add(row);
}

// Queued so that the click that asked for it finishes before its sheet is replaced. The call hangs
// on step_owner() and not on the sheet, since Qt drops a queued call when its context object dies.
void VillagerInfo::reopen(int i) {
  Hud* h = &hud_;
  auto back = back_;
  QTimer::singleShot(0, step_owner(hud_), [h, i, back] { h->open_villager(i, back); });
}

void VillagerInfo::ask_rename() {
  const GameState& s = gm_.state;
  // The villager list may have become shorter since the sheet was opened.
  if (i_ >= int(s.villagers.size())) return;
  GameManager* g = &gm_;
  Hud* h = &hud_;
  QObject* owner = step_owner(hud_);
  // The prompt can be answered much later, after the owner is gone. The guard then turns null and
  // no new sheet is queued.
  QPointer<QObject> guard(owner);
  const int i = i_;
  auto back = back_;
  const QString name = name_of(s.villagers[size_t(i)]);
  // The prompt takes the overlay over, so it opens once this press is over.
  QTimer::singleShot(0, owner, [g, h, guard, i, back, name] {
    h->open_prompt(QStringLiteral("Rename %1").arg(name), name, Simulation::VILLAGER_NAME_MAX,
                   [g, h, guard, i, back](const QString& text) {
                     // Only an accepted name is saved; a refused one leaves the state as it was.
                     if (Simulation::rename(g->state, i, text.toStdString())) g->save();
                     // Accepted or not, a fresh sheet once the prompt has closed.
                     if (guard)
                       QTimer::singleShot(0, guard.data(), [h, i, back] { h->open_villager(i, back); });
                   });
  });
}

void VillagerInfo::add_order_row(const GameState& s) {
  Box* row = Kit::hbox(8);
  const QString name = name_of(s.villagers[size_t(i_)]);
  const int n = int(s.villagers.size());
  for (const int d : {-1, 1}) {
    const bool up = d < 0;
    Button* b = Kit::button(up ? QStringLiteral("Move up") : QStringLiteral("Move down"),
                            QStringLiteral("NavButton"));
    b->setObjectName(up ? QStringLiteral("move_up") : QStringLiteral("move_down"));
    Icons::tag(b, up ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down"), 20);
    b->setAccessibleName(QStringLiteral("Move %1 %2 on the Work tab").arg(name, up ? "up" : "down"));
    // The ends of the list have nowhere to go: of three villagers, index 0 can only move down and
    // index 2 only up.
    b->setEnabled(up ? i_ > 0 : i_ < n - 1);
    // Both share one row: on a narrow phone with large text they give way and draw their words smaller.
    QSizePolicy sp = b->sizePolicy();
    sp.setHorizontalPolicy(QSizePolicy::Preferred);
    b->setSizePolicy(sp);
    b->set_one_line(true);
    connect(b, &QPushButton::clicked, this, [this, d] { move_by(d); });
    row->add(b, 1);
  }
  add(row);
}

void VillagerInfo::move_by(int d) {
  // A refused move ends here, without sound or save.
  if (!Rules::move(gm_.state, i_, d)) return;
  Sound::play("click");
  gm_.save();
  // After the move the same villager stands at i_ + d, so the new sheet must ask for that index to
  // stay with them.
  reopen(i_ + d);
}

void VillagerInfo::add_steps(const GameState& s) {
  Box* row = Kit::hbox(8);
  const int n = int(s.villagers.size());
  // The list wraps around. Adding n first keeps the left side from being negative, as % would then
  // give a negative result: for index 0 of 3, (0 - 1 + 3) % 3 = 2.
  const int prev = (i_ - 1 + n) % n;
  const int next = (i_ + 1) % n;
  for (const auto& [j, text] :
       {std::pair{prev, QStringLiteral("‹ %1").arg(name_of(s.villagers[size_t(prev)]))},
        std::pair{next, QStringLiteral("%1 ›").arg(name_of(s.villagers[size_t(next)]))}}) {
    Button* b = Kit::button(text, QStringLiteral("NavButton"));
    // With two villagers both buttons lead to the same index, so j alone cannot tell them apart
    // and the leading arrow decides the name.
    b->setObjectName(j == prev && text.startsWith(QChar(0x2039)) ? QStringLiteral("prev")
                                                                 : QStringLiteral("next"));
    // With no minimum and an ignored size hint, a long name is elided instead of widening the
    // sheet. The tooltip still gives it in full.
    b->setMinimumWidth(0);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->set_elide(true);
    b->setToolTip(text);
    const int to = j;
    connect(b, &QPushButton::clicked, this, [this, to] { reopen(to); });
    row->add(b, 1);
  }
  add(row);
}

// ---- specialties

void VillagerInfo::fill_spec(const GameState& s) {
  clear_box(spec_);
  const VillagerRecord& v = s.villagers[size_t(i_)];
  for (const Simulation::SpecOffer& offer : spec_order(v)) {
    auto* card = new Work::FramedPanel();
    StyleBox box = UiTheme::box(UiTheme::mix(UiTheme::P.panel, UiTheme::P.accent, 0.10), true, 14);
    box.border = UiTheme::P.accent;
    box.set_border(2);
    card->set_box(box);
    card->setObjectName(QStringLiteral("spec_card"));
    auto* col = new QVBoxLayout(card);
    col->setSpacing(8);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->addWidget(Icons::rect(QStringLiteral("star"), 24));
    top->addWidget(Kit::label(QStringLiteral("Choose a specialty"), 18), 1);
    col->addLayout(top);
    // The milestone is clamped into the LEVELS table, so an index outside it cannot read past the
    // ends.
    const int lvl = Specialties::LEVELS[size_t(std::clamp(offer.m, 0, int(Specialties::LEVELS.size()) - 1))];
    col->addWidget(dim(QStringLiteral("%1 reached Lv %2 in %3. Pick one bonus to keep for good.")
                           .arg(name_of(v))
                           .arg(lvl)
                           .arg(skill_name(offer.skill))));
    auto* group = new QButtonGroup(card);
    group->setExclusive(true);
    Button* confirm = Kit::button(QStringLiteral("Tap a bonus to pick it"), QStringLiteral("SpendButton"));
    confirm->setObjectName(QStringLiteral("spec_confirm"));
    // Stays off until a bonus is picked, because the choice is permanent.
    confirm->setEnabled(false);
    // Narrower than its line (a narrow phone, large text), it wraps instead of widening the card.
    QSizePolicy sp = confirm->sizePolicy();
    sp.setHorizontalPolicy(QSizePolicy::Preferred);
    confirm->setSizePolicy(sp);
    // Shared by the bonus buttons, which write it, and the confirm button, which reads it. It must
    // outlive this function, and it lives as long as one of their handlers holds it.
    auto chosen = std::make_shared<std::string>();
    for (std::string_view id : Specialties::options(offer.skill, offer.m)) {
      const Specialties::SpecialtyPerk* perk = Specialties::find(id);
      // An id without a table entry gets no button, and the others are still offered.
      if (!perk) continue;
      const QString pname = q(perk->name);
      auto* b = new PickButton(QString::fromStdString(Specialties::icon(id, offer.skill)), pname,
                               QString::fromStdString(Specialties::desc(s, id, offer.skill)));
      b->setObjectName(QStringLiteral("spec_%1").arg(q(id)));
      group->addButton(b);
      col->addWidget(b);
      // An owned copy for the handler, which runs long after the loop's string_view has gone out
      // of scope.
      const std::string pid(id);
      // On the checked state: a screen reader's Toggle picks it as a finger does.
      connect(b, &QAbstractButton::toggled, confirm, [confirm, chosen, pid, pname](bool on) {
        // In an exclusive group a new pick also unchecks the old one, which fires this handler
        // with `on` false. Ignoring that keeps it from overwriting the new choice.
        if (!on) return;
        Sound::play("click");
        *chosen = pid;
        confirm->setEnabled(true);
        confirm->setText(QStringLiteral("Choose %1 for good").arg(pname));
      });
    }
    col->addWidget(confirm);
    // Copied out of the offer, because the offer list is gone by the time the button is pressed.
    const std::string skill = offer.skill;
    const int m = offer.m;
    connect(confirm, &QPushButton::clicked, this, [this, chosen, skill, m] {
      // The core has the last word: when it refuses the choice, nothing is saved and the sheet
      // stays as it is.
      if (chosen->empty() || !Simulation::choose_specialty(gm_.state, i_, skill, m, *chosen)) return;
      Sound::play("collect");
      gm_.save();
      reopen(i_);
    });
    spec_->add(card);
  }
  // An empty box is hidden so that the layout leaves no gap for it between the rows above and the
  // work card.
  spec_->setVisible(spec_->layout()->count() > 0);
}

// ---- work

void VillagerInfo::fill_work(const GameState& s) {
  clear_box(work_);
  // clear_box() has just sent the old bar and status line to deletion. A resting villager gets no
  // new ones, so stale pointers would reach refresh(). done_ needs no reset, as it is always made
  // anew below.
  bar_ = nullptr;
  status_ = nullptr;
  const VillagerRecord& v = s.villagers[size_t(i_)];
  // Null both for a villager without a job and for a job id missing from the table; either way the
  // card shows them as resting.
  const Defs::JobRow* job = v.job.empty() ? nullptr : Defs::job(v.job);

  Box* head = Kit::hbox(10);
  const QString icon = job && !job->outputs.empty() ? q(job->outputs[0].res) : QStringLiteral("idle");
  head->add(Icons::rect(icon, 32), 0, Qt::AlignVCenter);
  Box* names = Kit::vbox(2);
  // A long job name wraps, and a word too wide for the line draws smaller, instead of widening the sheet.
  Label* job_name =
      Kit::para(job ? QString::fromStdString(Eras::label(s, "jobs", v.job)) : QStringLiteral("Resting"), 20);
  Kit::shrink_to_fit(job_name, 14);
  names->add(job_name);
  if (job) {
    const int level = Simulation::level_for_xp(v.xp_in(job->skill));
    names->add(dim(
        QStringLiteral("Lv %1 %2, %3").arg(level).arg(skill_name(job->skill), q(Ranks::title(level))), 14));
  } else {
    names->add(dim(QStringLiteral("Not working"), 14));
  }
  head->add(names, 1);
  work_->add(head);

  if (!job) {
    work_->add(dim(QStringLiteral("Change job to put %1 to work.").arg(name_of(v))));
  } else {
    bar_ = new ThinBar(10);
    bar_->setObjectName(QStringLiteral("work_bar"));
    work_->add(bar_);
    // Created empty: refresh() writes the text right after the fill, and on every later pass.
    status_ = dim(QString(), 14);
    status_->setObjectName(QStringLiteral("status"));
    work_->add(status_);
    // These chips are made only here and not in the live part of refresh(), so they change only
    // when the rebuild key does.
    const QStringList parts = speed_parts(s, v, job->skill, Simulation::level_for_xp(v.xp_in(job->skill)));
    if (!parts.isEmpty()) {
      std::vector<Kit::ChipItem> items(parts.begin(), parts.end());
      FlowRow* chips = Kit::chips(items, 12);
      chips->setObjectName(QStringLiteral("speed_chips"));
      work_->add(chips);
    }
  }
  done_ = dim(QString(), 13);
  done_->setObjectName(QStringLiteral("done"));
  work_->add(done_);
}

// ---- traits

void VillagerInfo::add_traits(const GameState& s) {
  const VillagerRecord& v = s.villagers[size_t(i_)];
  Box* col = add_card();
  col->add(Kit::label(
      QStringLiteral("%1 strengths").arg(QString::fromStdString(Eras::label(s, "classes", v.cls))), 17));
  col->add(Kit::chips(class_chips(v.cls), 12));
  if (v.traits.empty()) {
    col->add(Kit::divider());
    col->add(dim(QStringLiteral("No special traits: steady at every job.")));
    return;
  }
  for (const std::string& id : v.traits) {
    const Traits::TraitRow* tr = Traits::find(id);
    // Tested before the divider is added, so an unknown trait leaves no stray line behind.
    if (!tr) continue;
    col->add(Kit::divider());
    Box* row = Kit::hbox(10);
    row->add(Icons::rect(Icons::trait_icon(id), 24), 0, Qt::AlignTop);
    Box* text = Kit::vbox(2);
    text->add(Kit::label(q(tr->name), 16));
    text->add(dim(q(tr->desc), 14));
    row->add(text, 1);
    col->add(row);
  }
}

// ---- skills

void VillagerInfo::fill_skills(const GameState& s) {
  clear_box(skills_);
  // The map points at the bars and labels just cleared, and refresh() writes through it right
  // after this function.
  xp_.clear();
  const VillagerRecord& v = s.villagers[size_t(i_)];
  // The tried skills get full rows in the order this list gives; the rest are gathered into one
  // closing line.
  const std::vector<int> tried = tried_skills(v);
  QStringList untried;
  for (int k = 0; k < Defs::SKILL_COUNT; ++k)
    if (std::find(tried.begin(), tried.end(), k) == tried.end())
      untried << skill_name(Defs::SKILLS[size_t(k)]);
  const bool many = s.villagers.size() > 1;

  bool first = true;
  for (const int k : tried) {
    const std::string_view skill = Defs::SKILLS[size_t(k)];
    const int level = Simulation::level_for_xp(v.xp[size_t(k)]);
    if (!first) skills_->add(Kit::divider());
    first = false;
    Box* row = Kit::vbox(4);
    Box* top = Kit::hbox(8);
    top->add(Icons::rect(QString::fromStdString(product_of(skill)), 24), 0, Qt::AlignVCenter);
    Label* name = Kit::elided(skill_name(skill), 17);
    top->add(name, 1, Qt::AlignVCenter);
    Panel* chip = Kit::chip(q(Ranks::title(level)).toUpper(), QString(), 12);
    top->add(chip, 0, Qt::AlignVCenter);
    Label* lv = Kit::label(QStringLiteral("Lv %1").arg(level), 16);
    top->add(lv, 0, Qt::AlignVCenter);
    row->add(top);
    auto* bar = new ThinBar(6);
    row->add(bar);
    Label* xp = dim(QString(), 12);
    row->add(xp);
    // Hands the bar and the label to refresh(), which keeps both current without rebuilding the
    // row.
    xp_[std::string(skill)] = {bar, xp};
    // Adds a line for each milestone whose bonus has been picked. Milestones without a pick, or
    // with an id that is no longer known, are passed over.
    for (int m = 0; m < int(Specialties::LEVELS.size()); ++m) {
      const auto pick = Specialties::pick(v, skill, m);
      if (!pick || pick->empty()) continue;
      const Specialties::SpecialtyPerk* perk = Specialties::find(*pick);
      if (!perk) continue;
      Box* line = Kit::hbox(6);
      line->add(Icons::rect(QString::fromStdString(Specialties::icon(*pick, skill)), 16), 0,
                Qt::AlignVCenter);
      line->add(dim(QStringLiteral("%1: %2").arg(q(perk->name),
                                                 QString::fromStdString(Specialties::desc(s, *pick, skill))),
                    13),
                1);
      row->add(line);
    }
    // Equality is enough, so villagers who share the top level all get the label. Level 0 never
    // does, and neither does a villager who lives alone.
    if (many && level > 0 && level >= village_best(s, k)) {
      Label* best = Kit::label(QStringLiteral("Best in the village"), 13);
      best->setObjectName(QStringLiteral("best"));
      best->set_fixed_colour(UiTheme::readable(UiTheme::P.accent_light, UiTheme::P.panel, 4.5));
      row->add(best);
    }
    skills_->add(row);
  }
  // With no skill tried, the hint and the list of untried ones both appear. With some tried, a
  // divider sets off the untried list, and with all tried nothing follows the rows.
  if (tried.empty())
    skills_->add(dim(QStringLiteral("No skills yet. Every job teaches one.")));
  else if (!untried.isEmpty())
    skills_->add(Kit::divider());
  if (!untried.isEmpty())
    skills_->add(dim(QStringLiteral("Not tried yet: %1.").arg(untried.join(QStringLiteral(", ")))));
}

// ---- refresh

void VillagerInfo::refresh(const GameState& s) {
  if (i_ < 0 || i_ >= int(s.villagers.size()) || !work_) return;
  const VillagerRecord& v = s.villagers[size_t(i_)];
  // Whatever the three fills show and the code below does not update has to be part of this key,
  // or it goes stale on an open sheet. The constructor also relies on the first key differing from
  // the initial key_, since nothing else fills the boxes.
  const QString key = rebuild_key(s, v);
  if (key != key_) {
    key_ = key;
    fill_spec(s);
    fill_work(s);
    fill_skills(s);
  }
  const Defs::JobRow* job = v.job.empty() ? nullptr : Defs::job(v.job);
  if (job && bar_ && status_) {
    // Speed shortens the job: 10 seconds at speed 2 take 5, so a progress of 2 puts the bar at
    // 0.4. The lower bound avoids dividing by zero when the speed is 0.
    const double dur = job->seconds / std::max(1e-9, Simulation::speed(s, v, job->skill));
    // Progress can exceed the duration, for example when the speed has just risen, so the share is
    // held within 0 to 1.
    bar_->set_value(std::clamp(v.progress / dur, 0.0, 1.0));
    const QString status = work_status(s, v, *job, dur);
    // Setting only a changed text spares needless layout and repaint work on this frequent path.
    if (status_->text() != status) status_->setText(status);
  }
  if (done_) {
    const QString done = done_line(v);
    if (done_->text() != done) done_->setText(done);
  }
  for (auto& [skill, w] : xp_) {
    // The bar shows progress within the current level, not total experience. At level 3 with 40 of
    // 100 gathered, the text reads "40 / 100 xp to Lv 4".
    const XpStep step = xp_step(v.xp_in(skill));
    w.first->set_value(step.fraction);
    const QString text = QStringLiteral("%1 / %2 xp to Lv %3")
                             .arg(Kit::fmt(step.have), Kit::fmt(step.need))
                             .arg(step.level + 1);
    if (w.second->text() != text) w.second->setText(text);
  }
}

// ---- letting go

void VillagerInfo::confirm_dismiss() {
  const GameState& s = gm_.state;
  // The question is asked only if leaving is still allowed at the moment of the press.
  if (!Rules::can_dismiss(s, i_)) return;
  const VillagerRecord& v = s.villagers[size_t(i_)];
  const QString name = name_of(v);
  // The rows and the way back can run after this sheet has been replaced, so they work on these
  // copies and never touch `this`.
  GameManager* g = &gm_;
  Hud* h = &hud_;
  const int i = i_;
  auto own_back = back_;
  std::vector<OptionRow> rows;
  OptionRow keep = choice_row(
      QStringLiteral("Keep %1").arg(name), [] {}, QStringLiteral("Nothing changes"));
  // The row that changes nothing is the one marked as selected, so losing a villager takes a
  // deliberate choice.
  keep.selected = true;
  rows.push_back(std::move(keep));
  OptionRow go = choice_row(
      QStringLiteral("Let %1 go").arg(name),
      [g, h, i, name] {
        // The rule is applied once more when the row is chosen. If it refuses, there is no sound,
        // save or message.
        if (!Rules::dismiss(g->state, i)) return;
        Sound::play("click");
        g->save();
        h->toast(QStringLiteral("%1 has left the village. A house is free for someone new.").arg(name));
      },
      QStringLiteral("%1%2 Their house stays free for a new villager.")
          .arg(skills_part(v), legacy_part(s, v)));
  go.color = UiTheme::P.warn;
  rows.push_back(std::move(go));
  // Going back from the question opens a new sheet for the same villager, with the original way
  // back still attached.
  hud_.open_sheet(QStringLiteral("Let %1 go?").arg(name), rows,
                  [h, i, own_back] { h->open_villager(i, own_back); });
}

}  // namespace tarrowen
