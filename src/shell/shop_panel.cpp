/*
 * Builds its cards once and from then on only rewrites their texts, visibility and progress from
 * the game state. The constructor's refresh triggers the build, and a timer repeats refresh while
 * the panel is shown. Clicks lead to buy_item, switch_toggle or buy_monument, which change the
 * live state, save it and refresh at once instead of waiting for the next tick. Prices, ownership
 * and refusals are asked of Products each time, so the panel keeps no copy that could go stale.
 */
#include "shell/shop_panel.hpp"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "core/defs.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/numeric.hpp"
#include "core/products.hpp"
#include "scenes/art.hpp"
#include "scenes/monument_preview.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

// Looked up with the state on each refresh, so the price texts follow whatever label the current
// state gives.
QString amber_word(const GameState& s) { return QString::fromStdString(Eras::label(s, "resources", "gems")); }

// A title line: an icon and a heading beside it.
Box* title_line(QWidget* icon, Label* title) {
  Box* line = Kit::hbox(8);
  line->add(icon, 0, Qt::AlignVCenter);
  line->add(title, 1, Qt::AlignVCenter);
  return line;
}
}  // namespace

// The game manager is kept by reference and must outlive the panel. The timer is only prepared
// here; showEvent starts it.
ShopPanel::ShopPanel(GameManager& gm, QWidget* parent) : Box(Qt::Vertical, 10, parent), gm_(gm) {
  setObjectName(QStringLiteral("shop_panel"));
  timer_ = new QTimer(this);
  timer_->setInterval(REFRESH_MS);
  connect(timer_, &QTimer::timeout, this, [this] { refresh(gm_.state); });
  // Built before the sheet measures its content.
  refresh(gm_.state);
}

// The result points into the static table, so it stays valid for the whole run. The rows and the
// click handlers rely on that when they keep it.
const ShopPanel::Toggle* ShopPanel::toggle_of(std::string_view id) {
  for (const Toggle& t : TOGGLES)
    if (t.id == id) return &t;
  return nullptr;
}

// Refreshing before the timer starts keeps a reopened panel from showing old numbers for its first
// 100 ms.
void ShopPanel::showEvent(QShowEvent* e) {
  Box::showEvent(e);
  refresh(gm_.state);
  timer_->start();
}

// A hidden panel does no periodic work; showEvent catches up on whatever changed meanwhile.
void ShopPanel::hideEvent(QHideEvent* e) {
  timer_->stop();
  Box::hideEvent(e);
}

// ---- building

