#include "shell/top_bar.hpp"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/achievements.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/notices.hpp"
#include "core/numeric.hpp"
#include "core/simulation/unlocks.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/trend_arrow.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
constexpr int BUBBLE = 38;  // a resource bubble's side where the width allows
}  // namespace

namespace {
constexpr const char* GOLD_TROPHY_COLOUR = "#D9962B";

IconButton* flat_icon_button(const QString& icon, int px, int draw_w, const QString& name) {
  auto* b = new IconButton();
  b->setFocusPolicy(Qt::NoFocus);
  b->setAccessibleName(name);
  Icons::tag(b, icon, px);
  b->setIconSize(QSize(draw_w, draw_w));  // drawn at most this wide
  return b;
}

std::string_view cell_res(int k) { return Defs::RESOURCES[static_cast<size_t>(k) + 1]; }

}  // namespace

TopBar::TopBar(QWidget* parent) : Panel(QString(), parent) {
  res_size_.fill(13);
  res_popped_.fill(0);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(16, 10, 18, 12);  // the plain panel style has no inner margin of its own
  col->setSpacing(0);

  // Title row: village and age, Amber, bell, gear.
  auto* title_row = new QHBoxLayout();
  title_row->setSpacing(8);
  // The village name draws smaller, then drops the age, before it elides.
  title_ = Kit::elided(QString(), 18);
  title_->set_floor_px(14);
  title_row->addWidget(title_, 1);
  amber_ = flat_icon_button(QStringLiteral("gems"), 24, 24, QStringLiteral("Amber, open the Shop"));
  amber_->setMinimumSize(36, 48);
  // The Amber button keeps the colours of the palette it was made in (not tagged for refresh).
  amber_->setIcon(QIcon(Icons::tex(QStringLiteral("gems"), 24)));
  amber_->setProperty("icon_id", QVariant());
  // The icon and the count are one target: a press on the count or between the two opens the Shop too.
  amber_cell_ = new Tappable();
  amber_cell_->setAccessibleName(QStringLiteral("Amber, open the Shop"));
  amber_cell_->setMinimumSize(44, 48);
  auto* amber_row = new QHBoxLayout(amber_cell_);
  amber_row->setContentsMargins(0, 0, 4, 0);
  amber_row->setSpacing(0);
  amber_row->addWidget(amber_);
  gems_ = Kit::label(QStringLiteral("0"), 18);
  gems_->setAttribute(Qt::WA_TransparentForMouseEvents);
  amber_row->addWidget(gems_);
  title_row->addWidget(amber_cell_);
  bell_ = flat_icon_button(QStringLiteral("bell"), 28, 26, QStringLiteral("Village news"));
  bell_->setToolTip(QStringLiteral("Village news"));
  bell_->setFixedSize(48, 48);
  bell_badge_ = new Badge(bell_);
  bell_badge_->setGeometry(24 + 2, 2, 22, 18);  // centre + 2 .. centre + 26 across, 2 .. 20 down
  title_row->addWidget(bell_);
  gear_ = flat_icon_button(QStringLiteral("gear"), 28, 26, QStringLiteral("Settings"));
  gear_->setToolTip(QStringLiteral("Settings"));
  gear_->setFixedSize(48, 48);
  title_row->addWidget(gear_);
  col->addLayout(title_row);
  const auto shop = [this] {
    if (!on_shop) return;
    Sound::play("click");
    on_shop();
  };
  connect(amber_, &QPushButton::clicked, this, shop);
  amber_cell_->on_tap = shop;
  connect(bell_, &QPushButton::clicked, this, [this] {
    if (!on_news) return;
    Sound::play("click");
    on_news();
  });
  connect(gear_, &QPushButton::clicked, this, [this] {
    if (on_settings) on_settings();
  });

  // Gold row: icon, amount, rate; the whole row is one tap.
  gold_row_ = new Tappable();
  gold_row_->setAccessibleName(QStringLiteral("gold, tap for details"));
  auto* gold = new QHBoxLayout(gold_row_);
  gold->setContentsMargins(0, 0, 0, 0);
  gold->setSpacing(8);
  gold->addWidget(Icons::rect(QStringLiteral("gold"), 32));
  // The one number a player watches: its unit word gives way, then its size, never a digit.
  gold_ = Kit::figure(QStringLiteral("0"), QString(), 28);
  gold_->set_floor_px(18);
  gold->addWidget(gold_, 1);
  rate_ = Kit::label(QStringLiteral("+0.0/s"), 15, true);
  gold->addWidget(rate_, 0, Qt::AlignVCenter);
  // A finger gets 44 px of row; the gaps beside it give up what the row takes, so the bar keeps its height.
  gold_row_->setMinimumHeight(44);
  col->addSpacing(1);
  col->addWidget(gold_row_);
  col->addSpacing(1);
  gold_row_->on_tap = [this] {
    if (!on_resource) return;
    Sound::play("click");
    on_resource("gold");
  };

  col->addWidget(Kit::divider());
  col->addSpacing(6);

  // Resource row: one cell per resource but gold.
  auto* res_row = new QHBoxLayout();
  res_row->setSpacing(0);
  res_row->addStretch(1);
  for (int k = 0; k < CELLS; ++k) {
    const QString id = QString::fromUtf8(cell_res(k).data(), static_cast<qsizetype>(cell_res(k).size()));
    auto* cell = new Tappable();
    cell->setMinimumWidth(BUBBLE + 2);
    cell->setMinimumHeight(44);  // a finger's height however small its figure draws
    cell->setAccessibleName(QStringLiteral("%1, tap for details").arg(id));
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    Panel* bubble = Kit::panel(QStringLiteral("Bubble"));
    bubble->setFixedSize(BUBBLE, BUBBLE);
    bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* bl = new QHBoxLayout(bubble);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(Icons::rect(id, 22), 0, Qt::AlignCenter);
    v->addWidget(bubble, 0, Qt::AlignHCenter);
    auto* amount = new QHBoxLayout();
    amount->setSpacing(1);
    amount->addStretch(1);
    FigureLabel* l = Kit::figure(QStringLiteral("0"), QString(), 13, false, false);
    l->set_floor_px(8);
    l->setContentsMargins(1, 0, 1, 0);  // neighbouring figures never touch
    amount->addWidget(l);
    auto* arrow = new TrendArrow();
    amount->addWidget(arrow, 0, Qt::AlignVCenter);
    amount->addStretch(1);
    v->addLayout(amount);
    res_row->addWidget(cell);
    res_cells_[k] = cell;
    res_labels_[k] = l;
    res_bubbles_[k] = bubble;
    res_arrows_[k] = arrow;
    cell->on_tap = [this, k] {
      if (!on_resource) return;
      Sound::play("click");
      Kit::pop(res_bubbles_[k]);
      on_resource(cell_res(k));
    };
  }
  res_row->addStretch(1);
  col->addLayout(res_row);
  update_buttons();
}

