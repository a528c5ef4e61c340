#include "shell/main_screen.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <climits>
#include <cstdio>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/numeric.hpp"
#include "core/perks.hpp"
#include "core/prestige.hpp"
#include "core/products.hpp"
#include "core/rng.hpp"
#include "core/settings.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/rates.hpp"
#include "pages/ages/ages_page.hpp"
#include "pages/village/village_page.hpp"
#include "pages/work/work_page.hpp"
#include "platform/device.hpp"
#include "scenes/art.hpp"
#include "shell/celebration_card.hpp"
#include "shell/flying_effects.hpp"
#include "shell/frame_clock.hpp"
#include "shell/guide_coach.hpp"
#include "shell/hints.hpp"
#include "shell/news_desk.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/screen_options.hpp"
#include "shell/settings_panel.hpp"
#include "shell/sheet_host.hpp"
#include "shell/shell_texts.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"
#include "shell/touch_scroll.hpp"
#include "shell/welcome_back_card.hpp"
#include "ui/choice_group.hpp"
#include "ui/icons.hpp"
#include "ui/resource_info.hpp"
#include "ui/sound.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
// A tab of the tab bar: a toggle in the NavButton look with its icon above its
// text; the text takes the look's ink, dim until the tab is pressed.
class TabButton : public Button {
 public:
  TabButton(const QString& label, double scale) : Button(QString(), QStringLiteral("NavButton")) {
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    set_min_height(58);
    setMinimumHeight(58);
    set_squeeze(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 6, 2, 6);
    v->setSpacing(2);
    IconView* icon = Icons::rect(QStringLiteral("tab_") + label.toLower(), 26);
    icon->setMinimumSize(24, 26);  // a 26 px icon drawn at most 24 wide
    icon->setMaximumWidth(24);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    const int size = std::min(15, static_cast<int>(std::lround(13.0 * scale)));
    text_ = Kit::label(label, size, false, false);
    text_->setAlignment(Qt::AlignCenter);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(text_, 0, Qt::AlignHCenter);
    connect(this, &QAbstractButton::toggled, this, [this] { follow_ink(); });
    follow_ink();
  }
  void apply_theme() override {
    Button::apply_theme();
    follow_ink();
  }

 private:
  void follow_ink() {
    if (!text_) return;
    const ThemeVariation* look = UiTheme::current().variation(QStringLiteral("NavButton"));
    if (!look) return;
    text_->set_fixed_colour(isChecked() ? look->button.ink_pressed : look->button.ink_normal);
  }
  Label* text_ = nullptr;
};

// A new dot placed on `w` (the Ages tab's marker).
Dot* badge(QWidget* w) {
  auto* dot = new Dot(w);
  dot->setAttribute(Qt::WA_TransparentForMouseEvents);
  dot->hide();
  auto place = [w, dot] { dot->setGeometry(w->width() / 2 + 8, 6, 10, 10); };
  place();
  // Anchored to the centre: it follows the element's width.
  struct Follow : QObject {
    std::function<void()> f;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) f();
      return false;
    }
  };
  auto* follow = new Follow();
  follow->setParent(dot);
  follow->f = place;
  w->installEventFilter(follow);
  return dot;
}
}  // namespace

