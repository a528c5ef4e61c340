/*
 * Builds the settings sheet one section at a time from a small set of row builders. open() creates
 * a new panel, setup() stores the screen and fills the page for the section, and the screen shows
 * it with a way back to the parent section. Controls write through the game's settings table and
 * then save the game, sliders only on release. The scroll position outlives a panel in the
 * screen's shell memory, where remember_scroll() puts it and open() uses it up. setup() has to
 * come before any page or builder that reads the state, since they reach it through the stored
 * screen.
 */
#include "shell/settings_panel.hpp"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSysInfo>
#include <QUrl>
#include <cmath>
#include <memory>

#include "audio/mix.hpp"
#include "core/game_manager.hpp"
#include "core/products.hpp"
#include "platform/device.hpp"
#include "shell/import_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/settings_sections.hpp"
#include "shell/settings_switch.hpp"
#include "shell/sheet_host.hpp"
#include "shell/shell_texts.hpp"
#include "ui/choice_group.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

// Text inside a row keeps the body weight instead of taking the button's heavier one.
void body_weight(QWidget* w) {
  const int weight = UiTheme::current().default_font.weight();
  QList<Label*> labels = w->findChildren<Label*>();
  // findChildren() does not return the widget itself, so a bare label is added by hand.
  if (auto* l = qobject_cast<Label*>(w)) labels << l;
  for (Label* l : labels) {
    // With a body weight of 400, labels up to 550 are brought back to 400, while one at 600 or 700
    // keeps its weight.
    if (l->font().weight() > weight + 150) continue;  // a heading font set on purpose
    QFont f = l->font();
    f.setWeight(static_cast<QFont::Weight>(weight));
    l->setFont(f);
  }
}

// Children of a row show it; the row itself takes every touch.
void put(QHBoxLayout* line, QWidget* w, int stretch = 0, Qt::Alignment align = Qt::AlignVCenter) {
  // Lets presses fall through to the row button underneath. Labels inside the widget have to exist
  // by now, because body_weight() only reaches those already there.
  w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  body_weight(w);
  line->addWidget(w, stretch, align);
}

QString on_word(bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); }

QString volume_text(int v) { return v == 0 ? QStringLiteral("Off") : QStringLiteral("%1%").arg(v); }

}  // namespace

namespace {

// Lays a strip's choice buttons in as many equal columns as keep every label on one line
// (at its smallest size): three on a wide phone, fewer rows of them on a narrow one.
class ChoiceColumns : public QObject {
 public:
  // Parented to the strip, so it lives as long as the strip and needs no other owner. The buttons
  // stay owned by their widget parent; this object only moves them between grid cells.
  ChoiceColumns(QWidget* strip, QGridLayout* grid, std::vector<Button*> buttons)
      : QObject(strip), strip_(strip), grid_(grid), buttons_(std::move(buttons)) {
    strip->installEventFilter(this);
  }
  // Only watches: returning false lets the strip handle the event as usual. By the time a resize
  // arrives, the strip already reports its new width.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) arrange();
    return false;
  }

 private:
  // Tries the largest column count first and goes down until each label fits. With 300 pixels of
  // room, a spacing of 6 and three buttons, a column is (300 - 12) / 3 = 96 wide; if a label wraps
  // there, two columns give (300 - 6) / 2 = 147. One column is taken without a test, and an empty
  // strip leaves at once with zero columns.
  void arrange() {
    const QMargins m = grid_->contentsMargins();
    const int room = strip_->width() - m.left() - m.right();
    const int n = int(buttons_.size());
    int cols = n;
    for (; cols > 1; --cols) {
      const int w = (room - (cols - 1) * grid_->horizontalSpacing()) / cols;
      bool one_line = true;
      // The height at a width of 65536 stands for a label on one line; a greater height at the
      // column's width means that it wraps.
      for (Button* b : buttons_) one_line = one_line && b->heightForWidth(w) <= b->heightForWidth(1 << 16);
      if (one_line) break;
    }
    // Placing the buttons again can resize the strip and lead back here; stopping at an unchanged
    // count ends that circle.
    if (cols == cols_) return;
    cols_ = cols;
    for (Button* b : buttons_) grid_->removeWidget(b);
    // Columns no longer used lose their stretch, or they would go on taking a share of the width
    // after a change from three columns to two.
    for (int c = 0; c < n; ++c) grid_->setColumnStretch(c, c < cols ? 1 : 0);
    // Fills row by row: three buttons in two columns land at (0,0), (0,1) and (1,0).
    for (int i = 0; i < n; ++i) grid_->addWidget(buttons_[size_t(i)], i / cols, i % cols);
  }
  QWidget* strip_;
  QGridLayout* grid_;
  std::vector<Button*> buttons_;
  int cols_ = 0;
};

}  // namespace