void TopBar::resizeEvent(QResizeEvent* e) {
  Panel::resizeEvent(e);
  fit_cells();
}

void TopBar::fit_cells() {
  int shown = 0;
  for (int k = 0; k < CELLS; ++k) shown += res_cells_[k] && !res_cells_[k]->isHidden() ? 1 : 0;
  if (shown == 0 || !layout()) return;
  const QMargins m = layout()->contentsMargins();
  const int per = (width() - m.left() - m.right()) / shown;
  const int side = std::clamp(per - 2, 28, BUBBLE);
  for (int k = 0; k < CELLS; ++k) {
    if (!res_cells_[k]) continue;
    // A few cells get a whole finger's width; a full row of them touch edge to edge instead.
    res_cells_[k]->setMinimumWidth(std::min(per, std::max(side + 2, 44)));
    res_bubbles_[k]->setFixedSize(side, side);
    // A cell too narrow for figure and arrow side by side gives the figure its row: the arrow sits on
    // the bubble's corner instead.
    TrendArrow* arrow = res_arrows_[k];
    auto* amount = static_cast<QBoxLayout*>(res_cells_[k]->layout()->itemAt(1)->layout());
    const bool tight = per < 44;
    const bool arrow_shown = !arrow->isHidden();
    if (tight && arrow->parentWidget() != res_bubbles_[k]) {
      amount->removeWidget(arrow);
      arrow->setParent(res_bubbles_[k]);
      arrow->setVisible(arrow_shown);
    } else if (!tight && arrow->parentWidget() == res_bubbles_[k]) {
      arrow->setParent(res_cells_[k]);
      amount->insertWidget(2, arrow, 0, Qt::AlignVCenter);
      arrow->setVisible(arrow_shown);
    }
    if (tight) arrow->setGeometry(QRect(QPoint(side - arrow->sizeHint().width(), 0), arrow->sizeHint()));
  }
}

void TopBar::update_buttons() {
  bell_->setVisible(bool(on_news));
  gear_->setVisible(bool(on_settings));
}

