#pragma once
// One probe per page: what page tests read inside a page that no player
// action or accessible name reaches (a card's tap count, a sheet's rebuild key).

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "pages/village/requests_card.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/crew_card.hpp"
#include "pages/work/skills_view.hpp"
#include "pages/work/villager_card.hpp"
#include "pages/work/work_page.hpp"

namespace tarrowen::test {

struct WorkPageProbe {
  static std::deque<Work::WorkCard>& cards(WorkPage& p) { return p.cards_; }
  static Button* hire(WorkPage& p) { return p.hire_btn_; }
  static Work::CrewCard* crew(WorkPage& p) { return p.crew_; }
};

struct VillagerInfoProbe {
  /// Skill id to the bar and label of its row in the skills card.
  static const std::map<std::string, std::pair<ThinBar*, Label*>>& xp(const VillagerInfo& v) { return v.xp_; }
  /// What the changing sections were built for.
  static const QString& key(const VillagerInfo& v) { return v.key_; }
};

struct RequestsCardProbe {
  static RequestsCard::RowWidgets& row(RequestsCard& c, int i) { return c.daily_rows_[size_t(i)]; }
  static Label* when(RequestsCard& c) { return c.daily_when_; }
  static Label* festival_line(RequestsCard& c) { return c.fest_label_; }
  static Button* festival_button(RequestsCard& c) { return c.fest_btn_; }
  static QWidget* row_box(RequestsCard& c, int i) { return c.row_box_[i]; }
  static Bunting* bunting(RequestsCard& c) { return c.bunting_; }
};

struct SkillsViewProbe {
  /// Skill id to its card (empty before the first refresh).
  static std::map<std::string, SkillCard>& cards(SkillsView& v) { return v.rows_; }
  /// The column of cards (null before the first refresh).
  static Box* column(SkillsView& v) { return v.skills_box_; }
};

}  // namespace tarrowen::test
