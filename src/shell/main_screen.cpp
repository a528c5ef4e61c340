#include "shell/main_screen.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <climits>
#include <cstdio>

#include "core/daily.hpp"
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
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"
#include "pages/ages/ages_page.hpp"
#include "pages/village/village_page.hpp"
#include "pages/work/work_page.hpp"
#include "platform/device.hpp"
#include "shell/celebration_card.hpp"
#include "shell/flying_effects.hpp"
#include "shell/frame_clock.hpp"
#include "shell/guide_coach.hpp"
#include "shell/hints.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/shell_texts.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"
#include "shell/touch_scroll.hpp"
#include "shell/welcome_back_card.hpp"
#include "ui/icons.hpp"
#include "ui/resource_info.hpp"
#include "ui/sound.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

// Compared with what the kit will build, so an odd stored value cannot reload forever.
double setting_scale(const Json& settings) { return Settings::get(settings, Settings::TEXT_SCALE); }

int fps_setting(const Json& settings) { return static_cast<int>(Settings::get(settings, Settings::FPS)); }

uint64_t settings_hash(const Json& settings) {
  const std::string dump = settings.dump();
  // Two 32-bit hashes of the text and of its reverse: a change slips past both only by accident.
  return (uint64_t{stable_hash(dump)} << 32) | stable_hash(std::string(dump.rbegin(), dump.rend()));
}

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
}  // namespace

MainScreen::MainScreen(ShellServices services, DevArgs::Record args, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // 1. The frame cap starts at 30 and the settings set it below.
  if (services_.clock) services_.clock->set_fps(FrameClock::DEFAULT_FPS);
  // 2. Developer arguments, unless this is the reload after a text-size change.
  if (!_reopen_settings) args_ = std::move(args);
  if (services_.gm) DevArgs::apply_demo(*services_.gm, args_, to_whole(env().unix_time()));
  GameState& s = state();
  // 3-5. Key, options, theme.
  _theme_key = _key(s);
  options_hash_ = settings_hash(s.settings);
  apply_options(s.settings);
  build_theme(s, UiTheme::display().text_scale);
  // 6. Every "i" button opens this screen's info dialog.
  Kit::info_handler = [this](const QString& title, const QString& body) { open_info(title, body); };
  info_owner_ = this;
  // 7-9. The frame, its colours, the safe area.
  build_frame();
  apply_safe_area();
  // 10-11. Every catch-up's summary comes to the welcome-back card; one waiting from the start shows first.
  alive_ = std::make_shared<MainScreen*>(this);
  if (services_.gm) {
    std::weak_ptr<MainScreen*> token = alive_;
    services_.gm->offline_progress.push_back([token](const GameManager::Away& a) {
      if (auto t = token.lock(); t && *t) (*t)->_on_offline(a);
    });
    services_.gm->era_advanced.push_back([token](const std::string& name, int64_t crowns) {
      if (auto t = token.lock(); t && *t) (*t)->_celebrate_era(QString::fromStdString(name), crowns);
    });
    QTimer::singleShot(0, this, [this] {
      if (services_.gm->away) _on_offline(services_.gm->away);
      _tell_load_notice();
    });
  }
  // 12. Drag scrolling for every widget under this screen, present and future.
  touch_ = new TouchScroll(this);
  touch_->on_touch = [this] { touched(); };
  // 13. The start page.
  _show_page(DevArgs::start_page(args_));
  // 14. The settings sheet after a text-size reload, then the sheets the arguments ask for.
  if (_reopen_settings) {
    _reopen_settings = false;
    const QString section = _settings_section;
    QTimer::singleShot(0, this, [this, section] { _open_settings(section); });
  } else {
    schedule_dev_sheets();
  }
  if (DevArgs::has(args_, "shot")) start_shot();
}

MainScreen::~MainScreen() {
  stopped_ = true;
  if (alive_) *alive_ = nullptr;
  // A fresh screen (the text-size reload) has already taken the handler over.
  if (info_owner_ == this) {
    Kit::info_handler = nullptr;
    info_owner_ = nullptr;
  }
}

GameState& MainScreen::state() { return services_.gm->state; }