void TopBar::tick_texts(const GameState& s) {
  const AgeRow& age = Eras::current(s);
  const QString village = QString::fromUtf8(age.village.data(), age.village.size());
  title_->set_full(
      QStringLiteral("%1, %2").arg(village, QString::fromUtf8(age.name.data(), age.name.size())));
  title_->set_short(village);
  const bool gold_name = Achievements::trophy_on(s, "gold_name");
  if (gold_name != title_coloured_) {
    title_coloured_ = gold_name;
    title_->set_fixed_colour(gold_name ? UiTheme::readable(QColor(GOLD_TROPHY_COLOUR), UiTheme::P.panel, 4.5)
                                       : QColor());
  }
  gold_->set_figure(Kit::fmt(s.res("gold")), QString::fromStdString(Eras::label(s, "resources", "gold")));
  const QString gems = QString::number(s.gems);
  if (gems_->text() != gems) gems_->setText(gems);
  const QString amber = QStringLiteral("%1 Amber").arg(gems);
  if (gems_->accessibleName() != amber) {
    gems_->setAccessibleName(amber);
    amber_cell_->setAccessibleDescription(amber);
  }
}

int TopBar::amount_size(const QString& text) {
  if (text.size() < 5) return 13;
  return text.size() == 5 ? 11 : 10;
}

QString TopBar::rate_text(double per_sec) {
  if (!(per_sec >= 10.0)) {
    // One decimal, written without the locale ("2.5", never "2,5").
    const double r = std::isfinite(per_sec) ? per_sec : 0.0;
    return QStringLiteral("+%1/s").arg(QString::number(r, 'f', 1));
  }
  return QStringLiteral("+%1/s").arg(Kit::fmt(per_sec));
}

void TopBar::tick_amounts(const GameState& s) {
  const long long now = env().monotonic_ms();
  for (int k = 0; k < CELLS; ++k) {
    const double amount = s.res(cell_res(k));
    const QString text = Kit::fmt(amount);
    FigureLabel* l = res_labels_[k];
    l->set_figure(text);
    l->set_spoken_unit(QString::fromStdString(Eras::label(s, "resources", cell_res(k))));
    // The cell says its stock after its name.
    if (res_cells_[k]->accessibleDescription() != l->accessibleName())
      res_cells_[k]->setAccessibleDescription(l->accessibleName());
    const int size = amount_size(text);
    if (size != res_size_[k]) {
      QFont f = l->font();
      f.setPixelSize(size);
      l->setFont(f);
      res_size_[k] = size;
    }
    const long long whole = to_whole(std::floor(amount));
    if (res_last_[k] && whole > *res_last_[k] && now - res_popped_[k] >= 1000) {
      Kit::pop(l);
      res_popped_[k] = now;
    }
    res_last_[k] = whole;
  }
}

void TopBar::slow_rate(const Simulation::Amounts& rates) {
  const QString t = rate_text(rates[0]);
  if (rate_->text() != t) rate_->setText(t);
}

void TopBar::slow_visibility(const GameState& s) {
  for (int k = 0; k < CELLS; ++k) res_cells_[k]->setVisible(Simulation::resource_visible(s, cell_res(k)));
  fit_cells();
}

void TopBar::slow_trends(const Simulation::Amounts& rates) {
  for (int k = 0; k < CELLS; ++k) {
    const double rate = rates[static_cast<size_t>(k) + 1];
    const bool falling = rate < 0.0;
    res_arrows_[k]->set_trend(falling ? -1 : (rate > 0.0 ? 1 : 0));
    if (falling != res_falling_[k]) {
      res_falling_[k] = falling;
      res_bubbles_[k]->set_variation(falling ? QStringLiteral("BubbleWarn") : QStringLiteral("Bubble"));
      res_labels_[k]->set_fixed_colour(falling ? UiTheme::P.warn : QColor());
    }
  }
}

void TopBar::calm() {
  for (int k = 0; k < CELLS; ++k) {
    res_bubbles_[k]->set_variation(QStringLiteral("Bubble"));
    res_labels_[k]->set_fixed_colour(QColor());
    res_arrows_[k]->update();
    res_falling_[k] = false;
  }
  if (title_coloured_)
    title_->set_fixed_colour(UiTheme::readable(QColor(GOLD_TROPHY_COLOUR), UiTheme::P.panel, 4.5));
}

}  // namespace tarrowen

namespace tarrowen {

void TopBar::refresh_bell(GameState& s) {
  const int n = Notices::unseen(s);
  if (n == bell_badge_->count()) return;
  bell_badge_->set_count(n);
  bell_->setAccessibleName(n > 0 ? QStringLiteral("Village news, %1 new").arg(n)
                                 : QStringLiteral("Village news"));
}

QWidget* TopBar::label_for(std::string_view id) const {
  if (id == "gems") return gems_;
  for (int k = 0; k < CELLS; ++k)
    if (Defs::RESOURCES[static_cast<size_t>(k) + 1] == id) return res_labels_[static_cast<size_t>(k)];
  return gold_;
}

}  // namespace tarrowen
