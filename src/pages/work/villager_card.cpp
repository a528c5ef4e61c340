#include "pages/work/villager_card.hpp"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/achievements.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/quips.hpp"
#include "core/simulation/rates.hpp"
#include "core/specialties.hpp"
#include "core/traits.hpp"
#include "core/xp.hpp"
#include "scenes/job_scene.hpp"
#include "ui/kit.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::Work {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

const Defs::JobRow* job_row_of(const VillagerRecord& v) { return v.job.empty() ? nullptr : Defs::job(v.job); }

Need need_for(const VillagerRecord& v, const Defs::JobRow& job) {
  return need_of(Simulation::inputs_of(v, job));
}

// The card's two buttons: the job on the left, "Details" on the right. When the job's longest word
// would not fit beside "Details", "Details" goes on a line of its own below, at the right.
class ActionRow : public QLayout {
 public:
  explicit ActionRow(int gap) : gap_(gap) { setContentsMargins(0, 0, 0, 0); }
  ~ActionRow() override {
    while (QLayoutItem* it = ActionRow::takeAt(0)) delete it;
  }
  void addItem(QLayoutItem* item) override { items_.push_back(item); }
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? items_[size_t(i)] : nullptr; }
  QLayoutItem* takeAt(int i) override {
    if (i < 0 || i >= count()) return nullptr;
    QLayoutItem* it = items_[size_t(i)];
    items_.erase(items_.begin() + i);
    return it;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return arrange(QRect(0, 0, w, 0), false); }
  void setGeometry(const QRect& r) override {
    QLayout::setGeometry(r);
    arrange(r, true);
  }
  QSize sizeHint() const override {
    QSize s;
    for (QLayoutItem* it : shown()) {
      const QSize h = it->sizeHint();
      s = QSize(s.width() + (s.width() > 0 ? gap_ : 0) + h.width(), std::max(s.height(), h.height()));
    }
    return s;
  }
  QSize minimumSize() const override {
    QSize s;
    // A word wider than the whole card breaks rather than widening the page.
    for (QLayoutItem* it : shown()) s = s.expandedTo(it->minimumSize());
    return s;
  }

 private:
  std::vector<QLayoutItem*> shown() const {
    std::vector<QLayoutItem*> out;
    for (QLayoutItem* it : items_)
      if (!it->isEmpty()) out.push_back(it);
    return out;
  }
  // The narrowest an item can be: a kit button without a broken word, "Details" (fixed) its whole width.
  static int least(QLayoutItem* it) { return it->minimumSize().width(); }
  static int height_at(QLayoutItem* it, int w) {
    return it->hasHeightForWidth() ? it->heightForWidth(w) : it->sizeHint().height();
  }
  int arrange(const QRect& r, bool apply) const {
    const std::vector<QLayoutItem*> items = shown();
    if (items.empty()) return 0;
    const int width = r.width();
    if (items.size() == 1) {
      const int w = std::min(items[0]->sizeHint().width(), width);
      const int h = height_at(items[0], w);
      if (apply) items[0]->setGeometry(QRect(r.x(), r.y(), w, h));
      return h;
    }
    QLayoutItem* left = items[0];
    QLayoutItem* right = items[1];
    const int right_w = std::min(right->sizeHint().width(), width);
    const int right_h = height_at(right, right_w);
    const int beside = width - right_w - gap_;
    if (least(left) <= beside) {
      const int left_w = std::min(left->sizeHint().width(), beside);
      const int left_h = height_at(left, left_w);
      const int h = std::max(left_h, right_h);
      if (apply) {
        left->setGeometry(QRect(r.x(), r.y() + (h - left_h) / 2, left_w, left_h));
        right->setGeometry(QRect(r.x() + width - right_w, r.y() + (h - right_h) / 2, right_w, right_h));
      }
      return h;
    }
    const int left_w = std::min(left->sizeHint().width(), width);
    const int left_h = height_at(left, left_w);
    if (apply) {
      left->setGeometry(QRect(r.x(), r.y(), left_w, left_h));
      right->setGeometry(QRect(r.x() + width - right_w, r.y() + left_h + gap_, right_w, right_h));
    }
    return left_h + gap_ + right_h;
  }

  std::vector<QLayoutItem*> items_;
  int gap_;
};

// A card whose height for its width changed (a status line on more lines, a job name that wraps) is
// laid out again at once, from the card up to the view it scrolls in. Left to the event loop, each
// level waits for a pass of its own and a paint in between shows the card squeezed into its old
// height: the scene over the name row, the status line's last line cut.
void lay_out_now(QWidget* card) {
  if (!card->isVisible() || !card->layout()) return;
  const int need = card->heightForWidth(card->width());
  if (need < 0 || need == card->height()) return;
  for (QWidget* w = card; w; w = w->parentWidget()) {
    if (auto* sa = qobject_cast<QScrollArea*>(w)) {
      // The view fits its page to the page's new height and lays it out down to the card.
      QEvent ev(QEvent::LayoutRequest);
      QCoreApplication::sendEvent(sa, &ev);
      return;
    }
    if (QLayout* l = w->layout()) l->activate();
    if (w->isWindow()) return;
  }
}

}  // namespace

