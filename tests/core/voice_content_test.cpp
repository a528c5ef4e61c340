// The chronicle's and the quips' wording is free, their shape is not: rows,
// variant counts, placeholders, openings and short forms are rules the callers
// rely on, and no line may appear twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/chronicle.hpp"
#include "core/defs.hpp"
#include "core/quips.hpp"

namespace tarrowen {
namespace {

/// The names written in braces in a line ("{v}" gives "v").
std::set<std::string> placeholders(std::string_view line) {
  std::set<std::string> out;
  // The search resumes just after the opening brace, not after the closing one, so a brace inside
  // another is seen too: "{a{b}" gives "a{b" and "b", which matches no expected set.
  for (size_t open = line.find('{'); open != std::string_view::npos; open = line.find('{', open + 1)) {
    const size_t close = line.find('}', open + 1);
    // An opening brace that is never closed ends the scan and adds no name.
    if (close == std::string_view::npos) break;
    // A set keeps a repeated name once, so tests that care how often a name appears use
    // occurrences instead.
    out.insert(std::string(line.substr(open + 1, close - open - 1)));
  }
  return out;
}

// Moves on by one character after each hit, so overlapping matches count: "aa" is found twice in
// "aaa". The searched text must not be empty.
size_t occurrences(std::string_view line, std::string_view what) {
  size_t n = 0;
  for (size_t at = line.find(what); at != std::string_view::npos; at = line.find(what, at + 1)) ++n;
  return n;
}

// Reduces a table to its row lengths in order, so that one comparison checks both the number of
// rows and the lines in each.
std::vector<size_t> shape(Rows rows) {
  std::vector<size_t> out;
  for (Lines r : rows) out.push_back(r.size());
  return out;
}

TEST(VoiceContent, ChronicleEventsHaveTheirRowsPlaceholdersAndShortForms) {
  struct Event {
    const char* event;
    // The exact set each line must use. A missing name fails just like an extra one, since a line
    // that drops a name would lose what the caller passes in.
    std::set<std::string> vars;
    std::vector<size_t> rows;
    const char* short_form;
  } events[] = {
      {"hire", {"v", "c"}, {3, 3, 3, 2, 2, 2, 2, 2, 2, 2}, "{v} the {c} joined the village"},
      {"level", {"v", "s", "l"}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "{v} reached level {l} in {s}"},
      {"rank", {"v", "s", "l", "r"}, {2}, "{v} reached {r} in {s}"},
      {"rise", {"v", "r"}, {1}, "{v} rose to {r}"},
      {"achievement", {"a"}, {2}, "New achievement: {a}"},
      {"achievements", {"n"}, {1}, ""},
      {"colony", {"e"}, {2}, ""},
      {"building", {"b"}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "A new {b} went up"},
      {"era", {"e"}, {1, 2, 2, 1, 1, 1, 1, 1, 1, 1}, ""},
      {"return", {"t"}, {2, 2, 2, 1, 1, 1, 1, 1, 1, 1}, ""},
      {"codex", {"e", "n"}, {1}, "A codex page was finished: +{n} Amber"},
      {"milestone", {"n", "g"}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "{n} {g} earned in all"},
  };
  // With equal sizes and every event below found by name, the chronicle can't hold an event that
  // this table leaves out.
  ASSERT_EQ(Chronicle::LINES.size(), std::size(events));
  size_t total = 0;
  for (const Event& ev : events) {
    SCOPED_TRACE(ev.event);
    const EventLines* lines = Chronicle::lines_for(ev.event);
    // Must stop the test, as the pointer is followed right after.
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(shape(lines->rows), ev.rows);
    EXPECT_EQ(lines->short_form, ev.short_form);
    for (Lines row : lines->rows)
      for (std::string_view line : row) {
        ++total;
        // Every placeholder of the event, and no other (the level lines leave out {r}).
        EXPECT_EQ(placeholders(line), ev.vars) << line;
        EXPECT_EQ(line.find_first_of("{}"), line.find('{')) << line;  // no stray closing brace
      }
  }
  // The sum of all row lengths above, for example 23 for hire and 12 for era. The duplicate check
  // at the end of the file counts on the same number.
  EXPECT_EQ(total, 117u);
  // The last age's line points past the end of the road.
  const std::string_view last = Chronicle::lines_for("era")->rows[9][0];
  for (const char* word : {"last age", "codex", "monument", "bigger runs"})
    EXPECT_NE(last.find(word), std::string_view::npos) << word;
}

TEST(VoiceContent, QuipFamiliesHaveTheirShapeAndPlaceholders) {
  EXPECT_EQ(shape(Quips::IDLE), (std::vector<size_t>{4, 4, 4, 3, 3, 3, 2, 2, 2, 2}));
  for (Lines row : Quips::IDLE)
    for (std::string_view l : row) {
      // Both checks are needed: the count rules out a name used twice, and the set rules out any
      // other placeholder.
      EXPECT_EQ(occurrences(l, "{v}"), 1u) << l;
      EXPECT_EQ(placeholders(l), std::set<std::string>{"v"}) << l;
    }
  // One nudge recurs in each of the first three rows, and only there.
  std::string_view shared;
  // Looks for a first-row line that the second and third rows hold as well; shared stays empty
  // when there is none.
  for (std::string_view l : Quips::IDLE[0])
    if (std::count(Quips::IDLE[1].begin(), Quips::IDLE[1].end(), l) &&
        std::count(Quips::IDLE[2].begin(), Quips::IDLE[2].end(), l))
      shared = l;
  EXPECT_FALSE(shared.empty());

  ASSERT_EQ(Quips::STALLED.size(), 4u);
  for (std::string_view l : Quips::STALLED) {
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the opening words.
    EXPECT_EQ(l.rfind("Needs {need}. ", 0), 0u) << l;
    EXPECT_EQ(placeholders(l), (std::set<std::string>{"need", "v"})) << l;
  }
  ASSERT_EQ(Quips::TAPPED.size(), 6u);
  for (std::string_view l : Quips::TAPPED) EXPECT_EQ(l.find_first_of("{}"), std::string_view::npos) << l;

  ASSERT_EQ(Quips::JOB_PUNS.size(), 9u);
  // The puns must follow the order of Defs::JOBS, so a job's index also finds its pun.
  for (size_t i = 0; i < Defs::JOBS.size(); ++i) EXPECT_EQ(Quips::JOB_PUNS[i].id, Defs::JOBS[i].id);
  std::vector<std::string_view> building_ids;
  for (const Keyed& k : Quips::BUILDING_PUNS) building_ids.push_back(k.id);
  // Comparing vectors fixes the order of the buildings as well as their ids.
  EXPECT_EQ(building_ids, (std::vector<std::string_view>{"sawmill", "forge", "chapel", "tavern", "walls"}));
  for (KeyedLines table : {Quips::JOB_PUNS, Quips::BUILDING_PUNS})
    for (const Keyed& k : table) {
      EXPECT_FALSE(k.text.empty()) << k.id;
      EXPECT_EQ(k.text.find_first_of("{}"), std::string_view::npos) << k.id;
    }

  EXPECT_EQ(shape(Quips::AWAY), (std::vector<size_t>{3, 3, 3, 2, 2, 2, 2, 2, 2, 2}));
  std::map<size_t, int> by_names;  // how many lines name "{v}" 0, 1 or 2 times
  for (Lines row : Quips::AWAY)
    for (std::string_view l : row) {
      // A count seen for the first time starts at zero. A line naming the villager three times
      // would add a new key and fail the comparison below.
      ++by_names[occurrences(l, "{v}")];
      EXPECT_TRUE(placeholders(l).empty() || placeholders(l) == std::set<std::string>{"v"}) << l;
    }
  // The counts add up to the 23 lines of the rows above: 9 without a name, 13 with one and 1 with
  // two.
  EXPECT_EQ(by_names, (std::map<size_t, int>{{0, 9}, {1, 13}, {2, 1}}));
}

TEST(VoiceContent, NoLineIsWrittenTwice) {
  // The views point into the tables' own text, so gathering the lines copies none of it.
  std::vector<std::string_view> all;
  for (const EventLines& ev : Chronicle::LINES)
    for (Lines row : ev.rows) all.insert(all.end(), row.begin(), row.end());
  // The shared idle nudge counts once.
  std::set<std::string_view> idle;
  for (Lines row : Quips::IDLE) idle.insert(row.begin(), row.end());
  // The idle rows hold 29 lines. The shared nudge stands in three of them, which takes away two
  // and leaves 27; any other repeat within the idle rows would lower this number.
  EXPECT_EQ(idle.size(), 27u);
  all.insert(all.end(), idle.begin(), idle.end());
  for (Rows rows : {Quips::AWAY})
    for (Lines row : rows) all.insert(all.end(), row.begin(), row.end());
  all.insert(all.end(), Quips::STALLED.begin(), Quips::STALLED.end());
  all.insert(all.end(), Quips::TAPPED.begin(), Quips::TAPPED.end());
  for (KeyedLines table : {Quips::JOB_PUNS, Quips::BUILDING_PUNS})
    for (const Keyed& k : table) all.push_back(k.text);

  std::set<std::string_view> seen;
  // insert reports false for a line that is already there, so the message names the repeated line
  // itself.
  for (std::string_view l : all) EXPECT_TRUE(seen.insert(l).second) << "twice: " << l;
  // The parts are chronicle, idle, away, stalled, tapped, job puns and building puns: 191 lines in
  // all. A table left out of the gathering above would make the sum fall short.
  EXPECT_EQ(seen.size(), 117u + 27u + 23u + 4u + 6u + 9u + 5u);
}

}  // namespace
}  // namespace tarrowen
