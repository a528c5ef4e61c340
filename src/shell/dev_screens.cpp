// The sheets, cards and views the developer arguments open on a live main
// screen, in the order of the README's table.
#include <algorithm>

#include "core/achievements.hpp"
#include "core/defs.hpp"
#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/numeric.hpp"
#include "core/simulation/hiring.hpp"
#include "pages/ages/advance_sheet.hpp"
#include "pages/village/village_page.hpp"
#include "pages/work/skills_view.hpp"
#include "pages/work/unlock_screen.hpp"
#include "pages/work/work_page.hpp"
#include "shell/credits_sheet.hpp"
#include "shell/dev_args.hpp"
#include "shell/import_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_desk.hpp"
#include "shell/settings_panel.hpp"
#include "shell/stats_sheet.hpp"
#include "shell/top_bar.hpp"

namespace tarrowen::DevArgs {

namespace {
// The same helper exists in dev_args.cpp; both sit in unnamed namespaces, so the names do not
// clash at link time.
std::string value_of(const Record& a, const std::string& key) {
  auto it = a.find(key);
  return it == a.end() ? std::string() : it->second;
}

// A string_view need not end in a null character, so its length is passed along.
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

// A skill nobody in the village has any xp in ("" when every one has been tried).
std::string untried_skill(const GameState& s) {
  // An index in SKILLS is also the index in a villager's xp. With no villagers none_of holds at
  // once, and the first skill is returned.
  for (size_t k = 0; k < Defs::SKILLS.size(); ++k)
    if (std::none_of(s.villagers.begin(), s.villagers.end(),
                     [k](const VillagerRecord& v) { return v.xp[k] > 0.0; }))
      return std::string(Defs::SKILLS[k]);
  return {};
}

// Shared by "skills", "ranking" and "try". The page has to be switched to its skills side and
// refreshed before the view is looked up; callers must expect null.
SkillsView* skills_view(MainScreen& m) {
  m.go_page(Kit::PAGE_WORK);
  auto* work = qobject_cast<WorkPage*>(m.page(Kit::PAGE_WORK));
  if (!work) return nullptr;
  work->show_skills(true);
  work->refresh(m.state());
  return work->findChild<SkillsView*>();
}

// The achievements the toast announces: one, or enough to wrap its text.
std::vector<Achievements::AchievementRow> earned(size_t count) {
  // Takes rows from the front of the list and stops at its end, whether or not the player has
  // earned them.
  std::vector<Achievements::AchievementRow> out;
  for (size_t i = 0; i < count && i < Achievements::LIST.size(); ++i) out.push_back(Achievements::LIST[i]);
  return out;
}
}  // namespace

void open_screens(MainScreen& m, const Record& a) {
  // A reference to the live state: what demo_news() changes below, it changes in the running game.
  GameState& s = m.state();
  if (has(a, "celebrate")) m.celebrate_era(qs(Eras::current(s).name), 2);
  if (has(a, "settings")) {
    const std::string section = value_of(a, "settings");
    // Without a value the section name passed is empty.
    SettingsPanel::open(m, section == "true" ? QString() : QString::fromStdString(section));
  }
  // The sheet object is a temporary and is gone after this statement; its later steps hang on the
  // context, here the main screen.
  if (has(a, "credits")) CreditsSheet(m, &m).open();
  if (has(a, "stats")) StatsSheet(m).open();
  if (has(a, "achievements")) m.open_achievements();
  // "sheet=2" opens villager 2. Without a value the index is -1 and the job sheet below opens
  // instead.
  if (const int i = sheet_index(a); i >= 0) m.open_villager(i);
  // Null when that page is not a WorkPage; the keys that need it are then skipped.
  auto* work = qobject_cast<WorkPage*>(m.page(Kit::PAGE_WORK));
  if (job_sheet(a) && work) work->open_jobs(s, 1);
  if (has(a, "news")) {
    // The entries must exist before the bell is refreshed. "news=bell" stops there and leaves the
    // list closed.
    demo_news(s, to_whole(env().unix_time()));
    m.news().refresh_bell(s);
    if (value_of(a, "news") != "bell") m.news().open();
  }
  if (has(a, "skills")) skills_view(m);
  if (has(a, "hire") && work) work->open_hire();
  if (has(a, "balance") && work) work->open_balance();
  if (has(a, "ranking"))
    if (SkillsView* view = skills_view(m)) {
      // Without a value the ranking is for "combat".
      const std::string skill = value_of(a, "ranking");
      view->open_skill(skill == "true" ? std::string("combat") : skill);
    }
  if (has(a, "try"))
    if (SkillsView* view = skills_view(m)) {
      // Without a value this picks a skill that has no xp yet, which is "" once each skill has
      // some.
      const std::string skill = value_of(a, "try");
      view->try_skill(skill == "true" ? untried_skill(s) : skill);
    }
  if (has(a, "reveal") && !s.villagers.empty()) {
    // A copy, so the tier set for the show is not written to the villager in the village. Without
    // a value the tier is 0.
    VillagerRecord v = s.villagers.front();
    v.tier = static_cast<int>(to_whole(number(value_of(a, "reveal")), 0, 3));
    v.automaton = false;
    UnlockScreen::villager(m, s, v);
  }
  if (has(a, "building"))
    if (auto* village = qobject_cast<VillagePage*>(m.page(Kit::PAGE_VILLAGE))) {
      // Without a value the first building in the table opens.
      const std::string id = value_of(a, "building");
      village->open_building(id == "true" ? std::string(Defs::BUILDINGS.front().id) : id);
    }
  // "advance" and "reset" open the same sheet and differ only in the last argument.
  if (has(a, "advance") && m.game()) AdvanceSheet::open(*m.game(), m, true);
  if (has(a, "reset") && m.game()) AdvanceSheet::open(*m.game(), m, false);
  if (has(a, "restart")) ImportSheet(m).open_reset();
  if (has(a, "prompt") && !s.villagers.empty()) {
    // The prompt is for show: its callback ignores the text, so no villager is renamed.
    const QString name = QString::fromStdString(s.villagers.front().name);
    m.open_prompt(QStringLiteral("Rename %1").arg(name), name, Simulation::VILLAGER_NAME_MAX,
                  [](const QString&) {});
  }
  if (has(a, "info")) {
    // Goes through the top bar's own handler, which may be unset. Without a value the resource is
    // "wood".
    const std::string r = value_of(a, "info") == "true" ? std::string("wood") : value_of(a, "info");
    if (m.top_bar() && m.top_bar()->on_resource) m.top_bar()->on_resource(r);
  }
  if (has(a, "toast")) m.announce_achievements(earned(value_of(a, "toast") == "wrapped" ? 4 : 1));
}

}  // namespace tarrowen::DevArgs