QString rotating_line(Lines lines, int i, const std::vector<std::pair<QString, QString>>& values, int64_t ms,
                      int64_t period_ms) {
  if (lines.empty() || period_ms <= 0) return {};
  const int64_t k = ms / period_ms + i;
  const int64_t n = int64_t(lines.size());
  QString line = q(lines[size_t(((k % n) + n) % n)]);
  for (const auto& [key, value] : values) line.replace(QLatin1Char('{') + key + QLatin1Char('}'), value);
  return line;
}

std::string stall_input(const GameState& s, int i) {
  if (i < 0 || i >= int(s.villagers.size())) return {};
  const VillagerRecord& v = s.villagers[size_t(i)];
  const Defs::JobRow* job = job_row_of(v);
  if (!job) return {};
  return first_missing(s, need_for(v, *job));
}

std::string supply_job(const GameState& s, int i) { return producer(stall_input(s, i)); }

VillagerCard::VillagerCard(WorkCard& c, JobScene* scene, QWidget* parent) : FramedPanel(parent) {
  c.panel = this;
  c.icon = scene;
  auto* col = new QVBoxLayout(this);
  col->setSpacing(6);
  col->addWidget(scene);

  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  auto* name = new ElidedLabel();
  c.name = name;
  head->addWidget(name, 1, Qt::AlignVCenter);
  c.tier_chip = Kit::panel(QStringLiteral("Chip"));
  c.tier_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* chip_row = new QHBoxLayout(c.tier_chip);
  chip_row->setSpacing(4);
  c.marks = new QHBoxLayout();
  c.marks->setSpacing(2);
  chip_row->addLayout(c.marks);
  c.tier_l = Kit::label(QString(), 13);
  chip_row->addWidget(c.tier_l);
  c.tier_chip->hide();
  head->addWidget(c.tier_chip, 0, Qt::AlignVCenter);
  // The level is a figure: the skill word goes before the number does.
  c.lvl = Kit::figure(QString(), QString(), 15, true);
  head->addWidget(c.lvl, 0, Qt::AlignVCenter);
  col->addLayout(head);

  c.traits = Kit::para(QString(), 14, true);
  col->addWidget(c.traits);
  c.bar = new ThinBar(6);
  col->addWidget(c.bar);
  col->addWidget(Kit::divider());
  c.status = Kit::para(QString(), 15, true);
  col->addWidget(c.status);

  auto* actions = new ActionRow(8);
  c.job_btn = Kit::button(QStringLiteral("Choose a job"));
  c.details = Kit::button(QStringLiteral("Details"));
  // A long job name wraps instead of widening the card at a large text size; "Details" is one word
  // and keeps its whole width, so the job button is the one that gives way.
  c.details->setSizePolicy(QSizePolicy::Fixed, c.details->sizePolicy().verticalPolicy());
  actions->addWidget(c.job_btn);
  actions->addWidget(c.details);
  col->addLayout(actions);

  c.fix = Kit::button(QString(), QStringLiteral("SpendButton"));
  c.fix->hide();
  col->addWidget(c.fix);
  set_box(tier_frame(0));
  for (QWidget* w :
       {static_cast<QWidget*>(c.name), static_cast<QWidget*>(c.lvl), static_cast<QWidget*>(c.traits),
        static_cast<QWidget*>(c.bar), static_cast<QWidget*>(c.status)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

QString fill_card(WorkCard& c, const GameState& s, int i, int64_t now_ms) {
  const VillagerRecord& v = s.villagers[size_t(i)];
  const QString cls = QString::fromStdString(Eras::label(s, "classes", v.cls));
  const std::string era(Eras::id(s));

  // Name with title, traits.
  static_cast<ElidedLabel*>(c.name)->set_full(
      QString::fromStdString(v.name) + QLatin1Char(' ') +
      QString::fromStdString(Achievements::villager_title(s, v, cls.toStdString())));
  // A tap on the card helps its villager: a screen reader says so.
  const QString spoken = QStringLiteral("Help %1").arg(QString::fromStdString(v.name));
  if (c.panel->accessibleName() != spoken) c.panel->setAccessibleName(spoken);
  const QString details = QStringLiteral("Details of %1").arg(QString::fromStdString(v.name));
  if (c.details->accessibleName() != details) c.details->setAccessibleName(details);
  const QString traits = QString::fromStdString(Traits::names(v));
  if (c.traits->text() != traits) c.traits->setText(traits);
  c.traits->setVisible(!traits.isEmpty());

  // The scene's looks and the tier.
  c.icon->set_traits(v.traits);
  c.icon->set_sex(v.sex.value_or(""));
  c.icon->set_buildings(s.buildings);
  c.icon->set_inputs(Art::scene_inputs(s));
  const int t = v.automaton ? 0 : Traits::tier(v);
  c.icon->set_tier(t);

  // The tier chip, frame and colours, only when the tier or the panel colour changed.
  const QRgb panel = UiTheme::P.panel.rgb();
  if (!c.tier_key || *c.tier_key != std::pair{t, panel}) {
    c.tier_key = std::pair{t, panel};
    c.tier_chip->setVisible(t > 0);
    c.tier_l->setText(q(Traits::TIER_NAMES[size_t(std::clamp(t, 0, Traits::LEGENDARY))]));
    tier_marks(c.marks, t);
    c.panel->setAccessibleDescription(t > 0 ? QString::fromStdString(Traits::tier_text(v)) : QString());
    c.panel->set_box(tier_frame(t));
    if (t > 0) {
      c.tier_l->set_fixed_colour(tier_color(t));
      c.name->set_fixed_colour(tier_color(t));
    } else {
      c.name->set_fixed_colour(QColor());
    }
  }
  // The scene sits on the card's flat fill: composed onto it, it covers its whole rectangle.
  c.icon->set_backing(c.panel->box().fill);

  // A new job: no floater for the progress it dropped.
  if (!c.job || *c.job != v.job) {
    c.job = v.job;
    c.last = v.progress;
    c.job_btn->setText(
        v.job.empty() ? QStringLiteral("Choose a job")
                      : QStringLiteral("Job: %1").arg(QString::fromStdString(Eras::label(s, "jobs", v.job))));
  }

  auto set_status = [&](const QString& text, const QColor& col) {
    if (c.status->text() != text) c.status->setText(text);
    if (!c.status_col || *c.status_col != col.rgba()) {
      c.status_col = col.rgba();
      c.status->set_fixed_colour(col);
    }
  };
  const std::vector<std::pair<QString, QString>> who{{QStringLiteral("v"), QString::fromStdString(v.name)}};

  // Resting.
  const Defs::JobRow* job = job_row_of(v);
  if (!job) {
    c.icon->set_state("", v.cls, 0.0, false, 0, era);
    c.bar->set_value(0.0);
    static_cast<FigureLabel*>(c.lvl)->set_figure(QString());
    c.fix->hide();
    set_status(rotating_line(Quips::for_era(s, Quips::IDLE), i, who, now_ms), UiTheme::P.text_dim);
    c.last = v.progress;
    return {};
  }

  // Working.
  const double dur = job->seconds / std::max(1e-9, Simulation::speed(s, v, job->skill));
  const double p = std::clamp(v.progress / dur, 0.0, 1.0);
  c.bar->set_value(p);
  const int level = Simulation::level_for_xp(v.xp_in(job->skill));
  static_cast<FigureLabel*>(c.lvl)->set_figure(QStringLiteral("Lv %1").arg(level),
                                               QString::fromStdString(Eras::capitalize_id(job->skill)));

  // Stalled: what one action really takes (after specialties) is not in stock.
  const Need need = need_for(v, *job);
  const QString missing = missing_text(s, need);
  const std::string first = first_missing(s, need);
  const std::string supply = producer(first);
  const bool show_fix = !missing.isEmpty() && !supply.empty();
  if (show_fix) {
    const QString fix =
        QStringLiteral("Fetch %1 instead").arg(QString::fromStdString(Eras::label(s, "resources", first)));
    if (c.fix->text() != fix) c.fix->setText(fix);
  }
  if (c.fix->isVisibleTo(c.panel) != show_fix) c.fix->setVisible(show_fix);

  // The scene.
  c.icon->set_state(v.job, v.cls, p, !missing.isEmpty(), level, era, dur);

  // Status.
  if (!missing.isEmpty()) {
    auto vals = who;
    vals.emplace_back(QStringLiteral("need"), missing);
    set_status(rotating_line(Quips::STALLED, i, vals, now_ms), UiTheme::P.accent_light);
  } else {
    set_status(io_text(s, *job, QStringLiteral("every %1s").arg(one_decimal(dur))), UiTheme::P.text_dim);
  }

  // An action completed since the last update: the table's output per action.
  QString gain;
  if (v.progress + 0.001 < c.last && !job->outputs.empty())
    gain = QStringLiteral("+") + Kit::fmt(job->outputs[0].amount);
  c.last = v.progress;
  return gain;
}

}  // namespace

QString update_card(WorkCard& c, const GameState& s, int i, int64_t now_ms) {
  if (i < 0 || i >= int(s.villagers.size())) return {};
  const QString gain = fill_card(c, s, i, now_ms);
  lay_out_now(c.panel);
  return gain;
}

}  // namespace tarrowen::Work