// ---- the row

SettingsRow::SettingsRow(const QString& title, const QString& sub)
    : RowButton(QStringLiteral("NavButton"), 56, 14) {
  setObjectName(QStringLiteral("settings_row"));
  setAccessibleName(title);
  QHBoxLayout* line = inner();
  line->setContentsMargins(10, 0, 10, 0);
  line->setSpacing(10);
  auto* text = new QWidget();
  auto* lines = new QVBoxLayout(text);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  // Springs on both sides centre the two lines however tall the row grows.
  lines->addStretch(1);
  title_ = Kit::para(title, 17);
  Kit::shrink_to_fit(title_, 12);
  lines->addWidget(title_);
  sub_ = Kit::para(sub, 13, true);
  // A hidden line takes no space, so a title without a second line is centred alone.
  sub_->setVisible(!sub.isEmpty());
  lines->addWidget(sub_);
  lines->addStretch(1);
  // Added only now that both labels are in place, so that they get the body weight too.
  put(line, text, 1, {});
  for (QWidget* c : text->findChildren<QWidget*>()) c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

// ---- the panel's builders

SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("settings_panel"));
  col_ = new QVBoxLayout(this);
  col_->setContentsMargins(0, 0, 0, 0);
  col_->setSpacing(8);
}

// Needs the screen that setup() stores; there is no check for a missing one.
GameState& SettingsPanel::state() { return hud_->state(); }

void SettingsPanel::save() {
  // Does nothing before setup() or when the screen has no game.
  if (hud_ && hud_->game()) hud_->game()->save();
}

// Called before a row is added, so dividers fall between rows and not above the first.
void SettingsPanel::gap_line(Box* col) {
  if (col->box_layout()->count() > 0) col->add(Kit::divider());
}

// Returns the box inside the card, which the caller fills with rows. An empty title gives a card
// without a heading.
Box* SettingsPanel::add_group(const QString& title) {
  if (!title.isEmpty()) {
    Label* k = Kit::kicker(title);
    k->setMinimumHeight(26);
    k->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    col_->addWidget(k);
  }
  Panel* card = Kit::panel(QStringLiteral("Card"));
  auto* lay = new QVBoxLayout(card);
  Box* box = Kit::vbox(2);
  lay->addWidget(box);
  col_->addWidget(card);
  return box;
}

SettingsRow* SettingsPanel::add_row(Box* col, const QString& title, const QString& sub) {
  auto* b = new SettingsRow(title, sub);
  col->add(b);
  return b;
}

SettingsRow* SettingsPanel::add_link(Box* col, const QString& title, const QString& sub, const QString& value,
                                     std::function<void()> go) {
  SettingsRow* b = add_row(col, title, sub);
  if (!value.isEmpty()) put(b->row(), Kit::chip(value, QString(), 14));
  // Without an action the row stays plain: no chevron and nothing connected.
  if (!go) return b;
  Label* chevron = Kit::label(QStringLiteral("›"), 24, true);
  chevron->setObjectName(QStringLiteral("chevron"));
  put(b->row(), chevron);
  MainScreen* hud = hud_;
  // The scroll position is read before the action runs, because the action may replace the sheet
  // that holds it.
  connect(b, &QAbstractButton::clicked, this, [hud, go = std::move(go)] {
    // So that this section reopens where it was when the player comes back to it.
    SettingsPanel::remember_scroll(*hud);
    go();
  });
  return b;
}