QString MainScreen::_key(const GameState& s) {
  const Palette& pal = Products::palette_for(s);
  return QStringLiteral("%1|%2|%3")
      .arg(Eras::index(s))
      .arg(qs(pal.bg))
      .arg(QString::number(setting_scale(s.settings), 'g', 6));
}

void MainScreen::build_theme(const GameState& s, double scale) {
  UiTheme::install(UiTheme::build(Products::palette_for(s), scale), this);
  _built_scale = scale;
  update();
}

void MainScreen::apply_options(const Json& settings) {
  UiTheme::set_display(UiTheme::display_of(settings));
  if (services_.clock && _touch_fps_until <= 0.0) services_.clock->set_fps(fps_setting(settings));
  Sound::apply(settings);
}

void MainScreen::build_frame() {
  margin_ = new QVBoxLayout(this);
  margin_->setContentsMargins(BASE_MARGIN, BASE_MARGIN, BASE_MARGIN, BASE_MARGIN);
  margin_->setSpacing(10);

  _top = new TopBar();
  _top->on_news = [this] { open_notices(); };
  // The gear always opens the top page at its top.
  _top->on_settings = [this] {
    _settings_scroll = 0;
    _open_settings();
  };
  // The Amber count leads to the settings' shop section.
  _top->on_shop = [this] { _open_settings(QStringLiteral("shop")); };
  _top->on_resource = [this](std::string_view r) {
    const GameState& s = state();
    open_info(QString::fromStdString(Eras::label(s, "resources", r)), ResourceInfo::text(s, r));
  };
  _top->update_buttons();
  margin_->addWidget(_top);

  GameManager& gm = *services_.gm;
  work_ = new WorkPage(gm, *this);
  auto* village = new VillagePage(gm, *this);
  village->work = work_;
  work_->goal_source = &VillagePage::balance_goal;
  work_->show_building = [village](std::string_view id) { village->show_building(std::string(id)); };
  const std::array<Page*, 3> pages = {village, work_, new AgesPage(gm, *this)};
  for (int i = 0; i < 3; ++i) {
    auto* sa = new QScrollArea();
    sa->setObjectName(QStringLiteral("page_%1").arg(i));
    sa->setWidgetResizable(true);
    sa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sa->setFrameShape(QFrame::NoFrame);
    sa->setAutoFillBackground(false);
    sa->viewport()->setAutoFillBackground(false);
    Page* page = pages[static_cast<size_t>(i)];
    page->setObjectName(QStringLiteral("page_body_%1").arg(i));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sa->setWidget(page);
    sa->setVisible(false);
    margin_->addWidget(sa, 1);
    _scrolls[i] = sa;
    _pages[i] = page;
  }

  // The first-steps coach between the pages and the tab bar; it leaves by itself once the tour is over.
  margin_->addWidget(new GuideCoach(*this));

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("tab_bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  tabs_ = new QButtonGroup(this);
  tabs_->setExclusive(false);  // the screen keeps exactly one pressed itself
  for (int i = 0; i < 3; ++i) {
    if (i > 0) row->addWidget(Kit::vdivider());
    auto* b = new TabButton(QString::fromLatin1(TABS[i]), UiTheme::display().text_scale);
    tabs_->addButton(b, i);
    row->addWidget(b, 1);
    _nav[i] = b;
    connect(b, &QPushButton::pressed, this, [this, i] { tab_pressed(i); });
    // Acting on press: the release must not toggle the look back.
    connect(b, &QPushButton::clicked, this, [this, i] { _nav[i]->setChecked(i == _current); });
  }
  margin_->addWidget(bar);
  _ages_dot = _badge(_nav[2]);

  _fx = new QWidget(this);
  _fx->setObjectName(QStringLiteral("fx"));
  _fx->setAttribute(Qt::WA_TransparentForMouseEvents);
  _leaving = new OverlayLayer(false, this);
  _leaving->setObjectName(QStringLiteral("leaving"));
  _overlay = new OverlayLayer(true, this);
  _overlay->setObjectName(QStringLiteral("overlay"));
  for (QWidget* layer : {_fx, static_cast<QWidget*>(_leaving), static_cast<QWidget*>(_overlay)}) {
    layer->setGeometry(rect());
    layer->raise();
  }
  // Icons in the air would hang under a sheet or dialog: they land at once.
  connect(_overlay, &OverlayLayer::added, this, [this] { Effects::land_all(_fx); });
  toasts_ = std::make_unique<Toasts>(this, _leaving, [this] { return _safe_bottom; });
  // A toast over the coach would take the taps meant for its buttons: it stands above it.
  toasts_->floor = [this] {
    const GuideCoach* c = GuideCoach::on_screen(*this);
    return c && c->isVisible() ? c->mapTo(this, QPoint(0, 0)).y() - 8 : INT_MAX;
  };
  _refresh_bell(state());
}

Dot* MainScreen::_badge(QWidget* w) {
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

void MainScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), UiTheme::P.get("bg", QColor(0xF4, 0xEE, 0xE1)));
}

void MainScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (QWidget* layer : {_fx, static_cast<QWidget*>(_leaving), static_cast<QWidget*>(_overlay)})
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
    _safe_bottom = 0.0;
    return;
  }
  const double dpr = window()->devicePixelRatioF();
  const double top = std::max(0.0, in.top() / dpr), bottom = std::max(0.0, in.bottom() / dpr);
  const double left = std::max(0.0, in.left() / dpr), right = std::max(0.0, in.right() / dpr);
  margin_->setContentsMargins(BASE_MARGIN + int(left), BASE_MARGIN + int(top), BASE_MARGIN + int(right),
                              BASE_MARGIN + int(bottom));
  _safe_bottom = bottom;
}

// ---- the loop

void MainScreen::frame(double dt) {
  if (stopped_) return;
  if (_touch_fps_until > 0.0 && static_cast<double>(env().monotonic_ms()) / 1000.0 >= _touch_fps_until) {
    _touch_fps_until = 0.0;
    if (services_.clock) services_.clock->set_fps(fps_setting(state().settings));
  }
  _pages[static_cast<size_t>(_current)]->frame(dt);
  for (size_t i = 0; i < _pages.size(); ++i) _pages[i]->every_frame(dt, int(i) == _current);
  if (GuideCoach* coach = GuideCoach::on_screen(*this)) coach->frame(dt);
  if (toasts_) toasts_->follow_floor();
  if (cadence.frame(dt)) ui_tick();
  if (shot_left_ > 0 && --shot_left_ == 0) {
    const QPixmap shot = window()->grab();
    const bool ok = !shot.isNull() && shot.save(shot_path_, "PNG");
    if (!ok) std::fprintf(stderr, "tarrowen: could not write the screenshot %s\n", qPrintable(shot_path_));
    stopped_ = true;
    QCoreApplication::exit(ok ? 0 : 1);
  }
}

void MainScreen::touched() {
  _touch_fps_until = static_cast<double>(env().monotonic_ms()) / 1000.0 + TOUCH_FPS_HOLD;
  if (services_.clock) services_.clock->set_fps(60);
}

void MainScreen::ui_tick() {
  GameState& s = state();  // afresh: an import or a start-over may have replaced it
  if (_key(s) != _theme_key) {
    _apply_era(s);
    if (stopped_) return;
  }
  const uint64_t h = settings_hash(s.settings);
  if (h != options_hash_) {
    options_hash_ = h;
    apply_options(s.settings);
  }
  const double now = env().unix_time();
  if (Daily::needs_roll(s, now)) Daily::ensure(s, now, Simulation::net_rates(s, false));
  _top->tick_texts(s);
  if (cadence.slow_due()) slow_pass(s);
  _top->tick_amounts(s);
  _pages[static_cast<size_t>(_current)]->refresh(s);
  _ages_dot->setVisible(Perks::pending_tier(s) >= 0 || Prestige::can_advance(s));
  _tell_save_failure();
  const Hints::Screen seen_now{.toast_live = live_toast() != nullptr,
                               .overlay_busy = !_overlay->empty(),
                               .on_work_page = _current == Kit::PAGE_WORK,
                               .now_ms = env().monotonic_ms()};
  if (auto hint = _hints.check(s, seen_now)) toast(hint->text, hint->note);
}