MainScreen::MainScreen(ShellServices services, DevArgs::Record args, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // 1. The frame cap starts at 30 and the settings set it below.
  if (services_.clock) services_.clock->set_fps(FrameClock::DEFAULT_FPS);
  // 2. Developer arguments, unless this is the reload after a text-size change.
  ShellMemory& memory = *services_.memory;
  if (!memory.reopen_settings) args_ = std::move(args);
  if (services_.gm) DevArgs::apply_demo(*services_.gm, args_, to_whole(env().unix_time()));
  GameState& s = state();
  // 3-5. Key, options, theme.
  options_.apply(s.settings);
  theme_.build(s, UiTheme::display().text_scale);
  // 6. Every "i" button on this screen opens its info dialog (the screen is their InfoHost).
  // 7-9. The frame, its colours, the safe area.
  build_frame();
  apply_safe_area();
  // 10-11. A summary waiting from the start shows first; later ones and the age celebration come as news.
  alive_ = std::make_shared<MainScreen*>(this);
  if (services_.gm) {
    QTimer::singleShot(0, this, [this] {
      if (services_.gm->away) on_offline(services_.gm->away);
      tell_load_notice();
    });
  }
  // 12. Drag scrolling for every widget under this screen, present and future.
  auto* touch = new TouchScroll(this);
  touch->on_touch = [this] { options_.touched(static_cast<double>(env().monotonic_ms()) / 1000.0); };
  // 13. The start page.
  show_page(DevArgs::start_page(args_));
  // 14. The settings sheet after a text-size reload, then the sheets the arguments ask for.
  if (memory.reopen_settings) {
    memory.reopen_settings = false;
    const QString section = memory.settings_section;
    QTimer::singleShot(0, this, [this, section] { SettingsPanel::open(*this, section); });
  } else {
    // After the welcome-back card; each screen the arguments open takes the overlay over.
    QTimer::singleShot(0, this, [this] { DevArgs::open_screens(*this, args_); });
  }
  if (DevArgs::has(args_, "shot")) take_shot();
}

MainScreen::~MainScreen() {
  stopped_ = true;
  if (alive_) *alive_ = nullptr;
}

GameState& MainScreen::state() { return services_.gm->state; }

void MainScreen::build_frame() {
  margin_ = new QVBoxLayout(this);
  margin_->setContentsMargins(BASE_MARGIN, BASE_MARGIN, BASE_MARGIN, BASE_MARGIN);
  margin_->setSpacing(10);

  top_ = new TopBar();
  top_->on_news = [this] { news_->open(); };
  // The gear always opens the top page at its top.
  top_->on_settings = [this] {
    services_.memory->settings_scroll = 0;
    SettingsPanel::open(*this);
  };
  // The Amber count leads to the settings' shop section.
  top_->on_shop = [this] { SettingsPanel::open(*this, QStringLiteral("shop")); };
  top_->on_resource = [this](std::string_view r) {
    const GameState& s = state();
    open_info(QString::fromStdString(Eras::label(s, "resources", r)), ResourceInfo::text(s, r));
  };
  top_->update_buttons();
  margin_->addWidget(top_);
  news_ = std::make_unique<NewsDesk>(*this, *top_);

  GameManager& gm = *services_.gm;
  work_ = new WorkPage(gm, *this);
  auto* village = new VillagePage(gm, *this);
  work_->set_goal_source(&VillagePage::balance_goal);
  const std::array<Page*, 3> pages = {village, work_, new AgesPage(gm, *this)};
  for (int i = 0; i < 3; ++i) {
    auto* sa = new QScrollArea();
    sa->setObjectName(QStringLiteral("page_%1").arg(i));
    sa->verticalScrollBar()->setAccessibleName(
        QStringLiteral("Scroll the %1 page").arg(QString::fromLatin1(TABS[i])));
    sa->setWidgetResizable(true);
    sa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sa->setFrameShape(QFrame::NoFrame);
    sa->setAutoFillBackground(false);
    sa->viewport()->setAutoFillBackground(false);
    Page* page = pages[static_cast<size_t>(i)];
    page->setObjectName(QStringLiteral("page_body_%1").arg(i));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Grown at its end it repaints what it gained and what moved, not all of itself.
    page->setAttribute(Qt::WA_StaticContents);
    sa->setWidget(page);
    sa->setVisible(false);
    margin_->addWidget(sa, 1);
    scrolls_[i] = sa;
    pages_[i] = page;
  }

  // The first-steps coach between the pages and the tab bar; it leaves by itself once the tour is over.
  margin_->addWidget(GuideCoach::make(*this));

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("tab_bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* tabs = new ChoiceGroup(this, QAccessible::PageTab);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) row->addWidget(Kit::vdivider());
    auto* b = new TabButton(QString::fromLatin1(TABS[i]), UiTheme::display().text_scale);
    tabs->add(b, i);
    row->addWidget(b, 1);
    nav_[i] = b;
    // A finger acts on press; the group refuses the release's toggle back.
    connect(b, &QPushButton::pressed, this, [this, i] { tab_pressed(i); });
  }
  // A tab checked any other way (a screen reader's action) shows its page too.
  connect(tabs, &ChoiceGroup::chosen, this, [this](int i) {
    if (i != current_) tab_pressed(i);
  });
  margin_->addWidget(bar);
  ages_dot_ = badge(nav_[2]);

  fx_ = new QWidget(this);
  fx_->setObjectName(QStringLiteral("fx"));
  fx_->setAttribute(Qt::WA_TransparentForMouseEvents);
  leaving_ = new OverlayLayer(false, this);
  leaving_->setObjectName(QStringLiteral("leaving"));
  overlay_ = new OverlayLayer(true, this);
  overlay_->setObjectName(QStringLiteral("overlay"));
  for (QWidget* layer : {fx_, static_cast<QWidget*>(leaving_), static_cast<QWidget*>(overlay_)}) {
    layer->setGeometry(rect());
    layer->raise();
  }
  // Sheets, dialogs and toasts come seldom. Not the effects: a busy Work page
  // makes several a second, and showing a layer over the whole screen paints
  // everything under it again.
  hide_while_empty(leaving_);
  hide_while_empty(overlay_);
  // Icons in the air would hang under a sheet or dialog: they land at once.
  connect(overlay_, &OverlayLayer::added, this, [this] { Effects::land_all(fx_); });
  sheets_ = std::make_unique<SheetHost>(*this, *overlay_, *leaving_, [this] { return safe_bottom_; });
  toasts_ = std::make_unique<Toasts>(this, leaving_, [this] { return safe_bottom_; });
  // A toast over the coach would take the taps meant for its buttons: it stands above it.
  toasts_->floor = [this] {
    const GuideCoach* c = GuideCoach::on_screen(*this);
    return c && c->isVisible() ? c->mapTo(this, QPoint(0, 0)).y() - 8 : INT_MAX;
  };
  news_->refresh_bell(state());
}

