// The table of states the sweep walks: every page of every age for each kind
// of village, and every sheet and card a player can open.
#include <QStringList>

#include "core/defs.hpp"
#include "sweep/sweep.hpp"

namespace tarrowen::Sweep {

namespace {

// The villages each age is looked at in: name and the arguments that make it.
struct Village {
  const char* name;
  std::vector<std::string> args;
};

const std::vector<Village>& villages() {
  static const std::vector<Village> v = {
      {"new", {"demo", "fresh"}},            // a game just begun, the coach showing
      {"demo", {"demo"}},                    // the demo village
      {"built", {"demo", "built", "full"}},  // every building at level 6, every store full
      {"rich", {"demo", "rich"}},            // crowns pending
      {"ready", {"demo", "ready"}},          // the ticket to the next age met
      {"stalled", {"demo", "stall"}},        // the cook out of fish
      {"tiers", {"demo", "tiers"}},          // one villager of each tier, level 10 and up
  };
  return v;
}

std::vector<View> buildings() {
  std::vector<View> out;
  for (const Defs::BuildingRow& b : Defs::BUILDINGS)
    out.push_back({"building-" + std::string(b.id), {"building=" + std::string(b.id)}});
  return out;
}

std::vector<State> make() {
  std::vector<State> out;
  for (int age = 0; age < Defs::AGE_COUNT; ++age)
    for (const Village& v : villages()) {
      State s{"age" + std::to_string(age) + "-" + v.name, v.args, {}};
      s.args.push_back("era=" + std::to_string(age));
      s.views = {{"village", {"page=0"}},
                 {"work", {"page=1"}},
                 {"skills", {"skills"}},
                 {"ages", {"page=2"}},
                 {"balance", {"balance"}}};
      if (std::string(v.name) == "demo") s.views.push_back({"celebration", {"celebrate"}});
      if (std::string(v.name) == "rich") s.views.push_back({"reset", {"reset"}});
      if (std::string(v.name) == "ready") s.views.push_back({"advance", {"advance"}});
      if ((age == 0 && std::string(v.name) == "demo") || (age == 9 && std::string(v.name) == "built"))
        for (View& b : buildings()) s.views.push_back(std::move(b));
      out.push_back(std::move(s));
    }
  State sheets{"sheets", {"demo"}, {}};
  sheets.views = {
      {"job", {"sheet"}},
      {"hire", {"hire"}},
      {"ranking", {"ranking"}},
      {"try", {"try"}},
      {"prompt", {"prompt"}},
      {"info", {"info"}},
      {"restart", {"restart"}},
      {"toast-one-line", {"toast=one"}},
      {"toast-wrapped", {"toast=wrapped"}},
      {"news", {"news"}},
      {"stats", {"stats"}},
      {"credits", {"credits"}},
      {"achievements", {"achievements"}},
  };
  out.push_back(std::move(sheets));
  State settings{"settings", {"demo"}, {{"top", {"settings"}}}};
  for (const char* section : {"display", "sound", "play", "village", "help", "shop"})
    settings.views.push_back({section, {std::string("settings=") + section}});
  out.push_back(std::move(settings));
  State crew{"crew", {"demo", "tiers"}, {}};
  for (int t = 0; t < 4; ++t)
    crew.views.push_back({"villager-tier" + std::to_string(t), {"sheet=" + std::to_string(t)}});
  for (int t = 0; t < 4; ++t)
    crew.views.push_back({"reveal-tier" + std::to_string(t), {"reveal=" + std::to_string(t)}});
  out.push_back(std::move(crew));
  out.push_back({"welcome-back-short", {"demo", "away"}, {{"card", {}}}});
  out.push_back({"welcome-back-long", {"demo", "away=30"}, {{"card", {}}}});
  return out;
}

}  // namespace

const std::vector<State>& states() {
  static const std::vector<State> all = make();
  return all;
}

const State* find(const std::string& name) {
  for (const State& s : states())
    if (s.name == name) return &s;
  return nullptr;
}

QString command_line(const State& state, const View& view) {
  QStringList parts;
  for (const std::string& a : state.args) parts << QStringLiteral("--") + QString::fromStdString(a);
  for (const std::string& a : view.args) parts << QStringLiteral("--") + QString::fromStdString(a);
  return parts.join(QLatin1Char(' '));
}

}  // namespace tarrowen::Sweep
