// The whole game, played as a player would: the real window (the same
// GameApp the program runs) over a fresh data folder, driven only by taps,
// drags and key presses at the places of controls found by their spoken
// names. After each step the save file is read back: the step changed what it
// should and nothing else (stocks, skill points and counters move on their own
// with time and are left out of that comparison). The clock moves through the
// game's environment, never by waiting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/json.hpp"
#include "core/save_system.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/unlocks.hpp"
#include "e2e/player.hpp"
#include "platform/qt_env.hpp"
#include "shell/app_window.hpp"
#include "shell/game_app.hpp"
#include "shell/main_screen.hpp"
#include "ui/kit.hpp"

namespace tarrowen::test {
namespace {

/// The real environment with the wall clock moved on by `shift` seconds.
class ShiftedEnv : public Platform::QtEnv {
 public:
  double unix_time() override { return Platform::QtEnv::unix_time() + shift; }
  double shift = 0.0;
};

using Paths = std::set<std::string>;

void flatten(const Json& j, const std::string& at, std::map<std::string, std::string>& out) {
  if (j.is_object() && !j.empty()) {
    for (auto it = j.begin(); it != j.end(); ++it) flatten(it.value(), at + "/" + it.key(), out);
  } else if (j.is_array() && !j.empty() && j.front().is_object()) {
    for (size_t i = 0; i < j.size(); ++i) flatten(j[i], at + "/" + std::to_string(i), out);
  } else {
    out[at] = j.dump();
  }
}

/// What moves by itself while villagers work: left out of "nothing else changed".
bool drifts(const std::string& path) {
  static const std::regex moving(
      "^/(resources|lifetime|last_saved_unix|run_max_gold|gem_fights|daily|codex|achievements|chronicle)(/"
      ".*)?$|"
      "^/villagers/[0-9]+/(xp|progress|actions|fetch)(/.*)?$");
  return std::regex_match(path, moving);
}

/// The paths whose values differ between two saved games, drifting ones left out.
Paths changed(const Json& before, const Json& after) {
  std::map<std::string, std::string> a, b;
  flatten(before, "", a);
  flatten(after, "", b);
  Paths out;
  for (const auto& [k, v] : a)
    if (!drifts(k) && (!b.count(k) || b[k] != v)) out.insert(k);
  for (const auto& [k, v] : b)
    if (!drifts(k) && !a.count(k)) out.insert(k);
  return out;
}

/// The id of the building the player sees as `name` in this age; empty when none.
std::string building_id(const GameState& s, const QString& name) {
  for (const Defs::BuildingRow& b : Defs::BUILDINGS)
    if (QString::fromStdString(Eras::label(s, "buildings", b.id)) == name) return std::string(b.id);
  return {};
}

/// A purchase took its price from the stocks it names and nothing from the
/// others (`pre` just before the press, `post` just after), and the save kept it.
void spent_only(const Json& pre, const Json& post, const Json& after, const Simulation::Amounts& cost) {
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    const std::string res(Defs::RESOURCES[size_t(r)]);
    const double was = pre["resources"].value(res, 0.0), now = post["resources"].value(res, 0.0);
    const double kept = after["resources"].value(res, 0.0);
    // The moment between the purchase and the close brings a little.
    EXPECT_NEAR(kept, now, 0.5 * cost[size_t(r)] + 0.01 * now + 1.0)
        << res << ": the save is not the live game";
    if (cost[size_t(r)] > 0)
      EXPECT_LT(now, was - 0.5 * cost[size_t(r)]) << res << ": the price was not paid";
    else
      EXPECT_GE(now, was - 1e-6) << res << " was spent without being in the price";
  }
}

std::string show(const Paths& p) {
  std::string s;
  for (const auto& x : p) s += x + " ";
  return s.empty() ? "(nothing)" : s;
}

class Playthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    // The game finds its data folder through QStandardPaths, under this home.
    qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toUtf8());
    set_env(&env_);
  }
  void TearDown() override {
    close_game();
    set_env(nullptr);
  }

  /// Starts the program's whole application and waits for the main screen.
  void open_game() {
    game_ = std::make_unique<GameApp>(DevArgs::Record{});
    game_->show();
    QWidget& w = game_->window();
    w.resize(AppWindow::WIDTH, AppWindow::HEIGHT);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(wait_for([&] { return game_->window().main_screen() != nullptr; }, 15000))
        << "the splash never handed over";
    pause_ms(300);  // the first frames settle
    hands_ = std::make_unique<Player>(&game_->window());
    folder_ = game_->game().folder();
  }

  /// Closes the window as a player does (the close request) and ends the program.
  void close_game() {
    if (!game_) return;
    hands_.reset();
    game_->window().close();
    pause_ms(50);
    game_.reset();
    QApplication::processEvents();
  }

  /// The game as the save file holds it now.
  Json saved() const {
    std::optional<GameState> s = SaveSystem::load_game(folder_);
    return s ? s->to_dict() : Json();
  }

  /// One press of `k` on the window.
  void key(Qt::Key k) {
    hands_->key(k);
    // What the key closed leaves over the screen's animation.
    wait_for([&] { return !screen().overlay_busy(); }, 2000);
    pause_ms(300);
  }

  /// Presses the control named `name`, failing with what is on screen when there is none.
  void press(const QString& name, bool prefix = false) {
    QWidget* w = hands_->wait(name, 5000, prefix);
    ASSERT_NE(w, nullptr) << "no pressable \"" << name.toStdString()
                          << "\"; on screen: " << hands_->names().toStdString();
    hands_->tap(w);
  }

  /// Presses `name` after dragging its scroller until it is in view, as a finger would.
  void scroll_to_and_press(const QString& name, bool prefix = false) {
    scroll_to(name, prefix);
    press(name, prefix);
  }

  /// Drags the scroller that holds `name` until the control is in view.
  void scroll_to(const QString& name, bool prefix = false) {
    // Scrolled out of sight, the control is shown but has nothing on screen.
    auto shown = [&]() -> QWidget* {
      QWidget* target = nullptr;
      for (QWidget* w : game_->window().findChildren<QWidget*>()) {
        const QString n = spoken_name(w);
        if (w->isVisible() && (prefix ? n.startsWith(name) : n == name)) target = w;
      }
      return target;
    };
    // The page or sheet that holds it may still be on its way in.
    wait_for([&] { return hands_->find(name, prefix) || shown(); }, 5000);
    pause_ms(300);
    for (int i = 0; i < 8 && !hands_->find(name, prefix); ++i) {
      QWidget* target = shown();
      QScrollArea* sa = nullptr;
      for (QWidget* p = target ? target->parentWidget() : nullptr; p && !sa; p = p->parentWidget())
        sa = qobject_cast<QScrollArea*>(p);
      ASSERT_NE(sa, nullptr) << "no scroller holds \"" << name.toStdString() << "\"";
      const QPoint mid = sa->viewport()->mapTo(&game_->window(), sa->viewport()->rect().center());
      const int reach = sa->viewport()->height() / 3;
      hands_->drag(mid + QPoint(0, reach), mid - QPoint(0, reach));
      pause_ms(500);
    }
  }

  MainScreen& screen() { return *game_->window().main_screen(); }

  QTemporaryDir home_;
  ShiftedEnv env_;
  std::unique_ptr<GameApp> game_;
  std::unique_ptr<Player> hands_;
  std::filesystem::path folder_;
};