void SettingsPanel::add_mark(SettingsRow* b) {
  auto* dot = new Dot();
  dot->setObjectName(QStringLiteral("attention"));
  QHBoxLayout* line = b->row();
  // Places the dot just before the last item, the chevron: a row of text, value and chevron has a
  // count of 3, so the dot goes in at 2.
  line->insertWidget(std::max(0, line->count() - 1), dot, 0, Qt::AlignVCenter);
  b->setAccessibleDescription(QStringLiteral("Something in the Shop is within reach"));
}

SettingsRow* SettingsPanel::add_switch(Box* col, const QString& title, const QString& sub, bool on,
                                       std::function<void(bool)> apply) {
  SettingsRow* b = add_row(col, title, sub);
  Label* word = Kit::label(on_word(on), 14, true);
  word->setObjectName(QStringLiteral("switch_word"));
  put(b->row(), word);
  auto* sw = new Switch(on);
  put(b->row(), sw);
  sw->serve(b);
  // The click handler keeps the switch's state here, shared through a pointer because a lambda's
  // own copies are constant. It is not read from the settings again.
  auto value = std::make_shared<bool>(on);
  // The order matters at the end: apply() has to write the setting before save(), or the saved
  // game would still hold the old value.
  connect(b, &QAbstractButton::clicked, this, [this, value, sw, word, apply = std::move(apply)] {
    *value = !*value;
    sw->set_on(*value);
    word->setText(on_word(*value));
    apply(*value);
    Sound::play("click");
    save();
  });
  return b;
}

// Numbers match within a tiny relative tolerance, so 30 equals 30.0 and a 1.15 that went through a
// calculation still finds its button, while 1.0 and 1.15 stay apart. Values that are not both
// numbers are compared by their display text.
bool SettingsPanel::same(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)});
  }
  return Js::display_text(a) == Js::display_text(b);
}

void SettingsPanel::add_choice(Box* col, const QString& title, std::function<QString(const Json&)> explain,
                               const std::vector<Choice>& choices, const Json& current,
                               std::function<void(const Json&)> apply) {
  Box* box = Kit::vbox(6);
  box->setObjectName(QStringLiteral("choice"));
  box->setAccessibleName(title);
  auto* head = new QWidget();
  auto* lines = new QVBoxLayout(head);
  lines->setContentsMargins(10, 8, 10, 0);
  lines->setSpacing(2);
  lines->addWidget(Kit::label(title, 17));
  Label* why = Kit::para(explain(current), 13, true);
  why->setObjectName(QStringLiteral("explain"));
  lines->addWidget(why);
  box->add(head);

  Panel* strip = Kit::panel(QStringLiteral("Chip"));
  auto* grid = new QGridLayout(strip);
  grid->setHorizontalSpacing(6);
  auto* group = new ChoiceGroup(strip);
  // Shared by the handlers of all the buttons, so each one knows the choice now in force and not
  // just the one the page was built with.
  auto value = std::make_shared<Json>(current);
  grid->setVerticalSpacing(6);
  QFont font;
  // Scaled by hand since the size is set in pixels: a text scale of 1.15 gives 17.25, rounded to
  // 17.
  font.setPixelSize(static_cast<int>(std::lround(15 * UiTheme::display().text_scale)));
  std::vector<Button*> buttons;
  for (size_t i = 0; i < choices.size(); ++i) {
    const auto& [v, label] = choices[i];
    Button* b = Kit::button(label, QStringLiteral("NavButton"));
    b->setObjectName(QStringLiteral("choice_button"));
    // The choice alone ("Dark", "130%") means nothing without what it sets.
    b->setAccessibleName(QStringLiteral("%1: %2").arg(title, label));
    b->setFocusPolicy(Qt::NoFocus);
    b->set_one_line(true);
    b->set_min_height(44);  // a finger-sized target
    b->setFont(font);
    // Equal columns: the grid's stretch, not the labels, sets each width.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    group->add(b, static_cast<int>(i));
    b->setChecked(same(v, current));
    buttons.push_back(b);
    // A first placement in a single row; ChoiceColumns moves the buttons once the strip is shown
    // or gets its width.
    grid->addWidget(b, 0, static_cast<int>(i));
    grid->setColumnStretch(static_cast<int>(i), 1);
    // Each button has its own handler on the group's signal and ignores the ids of the others, so
    // one choice runs one handler to its end. The value is stored and applied before save(), which
    // therefore writes the new choice.
    connect(group, &ChoiceGroup::chosen, this, [this, value, why, explain, apply, v = v, i](int id) {
      if (id != static_cast<int>(i) || same(v, *value))
        return;  // the choice in force: nothing to play, nothing to save
      *value = v;
      apply(v);
      why->setText(explain(v));
      Sound::play("click");
      save();
    });
  }
  // Not kept in a variable because the strip owns it. It takes over the list, so the buttons must
  // all be made by now.
  new ChoiceColumns(strip, grid, std::move(buttons));
  box->add(strip);
  box->add_spacing(4);
  col->add(box);
}