GuideCoach* MainScreen::coach() const { return coach_; }

void MainScreen::keep_coach(GuideCoach* c) { coach_ = c; }

void MainScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), UiTheme::P.bg);
}

void MainScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (QWidget* layer : {fx_, static_cast<QWidget*>(leaving_), static_cast<QWidget*>(overlay_)})
    if (layer) layer->setGeometry(rect());
  apply_safe_area();
  if (toasts_) toasts_->relayout();
}

void MainScreen::apply_safe_area() {
  if (!margin_) return;
  const QMargins in = Platform::safe_area(window()->windowHandle());
  const QSize win = window()->size();
  if (!Platform::is_mobile() || win.width() <= 0 || win.height() <= 0 || in.isNull()) {
    margin_->setContentsMargins(BASE_MARGIN, BASE_MARGIN, BASE_MARGIN, BASE_MARGIN);
    safe_bottom_ = 0.0;
    return;
  }
  const double dpr = window()->devicePixelRatioF();
  const double top = std::max(0.0, in.top() / dpr), bottom = std::max(0.0, in.bottom() / dpr);
  const double left = std::max(0.0, in.left() / dpr), right = std::max(0.0, in.right() / dpr);
  margin_->setContentsMargins(BASE_MARGIN + int(left), BASE_MARGIN + int(top), BASE_MARGIN + int(right),
                              BASE_MARGIN + int(bottom));
  safe_bottom_ = bottom;
}

// ---- the loop

void MainScreen::frame(double dt) {
  if (stopped_) return;
  options_.frame(static_cast<double>(env().monotonic_ms()) / 1000.0,
                 [this]() -> const Json& { return state().settings; });
  // Behind a sheet, a dialog or a card the page stands still: its pictures are
  // dimmed and half hidden, and every repaint under the dim costs the dim again.
  if (overlay_->empty()) pages_[static_cast<size_t>(current_)]->frame(dt);
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->every_frame(dt, int(i) == current_);
  if (GuideCoach* coach = GuideCoach::on_screen(*this)) coach->frame(dt);
  if (toasts_) toasts_->follow_floor();
  if (cadence_.frame(dt)) ui_tick();
  if (shot_.left > 0 && --shot_.left == 0) {
    const QPixmap shot = window()->grab();
    const bool ok = !shot.isNull() && shot.save(shot_.path, "PNG");
    if (!ok) std::fprintf(stderr, "tarrowen: could not write the screenshot %s\n", qPrintable(shot_.path));
    stopped_ = true;
    QCoreApplication::exit(ok ? 0 : 1);
  }
}