TEST_F(Playthrough, FromFirstStartToStartingOver) {
  // A first start: a new village of one villager.
  open_game();
  Json before = game_->game().state.to_dict();
  ASSERT_EQ(before["villagers"].size(), 1u);
  const std::string first_name = before["villagers"][0]["name"];

  {
    SCOPED_TRACE("the Work page: tap a card, then drag the page without pressing a card");
    press(QStringLiteral("Work"));
    const QString card = QStringLiteral("Help ") + QString::fromStdString(first_name);
    press(card);
    QScrollArea* scroller = screen().scroller(Kit::PAGE_WORK);
    ASSERT_NE(scroller, nullptr);
    const int top = scroller->verticalScrollBar()->value();
    const int64_t taps = Js::whole(game_->game().state.lifetime, "taps", 0);
    QWidget* w = hands_->find(card);
    ASSERT_NE(w, nullptr);
    const QPoint from = hands_->centre(w);
    hands_->drag(from, from - QPoint(0, 260));
    pause_ms(400);  // the fling settles
    EXPECT_GT(scroller->verticalScrollBar()->value(), top) << "the drag did not scroll the page";
    EXPECT_EQ(Js::whole(game_->game().state.lifetime, "taps", 0), taps) << "the drag pressed the card";
    // Taps ride on the next save: the close.
    close_game();
    const Json after = saved();
    EXPECT_EQ(Js::whole(after["lifetime"], "taps", 0), 1) << "the one tap was not kept";
    EXPECT_EQ(show(changed(before, after)), "(nothing)");
    before = after;
    open_game();
  }

  {
    SCOPED_TRACE("the Work page: pick another job");
    const std::string job = "woodcutter";
    const QString label = QString::fromStdString(Eras::label(game_->game().state, "jobs", job));
    press(QStringLiteral("Work"));
    scroll_to_and_press(QStringLiteral("Job: "), true);
    scroll_to_and_press(label);
    close_game();
    const Json after = saved();
    EXPECT_EQ(show(changed(before, after)), "/villagers/0/job ");
    EXPECT_EQ(after["villagers"][0]["job"], job);
    before = after;
    open_game();
  }

  {
    SCOPED_TRACE("close and restart: the same village");
    const Json live = game_->game().state.to_dict();
    close_game();
    const Json closed = saved();
    EXPECT_EQ(show(changed(live, closed)), "(nothing)") << "the close did not save the live game";
    open_game();
    EXPECT_EQ(show(changed(closed, game_->game().state.to_dict())), "(nothing)");
    EXPECT_EQ(game_->game().state.villagers.at(0).name, first_name);
    before = saved();
  }

  {
    SCOPED_TRACE("two hours later: the welcome-back card, then Collect");
    close_game();
    before = saved();
    env_.shift += 2 * 3600;
    open_game();
    press(QStringLiteral("Collect"));
    ASSERT_TRUE(wait_for([&] { return hands_->find(QStringLiteral("Collect")) == nullptr; }, 3000))
        << "the welcome-back card stayed";
    // The collect rides on the next save: the close.
    close_game();
    const Json after = saved();
    EXPECT_GE(after["last_saved_unix"].get<int64_t>(),
              before["last_saved_unix"].get<int64_t>() + 2 * 3600 - 5);
    double gained = 0.0;
    for (auto it = after["resources"].begin(); it != after["resources"].end(); ++it)
      gained += it.value().get<double>() - before["resources"].value(it.key(), 0.0);
    EXPECT_GT(gained, 0.0) << "two hours of work brought nothing";
    // Fights find Amber now and then, and a skill that reached its specialty level offers a choice.
    static const std::regex earned("^/(gems|gem_fights)$|^/villagers/0/spec(/.*)?$");
    for (const std::string& p : changed(before, after))
      EXPECT_TRUE(std::regex_match(p, earned)) << "time away changed " << p;
    open_game();
    EXPECT_EQ(hands_->find(QStringLiteral("Collect")), nullptr) << "the collected card came back";
    before = saved();
  }

  {
    SCOPED_TRACE("the Village page: claim a request");
    press(QStringLiteral("Village"));
    const int64_t gems = game_->game().state.gems;
    scroll_to_and_press(QStringLiteral("Claim "), true);  // "Claim 1 Amber for ..."
    // A claim saves at once.
    ASSERT_TRUE(wait_for([&] { return saved()["gems"].get<int64_t>() > gems; }, 3000))
        << "the claim was not saved";
    for (const std::string& p : changed(before, saved())) EXPECT_EQ(p, "/gems") << "the claim changed " << p;
    before = saved();
  }

  {
    SCOPED_TRACE("settings: copy the save code, change a job, load the code back");
    QGuiApplication::clipboard()->clear();
    press(QStringLiteral("Settings"));
    press(QStringLiteral("Your village"));
    scroll_to_and_press(QStringLiteral("Copy save code"));
    ASSERT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("TARROWEN1:")))
        << "nothing was copied";
    const Json copied = saved();
    EXPECT_EQ(show(changed(game_->game().state.to_dict(), copied)), "(nothing)")
        << "the copy did not save first";
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    // Another job, so that loading the code shows.
    const QString hunter = QString::fromStdString(Eras::label(game_->game().state, "jobs", "fighter"));
    press(QStringLiteral("Work"));
    scroll_to_and_press(QStringLiteral("Job: "), true);
    scroll_to_and_press(hunter);
    ASSERT_EQ(game_->game().state.villagers.at(0).job, "fighter");
    press(QStringLiteral("Settings"));
    press(QStringLiteral("Your village"));
    scroll_to_and_press(QStringLiteral("Load a save code"));
    press(QStringLiteral("Load ") +
          QString::fromUtf8(Eras::current(game_->game().state).village.data(),
                            static_cast<qsizetype>(Eras::current(game_->game().state).village.size())));
    // A load saves at once.
    ASSERT_TRUE(wait_for([&] { return saved()["villagers"][0]["job"] == "woodcutter"; }, 3000))
        << "the loaded village is not the copied one";
    EXPECT_EQ(show(changed(copied, saved())), "(nothing)");
    EXPECT_EQ(game_->game().state.villagers.at(0).job, "woodcutter");
    before = saved();
  }

  {
    SCOPED_TRACE("the Village page: build the first building the goal card offers");
    // The load has closed the settings (a back press here would leave the game).
    press(QStringLiteral("Village"));
    // The goal card names what the village can afford first; its button brings the building's row.
    QWidget* goal = hands_->wait(QStringLiteral("Build the "), 5000, true);
    ASSERT_NE(goal, nullptr) << "no affordable goal; on screen: " << hands_->names().toStdString();
    const QString name = spoken_name(goal).mid(QStringLiteral("Build the ").size());
    const std::string id = building_id(game_->game().state, name);
    ASSERT_FALSE(id.empty()) << "no building is called " << name.toStdString();
    const GameState& st = game_->game().state;
    const Simulation::Amounts cost = Simulation::building_cost(id, st.level(id), st);
    const int64_t level = st.level(id);
    hands_->tap(goal);
    // The list glides to the row; the row's own button builds.
    const QString row = QStringLiteral("Build ") + name;
    scroll_to(row);
    const Json pre = game_->game().state.to_dict();
    press(row);
    ASSERT_TRUE(wait_for([&] { return game_->game().state.level(id) == level + 1; }, 3000))
        << "the row's Build built nothing";
    const Json live = game_->game().state.to_dict();
    close_game();
    const Json after = saved();
    // The first steps' coach moves on with the first building.
    for (const std::string& p : changed(before, after))
      EXPECT_TRUE(p == "/buildings/" + id || p == "/settings/helper") << "building changed " << p;
    EXPECT_EQ(after["buildings"][id], level + 1);
    spent_only(pre, live, after, cost);
    before = after;
    open_game();
  }

  {
    SCOPED_TRACE("a house for a second villager: earn the gold, build it");
    // Gold comes from its own job: the villager makes it while the player is away.
    const std::string maker(Simulation::_maker("gold"));
    ASSERT_FALSE(maker.empty());
    press(QStringLiteral("Work"));
    scroll_to_and_press(QStringLiteral("Job: "), true);
    scroll_to_and_press(QString::fromStdString(Eras::label(game_->game().state, "jobs", maker)));
    ASSERT_EQ(game_->game().state.villagers.at(0).job, maker);
    close_game();
    env_.shift += 2 * 3600;
    open_game();
    press(QStringLiteral("Collect"));
    ASSERT_TRUE(wait_for([&] { return hands_->find(QStringLiteral("Collect")) == nullptr; }, 3000));
    before = game_->game().state.to_dict();
    const GameState& st = game_->game().state;
    const QString house = QString::fromStdString(Eras::label(st, "buildings", "tavern"));
    const Simulation::Amounts cost = Simulation::building_cost("tavern", st.level("tavern"), st);
    ASSERT_TRUE(Simulation::has_all(st.resources, cost)) << "the house is still too dear";
    const int64_t room = st.max_villagers;
    press(QStringLiteral("Village"));
    scroll_to(QStringLiteral("Build ") + house);
    const Json pre = game_->game().state.to_dict();
    press(QStringLiteral("Build ") + house);
    ASSERT_TRUE(wait_for([&] { return game_->game().state.max_villagers == room + 1; }, 3000))
        << "the house made no room";
    const Json live = game_->game().state.to_dict();
    close_game();
    const Json after = saved();
    static const std::regex built(
        "^/(buildings/tavern|max_villagers|settings/helper|gems|gem_fights)$|^/villagers/0/(job|spec)(/"
        ".*)?$");
    for (const std::string& p : changed(before, after))
      EXPECT_TRUE(std::regex_match(p, built)) << "building the house changed " << p;
    EXPECT_EQ(after["buildings"]["tavern"], 1);
    spent_only(pre, live, after, cost);
    before = after;
    open_game();
  }

  {
    SCOPED_TRACE("the Work page: hire a traveller and give them a job");
    press(QStringLiteral("Work"));
    const double price = Simulation::hire_cost(game_->game().state);
    scroll_to_and_press(QStringLiteral("Hire villager"), true);
    // The sheet offers three travellers, "<name> the <class>": the first one joins.
    QWidget* traveller = nullptr;
    ASSERT_TRUE(wait_for(
        [&] {
          for (QWidget* w : hands_->all(QString(), true))
            if (spoken_name(w).contains(QStringLiteral(" the ")) && hands_->reachable(w))
              return (traveller = w);
          return (traveller = nullptr);
        },
        5000))
        << "no traveller; on screen: " << hands_->names().toStdString();
    pause_ms(400);  // the sheet at rest
    const double gold = game_->game().state.res("gold");
    hands_->tap(traveller);
    ASSERT_TRUE(wait_for([&] { return game_->game().state.villagers.size() == 2; }, 3000)) << "nobody joined";
    EXPECT_LT(game_->game().state.res("gold"), gold - 0.5 * price) << "the hire cost nothing";
    const std::string newcomer = game_->game().state.villagers.at(1).name;
    press(QStringLiteral("Put ") + QString::fromStdString(newcomer) + QStringLiteral(" to work"));
    ASSERT_TRUE(wait_for([&] { return !screen().overlay_busy(); }, 3000));
    pause_ms(300);
    // A newcomer joins without a job: the page has brought their card into view.
    const std::string job = "woodcutter";
    press(QStringLiteral("Choose a job"));
    scroll_to_and_press(QString::fromStdString(Eras::label(game_->game().state, "jobs", job)));
    ASSERT_EQ(game_->game().state.villagers.at(1).job, job) << "the job went to someone else";
    const Json live = game_->game().state.to_dict();
    close_game();
    const Json after = saved();
    ASSERT_EQ(after["villagers"].size(), 2u);
    EXPECT_EQ(after["villagers"][1]["job"], job);
    EXPECT_EQ(after["villagers"][0]["job"], before["villagers"][0]["job"]);
    EXPECT_NEAR(after["resources"]["gold"].get<double>(), live["resources"]["gold"].get<double>(),
                0.5 * price)
        << "the save is not the live game";
    static const std::regex hired(
        "^/villagers/1(/.*)?$|^/(gems|gem_fights|settings/guide/step)$|^/villagers/0/spec(/.*)?$");
    for (const std::string& p : changed(before, after))
      EXPECT_TRUE(std::regex_match(p, hired)) << "hiring changed " << p;
    before = after;
    open_game();
  }

  {
    SCOPED_TRACE("start over");
    press(QStringLiteral("Settings"));
    scroll_to_and_press(QStringLiteral("Start over"));
    press(QStringLiteral("Yes, erase everything"));
    ASSERT_TRUE(wait_for([&] { return saved()["villagers"][0]["job"] == "fighter"; }, 3000))
        << "the new village was not saved";
    const Json after = saved();
    EXPECT_EQ(after["villagers"].size(), 1u);
    EXPECT_EQ(Js::whole(after["lifetime"], "taps", 0), 0);
    EXPECT_EQ(after["settings"], before["settings"]) << "the settings did not survive";
    close_game();
    open_game();
    EXPECT_EQ(game_->game().state.villagers.at(0).job, "fighter")
        << "the restart did not load the new village";
    before = after;
  }
}

}  // namespace
}  // namespace tarrowen::test