void MainScreen::slow_pass(GameState& s) {
  rates_ = Simulation::net_rates(s);
  _top->slow_rate(rates_);
  _top->slow_visibility(s);
  const int64_t mask = Js::whole(s.lifetime, "unlocked", 0);
  if (_unlock_mask < 0) {
    // The first pass over a game only records: what is open now counts as known, the jobs its next step
    // will record included (a fresh game opens its first jobs on its first step).
    _unlock_mask = mask;
    for (std::string_view job : Simulation::unlocked_jobs(s)) _unlock_mask |= Simulation::_job_bit(job);
  }
  if ((mask & ~_unlock_mask) != 0) {
    for (const auto& job : Defs::JOBS) {
      const int64_t bit = Simulation::_job_bit(job.id);
      if ((mask & bit) && !(_unlock_mask & bit)) {
        const QString label = QString::fromStdString(Eras::label(s, "jobs", job.id));
        ToastNote note;
        note.k = QStringLiteral("job");
        note.go = QStringLiteral("work");
        note.key = QStringLiteral("job:") +
                   QString::fromLatin1(job.id.data(), static_cast<qsizetype>(job.id.size()));
        note.seen = false;
        note.text = QStringLiteral("New job: %1.").arg(label);
        toast(QStringLiteral("New job: %1. Pick it in a villager's job list on the Work tab.").arg(label),
              note);
        Sound::play("collect");
      }
    }
  }
  _unlock_mask |= mask;  // the mask never clears
  const int64_t offers = Js::whole(s.lifetime, "spec_offers", 0);
  if (_spec_offers >= 0 && offers > _spec_offers) {
    const QString who = QString::fromStdString(Js::text(s.lifetime, "spec_who", ""));
    ToastNote note;
    note.k = QStringLiteral("spec");
    note.go = QStringLiteral("villager");
    note.arg = who;
    note.key = QStringLiteral("spec:") + who;
    note.seen = false;
    note.text =
        QStringLiteral("%1 can choose a specialty.").arg(who.isEmpty() ? QStringLiteral("A villager") : who);
    toast(QString::fromStdString(Specialties::news(s)), note);
  }
  _spec_offers = offers;
  _watch.pass(s, to_whole(env().unix_time()));
  _refresh_bell(s);
  _top->slow_trends(rates_);
  // The check records what was earned and grants its Amber even while nothing can announce it.
  for (Achievements::AchievementRow& a : Achievements::check(s)) _ach_waiting.push_back(std::move(a));
  // Announced together, once nothing else is on show; the demo announces nothing.
  if (!_ach_waiting.empty() && services_.gm->saving_enabled && !live_toast() && _overlay->empty()) {
    std::vector<Achievements::AchievementRow> got;
    got.swap(_ach_waiting);
    _announce_achievements(got);
  }
}

void MainScreen::_apply_era(GameState& s) {
  const double scale = setting_scale(s.settings);
  if (std::abs(scale - _built_scale) > 1e-9) {
    const bool current = services_.is_current ? services_.is_current(this) : false;
    if (current && services_.reload) {
      _reopen_settings = true;
      stopped_ = true;
      services_.reload();
      return;
    }
  }
  _theme_key = _key(s);
  // At the stored scale: the kit takes it only later in this tick, with the other options.
  build_theme(s, scale);
  // Every page remakes what it drew in the old colours (the Ages page its silhouettes and keyed lists).
  for (Page* page : _pages) page->invalidate();
  cadence.slow_next();
  _top->calm();
  Icons::refresh_all(this);
  Kit::recolour_hairlines(this);
}

// ---- pages and tabs

void MainScreen::tab_pressed(int i) {
  Sound::play("tab");
  if (i == _current) {
    _nav[i]->setChecked(true);
    _scroll_top(i);
    return;
  }
  _show_page(i);
}

void MainScreen::_show_page(int i) {
  _current = std::clamp(i, 0, 2);
  for (int k = 0; k < 3; ++k) {
    _scrolls[k]->setVisible(k == _current);
    _nav[k]->setChecked(k == _current);
  }
  QScrollArea* page = _scrolls[_current];
  Tween::set_opacity(page, 0.0);
  QPointer<QScrollArea> guard(page);
  QTimer::singleShot(0, this, [this, guard] {
    if (guard) _page_in(guard);
  });
}