bool MainScreen::calm() const { return !stopped_ && current_ == Kit::PAGE_VILLAGE && overlay_->empty(); }

void MainScreen::ui_tick() {
  GameState& s = state();      // afresh: an import or a start-over may have replaced it
  Art::keep_age(Eras::id(s));  // every page of the age asks for its strips again and again
  if (theme_.stale(s)) {
    apply_era(s);
    if (stopped_) return;
  }
  options_.follow(s.settings);
  game_news_.tick();
  top_->tick_texts(s);
  if (cadence_.slow_due()) slow_pass(s);
  top_->tick_amounts(s);
  pages_[static_cast<size_t>(current_)]->refresh(s);
  ages_dot_->setVisible(Perks::pending_tier(s) >= 0 || Prestige::can_advance(s));
  tell_save_failure();
  const Hints::Screen seen_now{.toast_live = live_toast() != nullptr,
                               .overlay_busy = !overlay_->empty(),
                               .on_work_page = current_ == Kit::PAGE_WORK,
                               .now_ms = env().monotonic_ms()};
  if (auto hint = hints_.check(s, seen_now)) toast(hint->text, hint->note);
}

void MainScreen::slow_pass(GameState& s) {
  const Simulation::Amounts rates = Simulation::net_rates(s);
  top_->slow_rate(rates);
  top_->slow_visibility(s);
  game_news_.slow_pass(s);
  news_->pass(s, to_whole(env().unix_time()));
  top_->slow_trends(rates);
  game_news_.announce();
}

void MainScreen::apply_era(GameState& s) {
  if (theme_.wants_reload(s)) {
    const bool current = services_.is_current ? services_.is_current(this) : false;
    if (current && services_.reload) {
      services_.memory->reopen_settings = true;
      stopped_ = true;
      services_.reload();
      return;
    }
  }
  theme_.apply(s);
  // Every page remakes what it drew in the old colours (the Ages page its silhouettes and keyed lists).
  for (Page* page : pages_) page->invalidate();
  cadence_.slow_next();
  top_->calm();
  theme_.recolour();
}

// ---- pages and tabs

void MainScreen::tab_pressed(int i) {
  Sound::play("tab");
  if (i == current_) {
    nav_[i]->setChecked(true);
    scroll_top(i);
    return;
  }
  show_page(i);
}

void MainScreen::show_page(int i) {
  current_ = std::clamp(i, 0, 2);
  for (int k = 0; k < 3; ++k) {
    scrolls_[k]->setVisible(k == current_);
    nav_[k]->setChecked(k == current_);
  }
  QScrollArea* page = scrolls_[current_];
  Tween::set_opacity(page, 0.0);
  QPointer<QScrollArea> guard(page);
  QTimer::singleShot(0, this, [this, guard] {
    if (guard) page_in(guard);
  });
}

void MainScreen::go_page(int i) {
  show_page(i);
  if (current_ == Kit::PAGE_WORK) work_->show_skills(false);
}

void MainScreen::page_in(QScrollArea* page) {
  if (entrance_.tween) {
    entrance_.tween->stop();
    if (entrance_.page) entrance_.page->move(entrance_.page->x(), entrance_.rest_y);
  }
  entrance_.page = page;
  entrance_.rest_y = page->y();
  const double fade = Kit::MOTION.fade;
  Tween::fade(page, 0.0, 1.0, fade, QEasingCurve::InOutSine);
  if (UiTheme::display().reduce_motion) return;
  QPointer<QScrollArea> guard(page);
  const int rest = entrance_.rest_y;
  entrance_.tween = Tween::number(
      this, rest + 8.0, rest, fade * 1.4, QEasingCurve::OutCubic,
      [guard](double y) {
        if (guard) guard->move(guard->x(), static_cast<int>(std::lround(y)));
      },
      // The frame may have been laid out again meanwhile: the layout, not the old rest, places it.
      [this] { margin_->invalidate(); });
}