ShopPanel::Footer ShopPanel::_footer() {
  // The row has no parent yet: the caller must add it to a card, which then owns it and the
  // widgets inside. Footer itself only carries pointers and may be copied freely. Texts stay empty
  // until _show fills them.
  Footer f;
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("shop_footer"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  Box* left = Kit::vbox(4);
  f.note = Kit::para(QString(), 14, true);
  f.note->setObjectName(QStringLiteral("shop_note"));
  left->add(f.note);
  f.bar = new ThinBar(6);
  f.bar->setObjectName(QStringLiteral("shop_bar"));
  f.bar->setMinimumHeight(6);
  left->add(f.bar);
  line->addWidget(left, 1, Qt::AlignVCenter);
  f.button = Kit::button(QString(), QStringLiteral("SpendButton"));
  f.button->setObjectName(QStringLiteral("shop_buy"));
  f.button->setMinimumWidth(120);
  // Its whole text on one line: the note beside it wraps instead.
  f.button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  line->addWidget(f.button, 0, Qt::AlignVCenter);
  f.row = row;
  return f;
}

// Runs up to ten times a second for each card, so texts are written only when they differ, which
// spares needless layout work. A negative progress hides the bar and is raised to 0 before it
// reaches set_value.
void ShopPanel::_show(Footer& f, const QString& note, const QString& button, double progress) {
  if (f.note->text() != note) f.note->setText(note);
  f.note->setVisible(!note.isEmpty());
  if (f.button->text() != button) {
    f.button->setText(button);
    // The button's size policy is fixed to its size hint, so the layout has to ask for the hint
    // again when the text changes.
    f.button->updateGeometry();
  }
  f.button->setVisible(!button.isEmpty());
  f.bar->setVisible(progress >= 0.0);
  f.bar->set_value(std::max(progress, 0.0));
}

// The order of the add calls is the order on screen. _status and _fair must both exist when this
// returns, because refresh colours them right afterwards. `items` has five rows, so the item table
// must not hold more.
void ShopPanel::build() {
  add(Kit::kicker(QStringLiteral("Earn with Amber")));
  add(Kit::para(QStringLiteral("Amber comes from daily requests and festivals, completed codex pages, gold "
                               "milestones, long stretches of fighting and every new age."),
                14, true));
  for (size_t i = 0; i < Products::GEM_ITEMS.size(); ++i) _make_gem_row(items[i], i);
  _make_monument_row();

  _status = Kit::para(QString(), 14, true);
  _status->setObjectName(QStringLiteral("shop_status"));
  _status->hide();
  add(_status);

  Panel* fair = Kit::panel(QStringLiteral("Inset"));
  fair->setObjectName(QStringLiteral("shop_fair_play"));
  auto* col = new QVBoxLayout(fair);
  col->setSpacing(6);
  auto* head =
      title_line(Icons::rect(QStringLiteral("shield"), 24), Kit::para(QStringLiteral("Fair play"), 18));
  col->addWidget(head);
  _fair =
      Kit::para(QStringLiteral("No ads and nothing to buy. Everything here is earned with Amber, which comes "
                               "from playing."),
                14, true);
  col->addWidget(_fair);
  add(fair);
}

// The row is an element of the member array, so it can be filled in place and stays put for later
// refreshes. Its id is a view of the item table's id, not a copy.
void ShopPanel::_make_gem_row(ItemRow& row, size_t index) {
  const GemItem& item = Products::GEM_ITEMS[index];
  row.id = item.id;
  row.card = Kit::panel(QStringLiteral("Card"));
  row.card->setObjectName(QStringLiteral("shop_item_") + qs(item.id));
  auto* outer = new QVBoxLayout(row.card);
  Box* col = Kit::vbox(6);
  outer->addWidget(col);
  col->add(title_line(Icons::rect(QStringLiteral("gems"), 24), Kit::para(qs(item.title), 18)));
  col->add(Kit::divider());
  col->add(Kit::para(qs(item.desc), 14, true));
  row.footer = _footer();
  col->add(row.footer.row);
  const std::string_view id = item.id;
  // The guarded pointer turns null if the card is destroyed, so the click handler holds no
  // dangling address.
  QPointer<Panel> card(row.card);
  connect(row.footer.button, &QPushButton::clicked, this, [this, id, card] { buy_item(id, card); });
  // An item without an entry in TOGGLES keeps a null toggle, which _sync_toggle checks for.
  row.entry = toggle_of(item.id);
  if (row.entry) _add_toggle(row, col);
  add(row.card);
}

// The button starts hidden and _sync_toggle shows it once the item is owned. The handler keeps a
// pointer to the static table entry, not to the row.
void ShopPanel::_add_toggle(ItemRow& row, Box* col) {
  row.toggle = Kit::button(QString(), QStringLiteral("NavButton"));
  row.toggle->setObjectName(QStringLiteral("shop_toggle"));
  row.toggle->setCheckable(true);
  row.toggle->hide();
  const Toggle* t = row.entry;
  // Only the player's click counts as a switch: the refresh sets the pressed
  // state too, and that must never write the setting back.
  connect(row.toggle, &QAbstractButton::clicked, this, [this, t](bool on) { switch_toggle(*t, on); });
  col->add(row.toggle);
}

void ShopPanel::_make_monument_row() {
  MonumentRow& m = monument;
  m.card = Kit::panel(QStringLiteral("Card"));
  m.card->setObjectName(QStringLiteral("shop_monument"));
  auto* outer = new QVBoxLayout(m.card);
  Box* col = Kit::vbox(6);
  outer->addWidget(col);
  // The age's shrine, not a drawn icon: a theme rebuild must not re-ink it.
  m.icon = new IconView(QString(), 28);
  // Setting an invalid QVariant removes the dynamic property altogether.
  m.icon->setProperty("icon_id", QVariant());
  m.icon->setFixedSize(28, 28);
  // It wraps: an age's long name at a large text size must not widen the sheet.
  m.title = Kit::para(QString(), 18);
  m.title->setObjectName(QStringLiteral("shop_monument_title"));
  col->add(title_line(m.icon, m.title));
  col->add(Kit::divider());
  m.preview = new MonumentPreview();
  col->add(m.preview);
  col->add(
      Kit::para(QStringLiteral("Raise an age's landmark in your village. Cosmetic only, it stays through "
                               "resets. One per age, each later age a little dearer; earlier ages stay on "
                               "offer and get a gold star on the Ages journey."),
                14, true));
  m.standing = Kit::para(QString(), 14, true);
  m.standing->setObjectName(QStringLiteral("shop_standing"));
  col->add(m.standing);
  m.footer = _footer();
  col->add(m.footer.row);
  connect(m.footer.button, &QPushButton::clicked, this, [this] { buy_monument(); });
  add(m.card);
}

// ---- actions

void ShopPanel::say(const QString& text) {
  // A message has no time limit: it stays through later refreshes until the next message replaces
  // it, and an empty text hides the line.
  _status->setText(text);
  _status->setVisible(!text.isEmpty());
}

// An empty answer from buy_with_gems means the purchase went through; otherwise it is the reason
// to show, and nothing is saved. After a purchase the save comes before the refresh.
void ShopPanel::buy_item(std::string_view id, Panel* card) {
  GameState& s = gm_.state;
  const std::string refused = Products::buy_with_gems(s, id, to_whole(env().unix_time()));
  if (!refused.empty()) {
    say(QString::fromStdString(refused));
    return;
  }
  const GemItem* item = Products::item(id);
  say(QStringLiteral("%1 unlocked. Earned, not bought!").arg(item ? qs(item->title) : QString()));
  Kit::pop(card);
  gm_.save();
  refresh(s);
}

// Off is stored as an empty value. Since the sceneries share a key, turning on "christmas" while
// "winter" is stored overwrites it, and the refresh then releases the winter button without a
// second write.
void ShopPanel::switch_toggle(const Toggle& t, bool on) {
  GameState& s = gm_.state;
  gm_.settings_changes.set(s, t.setting, on ? t.value : std::string_view());
  gm_.save();
  refresh(s);
}

// No age is passed: the core picks the monument itself. The refresh afterwards asks for the next
// one, so the same card moves on to another age or shows that the monument stands.
void ShopPanel::buy_monument() {
  GameState& s = gm_.state;
  const std::string refused = Products::buy_monument(s);
  if (!refused.empty()) {
    say(QString::fromStdString(refused));
    return;
  }
  say(QStringLiteral("The monument rises. The village gathers to admire it."));
  Sound::play("build");
  Kit::pop(monument.card);
  gm_.save();
  refresh(s);
}

// ---- refresh

void ShopPanel::_sync_toggle(const ItemRow& row, const GameState& s) {
  if (!row.toggle || !row.entry) return;
  // Read from the stored setting rather than from the button, so a change made elsewhere shows
  // here too.
  const bool on = Settings::get(s, row.entry->setting) == row.entry->value;
  row.toggle->setVisible(Products::owns(s, row.id));
  {
    // setChecked emits toggled when the state changes. The blocker silences that for this block
    // only, so later clicks are heard again.
    const QSignalBlocker quiet(row.toggle);
    row.toggle->setChecked(on);
  }
  const QString text =
      QStringLiteral("%1: %2").arg(qs(row.entry->label), on ? QStringLiteral("On") : QStringLiteral("Off"));
  if (row.toggle->text() != text) row.toggle->setText(text);
}

void ShopPanel::refresh(const GameState& s) {
  if (!built_) {
    built_ = true;
    build();
  }
  // dim_ starts as an invalid colour, so the first refresh sets both labels; after that they are
  // touched only when the theme's dim colour changes.
  const QColor dim = UiTheme::P.text_dim;
  if (dim != dim_) {
    dim_ = dim;
    _fair->set_fixed_colour(dim);
    _status->set_fixed_colour(dim);
  }
  const QString amber = amber_word(s);
  // Each card is in one of three states: owned, saving up, or ready to use. With 30 of 120 the
  // note reads "30 / 120" with the bar at 0.25; at 120 the note and bar go and the button shows
  // the price. The division is reached only when the price is above the Amber in hand, so from a
  // balance of 0 up it never divides by zero.
  for (ItemRow& row : items) {
    _sync_toggle(row, s);
    const GemItem* item = Products::item(row.id);
    if (!item) continue;
    if (Products::unlocked(s, row.id))
      _show(row.footer, QStringLiteral("Owned"), QString());
    else if (s.gems < item->gems)
      _show(row.footer, QStringLiteral("%1 / %2 %3").arg(s.gems).arg(item->gems).arg(amber), QString(),
            static_cast<double>(s.gems) / static_cast<double>(item->gems));
    else
      _show(row.footer, QString(), QStringLiteral("Use %1 %2").arg(item->gems).arg(amber));
  }

  // A negative answer means there is no monument to offer now; the card then shows the current
  // age's monument as standing.
  const int next = Products::next_monument(s);
  const bool standing = next < 0;
  const int age = standing ? Eras::index(s) : next;
  const AgeRow& row = Eras::ERAS[static_cast<size_t>(std::clamp(age, 0, Defs::AGE_COUNT - 1))];
  const int64_t cost = Products::monument_cost(age);
  const QString title = QStringLiteral("Monument of the %1").arg(qs(row.name));
  // The title doubles as the change check for the picture, so the shrine image is loaded when the
  // age changes and not on each tick. If there is no image, the icon keeps what it had.
  if (monument.title->text() != title) {
    monument.title->setText(title);
    const QImage shrine = Art::tex(std::string(row.id) + "_shrine");
    if (!shrine.isNull()) monument.icon->set_pixmap(QPixmap::fromImage(shrine));
  }
  monument.preview->show_era(std::string(row.id), standing);
  if (standing)
    _show(monument.footer, QStringLiteral("Standing in your village"), QString());
  else if (s.gems < cost)
    _show(monument.footer, QStringLiteral("%1 / %2 %3").arg(s.gems).arg(cost).arg(amber), QString(),
          static_cast<double>(s.gems) / static_cast<double>(cost));
  else
    _show(monument.footer, QString(), QStringLiteral("Raise it for %1 %2").arg(cost).arg(amber));
  const int raised = static_cast<int>(s.monuments.size());
  monument.standing->setVisible(raised > 0);
  if (raised > 0)
    monument.standing->setText(QStringLiteral("Standing: %1 of %2 ages").arg(raised).arg(Defs::AGE_COUNT));
  _status->setVisible(!_status->text().isEmpty());
}

}  // namespace tarrowen