void MainScreen::_go_page(int i) {
  _show_page(i);
  if (_current == Kit::PAGE_WORK) work_->show_skills(false);
}

void MainScreen::_page_in(QScrollArea* page) {
  if (page_tw_) {
    page_tw_->stop();
    if (page_sc_) page_sc_->move(page_sc_->x(), page_y_);
  }
  page_sc_ = page;
  page_y_ = page->y();
  const double fade = Kit::MOTION.fade;
  Tween::fade(page, 0.0, 1.0, fade, QEasingCurve::InOutSine);
  if (UiTheme::display().reduce_motion) return;
  QPointer<QScrollArea> guard(page);
  const int rest = page_y_;
  page_tw_ = Tween::number(
      this, rest + 8.0, rest, fade * 1.4, QEasingCurve::OutCubic,
      [guard](double y) {
        if (guard) guard->move(guard->x(), static_cast<int>(std::lround(y)));
      },
      // The frame may have been laid out again meanwhile: the layout, not the old rest, places it.
      [this] { margin_->invalidate(); });
}

void MainScreen::_scroll_top(int i) {
  QScrollArea* sa = _scrolls[std::clamp(i, 0, 2)];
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
  if (!_overlay->empty()) {
    const OverlayLayer::Element* top = _overlay->top();
    if (top && top->close) {
      auto close = top->close;
      close();
      return;
    }
    if (_sheet_back) {
      auto step = _sheet_back;
      step();
      return;
    }
    _clear_overlay(true);
    return;
  }
  if (_current != Kit::PAGE_VILLAGE) {
    _show_page(Kit::PAGE_VILLAGE);
    return;
  }
  if (services_.gm) services_.gm->leaving();
  if (services_.quit) services_.quit();
}

// A failing save is said once per run of failures; the next save that works ends the run.
void MainScreen::_tell_save_failure() {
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
void MainScreen::_tell_load_notice() {
  GameManager& gm = *services_.gm;
  if (!gm.load_notice || !gm.saving_enabled) return;
  const QString text = ShellText::load_notice(*gm.load_notice);
  gm.load_notice.reset();
  ToastNote note;
  note.seen = false;
  toast(text, note);
}

// ---- the welcome-back card

void MainScreen::_on_offline(const GameManager::Away& a) {
  if (!a || !services_.gm) return;
  GameManager& gm = *services_.gm;
  // The demo shows only its own preview.
  if (!gm.saving_enabled && !a->preview) return;
  if (!Simulation::away_worth_showing(*a)) {
    gm.away_seen(a);
    return;
  }
  if (a == _away_summary && _away_card) {
    for (const OverlayLayer::Element& e : _overlay->elements())
      if (e.w == _away_card) return;
  }
  Sound::play("offline");
  _clear_overlay(false);
  _dim(false);
  QWidget* card = WelcomeBackCard(*this).build(*a);
  _overlay->add(card, OverlayLayer::Place::Fill);
  _away_card = card;
  _away_summary = a;
  News::away_notices(state(), *a, to_whole(env().unix_time()));
  _refresh_bell(state());
  if (!a->preview) {
    // However the card leaves (Collect, the back key, another overlay), this summary has been seen.
    std::weak_ptr<MainScreen*> token = alive_;
    GameManager* g = services_.gm;
    connect(card, &QObject::destroyed, [token, g, a] {
      if (auto t = token.lock(); t && *t) g->away_seen(a);
    });
  }
}

void MainScreen::_celebrate_era(const QString& era_name, int64_t crowns) {
  CelebrationCard(*this).open(era_name, crowns);
}

// ---- developer arguments

void MainScreen::schedule_dev_sheets() {
  // After the welcome-back card; each screen the arguments open takes the overlay over.
  QTimer::singleShot(0, this, [this] { DevArgs::open_screens(*this, args_); });
}

void MainScreen::start_shot() {
  shot_path_ = QString::fromStdString(args_.at("shot"));
  shot_left_ = DevArgs::shot_frames(args_);
}

}  // namespace tarrowen