void MainScreen::scroll_top(int i) {
  QScrollArea* sa = scrolls_[std::clamp(i, 0, 2)];
  QScrollBar* bar = sa->verticalScrollBar();
  if (UiTheme::display().reduce_motion || bar->value() == 0) {
    bar->setValue(0);
    return;
  }
  QPointer<QScrollBar> guard(bar);
  Tween::number(sa, bar->value(), 0.0, 0.3, QEasingCurve::OutCubic, [guard](double v) {
    if (guard) guard->setValue(static_cast<int>(std::lround(v)));
  });
}

// ---- back key

void MainScreen::back() {
  if (!overlay_->empty()) {
    const OverlayLayer::Element* top = overlay_->top();
    if (top && top->close) {
      auto close = top->close;
      close();
      return;
    }
    if (sheets_->back_step()) {
      auto step = sheets_->back_step();
      step();
      return;
    }
    clear_overlay(true);
    return;
  }
  if (current_ != Kit::PAGE_VILLAGE) {
    show_page(Kit::PAGE_VILLAGE);
    return;
  }
  if (services_.gm) services_.gm->leaving();
  if (services_.quit) services_.quit();
}

// A failing save is said once per run of failures; the next save that works ends the run.
void MainScreen::tell_save_failure() {
  const GameManager::SaveOutcome& saved = services_.gm->last_save();
  if (saved.ok) {
    save_failure_told_ = false;
    return;
  }
  if (save_failure_told_) return;
  save_failure_told_ = true;
  QString reason = QString::fromStdString(saved.reason).trimmed();
  while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
  if (reason.isEmpty()) reason = QStringLiteral("the device refused the file");
  // Not filed as news: the news is part of what could not be written.
  toast(QStringLiteral("Your village could not be saved: %1.").arg(reason), std::nullopt);
}

// A main save that could not be used as it was is told once, as a toast and
// in the news: the village may have gone back in time, or be new.
void MainScreen::tell_load_notice() {
  GameManager& gm = *services_.gm;
  if (!gm.load_notice || !gm.saving_enabled) return;
  const QString text = ShellText::load_notice(*gm.load_notice);
  gm.load_notice.reset();
  ToastNote note;
  note.seen = false;
  toast(text, note);
}

// ---- the welcome-back card

void MainScreen::on_offline(const GameManager::Away& a) {
  if (!a || !services_.gm) return;
  GameManager& gm = *services_.gm;
  // The demo shows only its own preview.
  if (!gm.saving_enabled && !a->preview) return;
  if (!Simulation::away_worth_showing(*a)) {
    gm.away_seen(a);
    return;
  }
  if (a == away_.summary && away_.card) {
    for (const OverlayLayer::Element& e : overlay_->elements())
      if (e.w == away_.card) return;
  }
  Sound::play("offline");
  clear_overlay(false);
  sheets_->dim(false);
  QWidget* card = WelcomeBackCard(*this).build(*a);
  overlay_->add(card, OverlayLayer::Place::Fill);
  away_.card = card;
  away_.summary = a;
  news_->file_away(state(), a, to_whole(env().unix_time()));
  if (!a->preview) {
    // However the card leaves (Collect, the back key, another overlay), this summary has been seen.
    std::weak_ptr<MainScreen*> token = alive_;
    GameManager* g = services_.gm;
    connect(card, &QObject::destroyed, [token, g, a] {
      if (auto t = token.lock(); t && *t) g->away_seen(a);
    });
  }
}

void MainScreen::celebrate_era(const QString& era_name, int64_t crowns) {
  CelebrationCard(*this).open(era_name, crowns);
}

// ---- developer arguments

void MainScreen::take_shot() {
  shot_.path = QString::fromStdString(args_.at("shot"));
  shot_.left = DevArgs::shot_frames(args_);
}

}  // namespace tarrowen