void SettingsPanel::add_slider(Box* col, const Settings::Whole& setting, const QString& title) {
  auto* wrap = new QWidget();
  wrap->setObjectName(QStringLiteral("volume"));
  auto* lines = new QVBoxLayout(wrap);
  lines->setContentsMargins(10, 6, 10, 0);
  lines->setSpacing(2);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  top->addWidget(Kit::label(title, 17), 1);
  const int start = Mix::volume(state().settings, setting.key);
  Label* shown = Kit::label(volume_text(start), 15, true);
  shown->setObjectName(QStringLiteral("volume_value"));
  top->addWidget(shown);
  lines->addLayout(top);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(QStringLiteral("volume_slider"));
  slider->setRange(0, 100);
  slider->setSingleStep(5);
  slider->setPageStep(5);
  slider->setMinimumHeight(40);
  slider->setFocusPolicy(Qt::NoFocus);
  slider->setAccessibleName(title);
  // Set before valueChanged is connected, so showing the stored volume neither writes a setting
  // nor snaps it to a step of 5.
  slider->setValue(start);
  lines->addWidget(slider);
  connect(slider, &QSlider::valueChanged, this, [this, slider, shown, setting](int v) {
    // A drag can stop at any whole number. At 43, 43 / 5 = 8.6 rounds to 9 and the slider is set
    // to 45; the signal comes again with 45, which passes the test and is stored. 42 goes to 40 in
    // the same way.
    const int step = static_cast<int>(std::lround(v / 5.0)) * 5;
    if (step != v) {
      slider->setValue(step);  // comes back here with the step
      return;
    }
    // Stored and applied at each step so the change is heard during the drag.
    hud_->game()->settings_changes.set(state(), setting, v);
    shown->setText(volume_text(v));
    Sound::apply(state().settings);
  });
  // Saving waits for the end of the drag, which spares a save at each step on the way.
  connect(slider, &QSlider::sliderReleased, this, [this] { save(); });
  col->add(wrap);
}

void SettingsPanel::set_text_size(double v) {
  const double old = Settings::get(state(), Settings::TEXT_SCALE);
  // Has to precede the change of setting, whose listeners may redraw the sheet. The offset grows
  // with the text: from 1.0 to 1.3, a position of 200 is remembered as 260. An old scale of zero
  // or less would spoil the division, so the position is then kept as it is.
  remember_scroll(*hud_, old > 0.0 ? v / old : 1.0);
  hud_->game()->settings_changes.set(state(), Settings::TEXT_SCALE, v);
}

void SettingsPanel::open(MainScreen& screen, const QString& section) {
  // A remembered offset belongs to the section it was taken in, and is used once.
  ShellMemory& memory = screen.shell_memory();
  // If the memory holds "village" at 300, opening "village" starts at 300 and opening "help"
  // starts at 0. Either way the stored offset is cleared below, before the new panel is shown.
  const int offset = section == memory.settings_section ? memory.settings_scroll : 0;
  memory.settings_section = section;
  memory.settings_scroll = 0;
  auto* panel = new SettingsPanel();
  panel->setup(screen, QString::fromUtf8(ShellText::SUPPORT_ADDRESS),
               QString::fromUtf8(ShellText::PRIVACY_URL), section);
  std::function<void()> back;
  // The top page (and any id that names no section, which shows it) has no step back.
  const QString title = Sections::title_of(section);
  // Compares titles and not ids, so an unknown id counts as the top page here, just as setup()
  // falls back to top_page() for it.
  if (title != Sections::title_of({})) {
    const QString parent = Sections::parent_of(section);
    QPointer<MainScreen> self(&screen);
    // Kept by the sheet and run later, so it carries the parent's id and a guarded pointer, and
    // does nothing if the screen is gone.
    back = [self, parent] {
      if (self) open(*self, parent);
    };
  }
  screen.open_panel(title, panel, back, 0, 0.8, offset);
}

