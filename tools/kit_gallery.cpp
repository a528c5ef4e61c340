// Renders the interface kit offscreen: one PNG per age, light and dark, at
// text scale 1.0 and 1.3, with every style variation, buttons in their states,
// chips, sliders, icons, dots, badges, trend arrows and a coin-burst frame.
//
//   QT_QPA_PLATFORM=offscreen build/<dir>/tools/kit_gallery [out_dir]
//
// The pictures go to out_dir (default build/gallery) and are never committed.

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <cstdio>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "ui/coin_burst.hpp"
#include "ui/icons.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"
#include "ui/trend_arrow.hpp"
#include "ui/ui_theme.hpp"

using namespace tarrowen;

namespace {

// Logical width of the page. The image is rendered at a device pixel ratio of 2, so each saved
// picture is 824 pixels wide.
constexpr int PAGE_W = 412;

// A card with the usual heading row.
Panel* card(const QString& heading, Box*& body) {
  Panel* c = Kit::panel("Card");
  auto* lay = new QVBoxLayout(c);
  lay->setSpacing(10);
  // The heading serves three times: as the visible kicker, as the title passed with it and inside
  // the "About ..." text.
  lay->addWidget(Kit::kicker_info(heading, heading, QString("About %1").arg(heading)));
  body = Kit::vbox(10);
  lay->addWidget(body);
  return c;
}

// One resource of the top bar: icon in its bubble, amount, trend arrow.
QWidget* resource_pill(const GameState& s, const char* res, double amount, int trend, bool warn) {
  Box* row = Kit::hbox(6);
  Panel* bubble = Kit::panel(warn ? "BubbleWarn" : "Bubble");
  bubble->setFixedSize(38, 38);
  auto* bl = new QVBoxLayout(bubble);
  bl->addWidget(Icons::rect(res, 22), 0, Qt::AlignCenter);
  row->add(bubble);
  Box* col = Kit::vbox(0);
  col->add(Kit::label(Kit::fmt(amount), 16));
  // The name is looked up through the state rather than printed from `res`, so the pill follows
  // the age being drawn.
  col->add(Kit::label(QString::fromStdString(Eras::label(s, "resources", res)), 11, true));
  row->add(col);
  auto* arrow = new TrendArrow();
  arrow->set_trend(trend);
  // Each page is drawn once and nothing here plays the arrow over time, so it is stepped by hand
  // after its trend is set.
  arrow->advance(1.0);
  row->add(arrow, 0, Qt::AlignVCenter);
  return row;
}

// Makes a button that is already in the named state, since no mouse or keyboard acts on the page.
// A name that matches none of the tests, such as "normal", leaves the button as the kit made it.
Button* state_button(const QString& text, const QString& variation, const char* state) {
  Button* b = Kit::button(text, variation);
  if (QString(state) == "hover") b->set_hover(true);
  if (QString(state) == "pressed") b->setDown(true);
  if (QString(state) == "disabled") b->setEnabled(false);
  if (QString(state) == "checked") {
    // Has to come before setChecked, which Qt ignores on a button that is not checkable.
    b->setCheckable(true);
    b->setChecked(true);
  }
  return b;
}

// Stacks a widget over a small centred label and returns the column, which then holds both. The
// marks row uses it to name its dots, badges and arrows.
QWidget* caption(QWidget* w, const QString& text) {
  Box* col = Kit::vbox(4);
  col->add(w);
  col->add(Kit::label(text, 11, true), 0, Qt::AlignHCenter);
  return col;
}

// Builds the whole sample page for the age in `s`, from the top bar down to the coin-burst panel.
// The caller owns the returned widget. The theme must be installed before the call, and the
// "Dialog" panel must remain the last Panel added, because main finds it by that position.
QWidget* build_page(const GameState& s) {
  auto* page = new QWidget();
  page->setAutoFillBackground(true);
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(16, 16, 16, 20);
  lay->setSpacing(14);
  const AgeRow& row = Eras::current(s);

  // Top bar.
  Panel* bar = Kit::panel("Card");
  auto* bl = new QHBoxLayout(bar);
  bl->setSpacing(12);
  bl->addWidget(resource_pill(s, "gold", 1234567, 1, false));
  bl->addWidget(resource_pill(s, "wood", 45210, -1, true));
  bl->addStretch(1);
  auto* bell = new QWidget();
  // The bell holder has no layout, so its size and the places of its two children are set by hand.
  // The 26 pixel icon at (2, 6) ends at (28, 32), inside the 36 by 34 box, and the badge starts at
  // x 14 to overlap its upper right part.
  bell->setFixedSize(36, 34);
  auto* bell_icon = Icons::rect("bell", 26);
  bell_icon->setParent(bell);
  bell_icon->move(2, 6);
  // Created after the icon joined the holder, so it is stacked above the icon and covers its
  // corner.
  auto* badge = new Badge(bell);
  badge->set_count(3);
  badge->move(14, 0);
  lay->addWidget(bar);

  // Title.
  Box* title = Kit::vbox(2);
  // Data and size are passed together, so the text need not end in a null character.
  title->add(Kit::label(QString::fromUtf8(row.name.data(), row.name.size()), 28));
  title->add(Kit::label(QString("%1 · %2 villagers · %3 crowns")
                            .arg(QString::fromUtf8(row.village.data(), row.village.size()))
                            .arg(8)
                            .arg(Kit::fmt(1520)),
                        14, true));
  Box* head = Kit::hbox(10);
  head->add(title, 1);
  head->add(bell, 0, Qt::AlignTop);
  head->add(Icons::rect("gear", 26), 0, Qt::AlignTop);
  lay->addWidget(head);

  // Buttons in their states: a header of states, then each variation's row.
  Box* body = nullptr;
  Panel* buttons = card("Buttons", body);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  const char* states[] = {"normal", "hover", "pressed", "disabled"};
  for (int c = 0; c < 4; ++c) grid->addWidget(Kit::label(states[c], 11, true), 0, c, Qt::AlignHCenter);
  const char* variations[] = {"SpendButton", "RewardButton", "", "NavButton", "CardButton"};
  const char* texts[] = {"Build", "Claim", "Later", "Village", "Skills"};
  // Row 0 holds the state names, and each variation then takes two rows, its name and its buttons.
  // For r = 2 the name goes to row 5 and the buttons to row 6.
  for (int r = 0; r < 5; ++r) {
    // The empty variation is the plain button. It would give a blank heading, so it gets a written
    // one.
    Label* name = Kit::kicker(variations[r][0] ? variations[r] : "Button (plain)");
    name->setContentsMargins(0, 8, 0, 0);
    grid->addWidget(name, 1 + 2 * r, 0, 1, 4);
    for (int c = 0; c < 4; ++c) {
      // The NavButton row shows the checked state in its third column, where the other rows show
      // pressed.
      const char* st = (r == 3 && c == 2) ? "checked" : states[c];
      grid->addWidget(state_button(texts[r], variations[r], st), 2 + 2 * r, c);
    }
  }
  // The grid was made without a parent, so its labels and buttons have none until this call hands
  // them to the body's widget. Without it they would not appear on the page.
  body->box_layout()->addLayout(grid);
  body->add(Kit::divider());
  Box* wide = Kit::hbox(8);
  wide->add(Kit::button(QString("Hire a villager for %1")
                            .arg(Kit::cost_text(s,
                                                [] {
                                                  // The braces zero every amount, so the price
                                                  // consists of the first resource alone.
                                                  Simulation::Amounts a{};
                                                  a[0] = 3200;
                                                  return a;
                                                }())),
                        "SpendButton"),
            1);
  wide->add(Kit::info("Hiring", "Help"), 0, Qt::AlignVCenter);
  body->add(wide);
  // A tab bar: icon buttons between vertical hairlines.
  Box* tabs = Kit::hbox(0);
  const char* tab_ids[] = {"tab_village", "tab_work", "tab_ages"};
  const char* tab_names[] = {"Village", "Work", "Ages"};
  for (int t = 0; t < 3; ++t) {
    // A line goes before each tab except the first, which gives two lines between three tabs.
    if (t) tabs->add(Kit::vdivider());
    Button* tb = Kit::button(tab_names[t], "NavButton");
    tb->setCheckable(true);
    tb->setChecked(t == 0);
    Icons::tag(tb, tab_ids[t], 22);
    tabs->add(tb, 1);
  }
  body->add(tabs);
  lay->addWidget(buttons);

  // Chips, sliders and a progress bar.
  Panel* misc = card("Chips and sliders", body);
  body->add(Kit::chips({{"+12.5/s", "gold"},
                        {"Well fed", "meals"},
                        {"42 Amber", "gems"},
                        {"Lucky", "clover"},
                        "Night owl",
                        {"3 working", "tab_work"},
                        {"Tier II", "tier_gem"}}));
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(60);
  Box* srow = Kit::hbox(10);
  srow->add(Kit::label("Music", 15), 0, Qt::AlignVCenter);
  srow->add(slider, 1);
  srow->add(Kit::label("60%", 15, true), 0, Qt::AlignVCenter);
  body->add(srow);
  auto* bar1 = new QProgressBar();
  bar1->setRange(0, 100);
  bar1->setValue(72);
  // The bar's own text is off because the labels on either side carry the words and the number.
  bar1->setTextVisible(false);
  bar1->setFixedHeight(12);
  Box* prow = Kit::hbox(10);
  prow->add(Kit::label("Mining 34", 15), 0, Qt::AlignVCenter);
  prow->add(bar1, 1);
  prow->add(Kit::label(Kit::fmt(8450) + " xp", 15, true), 0, Qt::AlignVCenter);
  body->add(prow);
  lay->addWidget(misc);

  // Panels.
  Panel* panels = card("Panels", body);
  Box* prow2 = Kit::hbox(10);
  for (const char* v : {"Inset", "Dialog", "Sheet"}) {
    Panel* p = Kit::panel(v);
    auto* pl = new QVBoxLayout(p);
    pl->addWidget(Kit::label(v, 14));
    pl->addWidget(Kit::label(Kit::fmt(98765.4), 13, true));
    prow2->add(p, 1);
  }
  body->add(prow2);
  Box* marks = Kit::hbox(14);
  marks->add(caption(new Dot(), "Dot"), 0, Qt::AlignBottom);
  // The counts cover one digit, the largest single digit and two digits, so a badge that must
  // widen is seen too.
  for (int n : {1, 9, 12}) {
    auto* b = new Badge();
    b->set_count(n);
    marks->add(caption(b, QString("Count %1").arg(n)), 0, Qt::AlignBottom);
  }
  for (int t : {1, -1}) {
    auto* a = new TrendArrow();
    a->set_trend(t);
    a->advance(1.0);
    marks->add(caption(a, t > 0 ? "Rising" : "Falling"), 0, Qt::AlignBottom);
  }
  marks->add_stretch();
  body->add(marks);
  // Plain toolkit widgets take the theme through the application style.
  Box* plain = Kit::hbox(10);
  auto* scroll = new QScrollArea();
  auto* list = new QWidget();
  auto* ll = new QVBoxLayout(list);
  // Twelve lines are more than the 96 pixel area below can show, so the scroll bar has something
  // to do. Even lines use the same label flag as the captions, which makes the rows alternate.
  for (int n = 1; n <= 12; ++n)
    ll->addWidget(Kit::label(QString("Chronicle line %1").arg(n), 13, n % 2 == 0));
  scroll->setWidget(list);
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(96);
  scroll->verticalScrollBar()->setValue(40);
  plain->add(scroll, 1);
  auto* qt_button = new QPushButton("Plain button");
  plain->add(qt_button, 0, Qt::AlignVCenter);
  body->add(plain);
  lay->addWidget(panels);

  // Icons.
  Panel* icons = card("Icons", body);
  auto* igrid = new QGridLayout();
  igrid->setSpacing(6);
  int i = 0;
  for (const auto& shape : Icons::SHAPES) {
    const QString id = QString::fromUtf8(shape.id.data(), shape.id.size());
    Box* cell = Kit::vbox(2);
    cell->add(Icons::rect(id, 28), 0, Qt::AlignHCenter);
    Label* name = Kit::label(id, 9, true, false);
    cell->add(name, 0, Qt::AlignHCenter);
    // Seven icons to a row, filled from the left: index 9 lands in row 1, column 2. A new entry in
    // the shape table appears here without a change to this loop.
    igrid->addWidget(cell, i / 7, i % 7);
    ++i;
  }
  body->box_layout()->addLayout(igrid);
  lay->addWidget(icons);

  // Numbers and rich text.
  Panel* text = card("Numbers", body);
  Box* nums = Kit::hbox(12);
  // The values run from under a thousand to 3.3e31, so that the number format is seen at very
  // different sizes.
  for (double v : {987.0, 45210.0, 1234567.0, 9.87e12, 3.3e31}) nums->add(Kit::label(Kit::fmt(v), 15));
  body->add(nums);
  Box* times = Kit::hbox(12);
  for (double t : {42.0, 754.0, 8130.0, 90061.0}) times->add(Kit::label(Kit::fmt_time(t), 15, true));
  body->add(times);
  body->add(Kit::divider());
  // Paragraphs are parted by blank lines. value() returns an empty string for an index past the
  // end, so a text with a single paragraph still builds.
  QStringList paras = InfoTexts::skills().split("\n\n");
  body->add(Kit::rich(paras.value(0)));
  body->add(Kit::rich(paras.value(1), 15, true));
  body->add(Kit::rich("[i]Over the hills, a [b]new road[/b] opens.[/i]"));
  lay->addWidget(text);

  // Coin burst frame behind a headline.
  Panel* burst = Kit::panel("Dialog");
  // Keeps room around the three short lines for the coins to be seen.
  burst->setMinimumHeight(150);
  auto* bul = new QVBoxLayout(burst);
  bul->addWidget(Kit::label("Welcome back!", 24), 0, Qt::AlignHCenter);
  bul->addWidget(
      Kit::label("+" + Kit::fmt(52340) + " " + QString::fromStdString(Eras::label(s, "resources", "gold")),
                 20),
      0, Qt::AlignHCenter);
  bul->addWidget(Kit::label("while you were away for " + Kit::fmt_time(7450), 13, true), 0, Qt::AlignHCenter);
  lay->addWidget(burst);
  // Takes up spare height at the bottom, so the cards are not stretched apart.
  lay->addStretch(1);
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform while QApplication is constructed, so this has to run first. A value
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/gallery");
  QDir().mkpath(out);
  int written = 0;
  for (int age = 0; age < int(Eras::ERAS.size()); ++age) {
    for (int dark = 0; dark < 2; ++dark) {
      for (double scale : {1.0, 1.3}) {
        GameState s;
        s.age = age;
        const AgeRow& row = Eras::ERAS[size_t(age)];
        // The text scale and theme are shared by the whole program. Both are set before the page
        // is built, so that its widgets are created under this pass's settings and not those of
        // the pass before.
        UiTheme::set_option(&DisplayOptions::text_scale, scale);
        UiTheme::install(UiTheme::build(dark ? row.dark : row.palette, scale));
        QWidget* page = build_page(s);
        page->setFixedWidth(PAGE_W);
        page->adjustSize();
        // Wrapped text makes the height depend on the width, so the layout is asked for its height
        // at the fixed width. heightForWidth gives -1 when the layout has no such dependence, and
        // then the size hint is used.
        page->resize(PAGE_W, page->heightForWidth(PAGE_W) > 0 ? page->heightForWidth(PAGE_W)
                                                              : page->sizeHint().height());
        page->show();
        // Lets the pending show and layout events run, so the panel has its final size before the
        // burst is placed on it.
        app.processEvents();
        // The coin burst, frozen at a third of its flight, over the last card.
        if (auto* dialog = page->findChildren<Panel*>().last()) {
          auto* b = new CoinBurst(dialog, 7);
          b->lower();  // behind the headline
          b->show();
          b->advance(0.3);
        }
        app.processEvents();
        const double dpr = 2.0;
        // The size is in device pixels, twice the logical size each way. Setting the ratio on the
        // image next lets the page draw in its logical coordinates and still fill it.
        QImage img(page->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
        img.fill(UiTheme::P.bg);
        page->render(&img);
        // The scale is spelled out because arg(1.0) would print "1". A file name ends like
        // "_dark_1.3.png".
        const QString name = QString("%1/%2_%3_%4.png")
                                 .arg(out)
                                 .arg(QString::fromUtf8(row.id.data(), row.id.size()))
                                 .arg(dark ? "dark" : "light")
                                 .arg(scale == 1.0 ? "1.0" : "1.3");
        if (img.save(name)) ++written;
        // Deletes the child widgets too, the coin burst among them, so pages do not pile up
        // between passes.
        delete page;
      }
    }
  }
  std::printf("%d pictures in %s\n", written, qPrintable(out));
  // Each age gives 2 themes times 2 scales, 4 pictures, so 40 stands for ten ages with every save
  // successful. The number must change along with the age table.
  return written == 40 ? 0 : 1;
}