void SettingsPanel::remember_scroll(MainScreen& screen, double ratio) {
  // The open sheet is the settings sheet when its title is the one that sheet gives its section.
  ShellMemory& memory = screen.shell_memory();
  QScrollArea* sa = screen.sheets().scroll();
  // With no sheet open, or another kind of sheet on top, the remembered position is left
  // untouched.
  if (!sa || screen.sheets().title() != Sections::title_of(memory.settings_section)) return;
  memory.settings_scroll = static_cast<int>(std::lround(sa->verticalScrollBar()->value() * ratio));
}

QString SettingsPanel::feedback_mail(MainScreen& screen) {
  return ShellText::feedback_mail(screen.state(), QString::fromUtf8(ShellText::SUPPORT_ADDRESS),
                                  QString::fromUtf8(Platform::version()), QSysInfo::prettyProductName());
}

void SettingsPanel::send_feedback(MainScreen& screen) {
  QDesktopServices::openUrl(QUrl(feedback_mail(screen), QUrl::StrictMode));
}

QString SettingsPanel::example(const std::string& mode) { return Kit::fmt(1234567.0, mode); }

// ---- the pages

void SettingsPanel::setup(MainScreen& hud, const QString& feedback, const QString& privacy,
                          const QString& section) {
  // Stored before a page is chosen: the pages read the state through the screen, and the help page
  // decides by the two addresses which rows to show.
  hud_ = &hud;
  feedback_ = feedback;
  privacy_ = privacy;
  if (section == QLatin1String("display"))
    display();
  else if (section == QLatin1String("sound"))
    sound();
  else if (section == QLatin1String("play"))
    play();
  else if (section == QLatin1String("village"))
    village();
  else if (section == QLatin1String("help"))
    help();
  else if (section == QLatin1String("shop"))
    shop();
  else
    top_page();
}

void SettingsPanel::top_page() {
  const GameState& s = state();
  Box* col = add_group({});
  // Rows follow the order of the section table. Each handler copies its id, since the loop's own
  // variable is gone by the time of a click.
  for (const Sections::Section& sec : Sections::SECTIONS) {
    const QString id = qs(sec.id);
    gap_line(col);
    MainScreen* hud = hud_;
    SettingsRow* b = add_link(col, qs(sec.title), Sections::summary(id, s), {},
                              [hud, id] { SettingsPanel::open(*hud, id); });
    b->setObjectName(QStringLiteral("section_") + id);
    IconView* icon = Icons::rect(qs(sec.icon), 26);
    // The icon goes in at the front without put(), so it has to be made transparent to presses
    // here, or a tap on it would miss the row.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    b->row()->insertWidget(0, icon, 0, Qt::AlignVCenter);
    // The shop is reached through the village section, so that row carries the mark up to the top
    // page.
    if (sec.id == "village" && Products::shop_ready(s)) add_mark(b);
  }
  Box* again = add_group({});
  MainScreen* hud = hud_;
  SettingsRow* reset = add_link(again, QStringLiteral("Start over"),
                                QStringLiteral("Erase this village and begin again. Purchases are kept."), {},
                                [hud] { ImportSheet(*hud).open_reset(); });
  // The warning colour sets the row that erases the village apart from the links above it.
  reset->title()->set_fixed_colour(UiTheme::P.warn);
  Label* version =
      Kit::label(QStringLiteral("Version %1").arg(QString::fromUtf8(Platform::version())), 13, true);
  version->setObjectName(QStringLiteral("version"));
  version->setAlignment(Qt::AlignCenter);
  version->setMinimumHeight(32);
  col_->addWidget(version);
}

}  // namespace tarrowen
