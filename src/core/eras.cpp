/*
 * Turns a GameState's age into the words and colours of one row in a constant table. Lookups that
 * take a state go through index, which clamps the age, and current, which picks the row; label and
 * a_job build on label_in, which finds an id's column from its position in the Defs tables. That
 * position is the only link between an id and its text, so the columns must keep the order of
 * Defs. Rows and palettes are handed out as references or pointers into the table, while labels
 * come back as fresh strings.
 */
#include "core/eras.hpp"

#include <algorithm>

#include "core/game_state.hpp"

namespace tarrowen {

// Pairs the fields with KEYS by position, so the list below must name them in the same order as
// KEYS; swapping two entries in just one of the lists would return the wrong colour without any
// error. For example, "text" is KEYS[4] and returns values[4], the text field. The match is exact,
// including case.
std::string_view Palette::get(std::string_view key) const {
  // Holds views rather than copies of the characters, so building it on each call allocates
  // nothing, and the returned view doesn't depend on this local array staying alive.
  const std::array<std::string_view, 11> values = {
      bg, panel, panel_light, outline, text, text_dim, accent, accent_light, select, sky, ground};
  for (size_t i = 0; i < KEYS.size(); ++i)
    if (KEYS[i] == key) return values[i];
  return "";
}

namespace Eras {

// clang-format off
const std::array<AgeRow, Defs::AGE_COUNT> ERAS = {{
    {.id = "stone",
     .name = "Stone Age",
     .village = "Ember Hollow",
     .jobs = {"Gatherer", "Flint knapper", "Spear fisher", "Forager", "Toolmaker", "Shaman", "Planter", "Fire keeper", "Hunter"},
     .resources = {"Shells", "Sticks", "Flint", "Fish", "Berries", "Stone tools", "Remedies", "Wild grain", "Roasts"},
     .buildings = {"Wood pile", "Knapping site", "Berry grove", "Longhouse", "Palisade", "Fishing weir", "Seed patch", "Grain pit", "Tool bench", "Fire pit", "Stone cache", "Shaman hut"},
     .classes = {"Brute", "Tracker", "Shaman", "Crafter", "Storyteller"},
     .palette = {"#EFE6D8", "#FFFDF8", "#F6EEE1", "#3A2E25", "#2E241C", "#6B5B4C", "#E58A3C", "#A9531A", "#8DB860", "#F7EBD3", "#C9B07A"},
     .dark = {"#1E1914", "#2A231C", "#352C23", "#0F0C09", "#F3E6CF", "#C7B79E", "#E58A3C", "#F2B266", "#8DB860", "#2C2433", "#5A4A33"}},
    {.id = "bronze",
     .name = "Bronze Age",
     .village = "Copperford",
     .jobs = {"Woodcutter", "Copper miner", "Net fisher", "Herb gatherer", "Bronzesmith", "Priest", "Farmer", "Baker", "Spearman"},
     .resources = {"Silver", "Timber", "Copper ore", "Fish", "Herbs", "Bronze", "Tonics", "Barley", "Bread"},
     .buildings = {"Lumber yard", "Copper mine", "Temple garden", "Mud-brick house", "Ramparts", "Reed jetty", "Barley field", "Granary", "Bronze foundry", "Bakehouse", "Storeroom", "Priest's shrine"},
     .classes = {"Champion", "Hunter", "Priest", "Craftsman", "Scribe"},
     .palette = {"#E3ECE8", "#FBFDFC", "#EDF3F0", "#233532", "#1E2B29", "#4F625E", "#D49A4E", "#8A5A1E", "#6DBDB2", "#DDEEF0", "#9CC79A"},
     .dark = {"#141B1A", "#1E2826", "#283533", "#0A0F0E", "#EEF3EE", "#B3C2BE", "#D49A4E", "#E8B26A", "#6DBDB2", "#1F2A3A", "#3E5A44"}},
    {.id = "classical",
     .name = "Classical Age",
     .village = "Olivara",
     .jobs = {"Forester", "Iron miner", "Trireme fisher", "Herb gatherer", "Ironsmith", "Physician", "Wheat farmer", "Baker", "Hoplite"},
     .resources = {"Drachmae", "Timber", "Iron ore", "Fish", "Herbs", "Iron", "Elixirs", "Wheat", "Bread"},
     .buildings = {"Timber yard", "Quarry", "Temple garden", "Villa", "City walls", "Harbour", "Wheat field", "Horreum", "Iron forge", "Bakery", "Warehouse", "Physician's hall"},
     .classes = {"Hoplite", "Hunter", "Philosopher", "Sculptor", "Poet"},
     .palette = {"#F3EFE6", "#FFFEFA", "#F5F1E8", "#2A2A3A", "#262636", "#5C5C6E", "#D9A441", "#8A5C12", "#7FA7C9", "#E2EEF7", "#B7C98A"},
     .dark = {"#15161E", "#20212C", "#2A2B38", "#0A0A10", "#F1EFE8", "#BDBCC8", "#E2B45A", "#EFC97E", "#7FA7C9", "#1B2238", "#3F4A30"}},
    {.id = "medieval",
     .name = "Medieval Age",
     .village = "Oakhollow",
     .jobs = {"Woodcutter", "Miner", "Fisher", "Herbalist", "Blacksmith", "Alchemist", "Farmer", "Cook", "Man-at-arms"},
     .resources = {"Gold", "Wood", "Iron ore", "Fish", "Herbs", "Iron bars", "Potions", "Wheat", "Stew"},
     .buildings = {"Sawmill", "Iron mine", "Chapel garden", "Tavern", "Stone walls", "Fishing pier", "Farmstead", "Granary", "Smithy", "Kitchen", "Storehouse", "Alchemy lab"},
     .classes = {"Knight", "Ranger", "Mage", "Artisan", "Bard"},
     .palette = {"#F1E9DA", "#FFFCF5", "#F6EEDF", "#2B2340", "#2A2238", "#5E566C", "#EDB548", "#94570F", "#86ADDC", "#E3EEF8", "#9FCB7E"},
     .dark = {"#16141E", "#221F2D", "#2D2A3B", "#0B0A10", "#F2EEF8", "#BDB6CC", "#EDB548", "#F4C96E", "#86ADDC", "#1D2340", "#3C5A36"}},
    {.id = "renaissance",
     .name = "Renaissance",
     .village = "Florentia",
     .jobs = {"Carpenter", "Copper miner", "Fishmonger", "Apothecary", "Gunsmith", "Alchemist", "Vintner", "Cook", "Musketeer"},
     .resources = {"Florins", "Timber", "Copper ore", "Fish", "Spices", "Brass", "Remedies", "Grapes", "Feasts"},
     .buildings = {"Carpentry", "Stoneyard", "Spice garden", "Townhouse", "Bastion", "Fish market", "Vineyard", "Grain hall", "Gunsmithy", "Kitchen", "Trading house", "Laboratory"},
     .classes = {"Musketeer", "Explorer", "Scholar", "Inventor", "Painter"},
     .palette = {"#F4ECE2", "#FFFCF7", "#F7EFE5", "#33233A", "#2E2034", "#64526A", "#C8553D", "#8E2F1E", "#C9A15B", "#EDE3F2", "#A9C27E"},
     .dark = {"#18121B", "#241A28", "#2F2334", "#0B080D", "#F4ECE2", "#C8B8C6", "#D96A52", "#E8907C", "#C9A15B", "#221A30", "#3E4A2E"}},
    {.id = "industrial",
     .name = "Industrial Age",
     .village = "Ironbridge",
     .jobs = {"Sawmill hand", "Coal miner", "Trawler", "Botanist", "Steelworker", "Chemist", "Tractor driver", "Baker", "Constable"},
     .resources = {"Pounds", "Lumber", "Coal", "Fish", "Botanicals", "Steel", "Tonics", "Flour", "Pies"},
     .buildings = {"Steam sawmill", "Coal mine", "Glasshouse", "Row houses", "Fort", "Trawler wharf", "Steam farm", "Grain silo", "Steelworks", "Bakery", "Depot", "Chemical works"},
     .classes = {"Constable", "Surveyor", "Chemist", "Engineer", "Reporter"},
     .palette = {"#ECE6DF", "#FCFAF7", "#F2ECE4", "#2B2522", "#2A2420", "#615750", "#C9733D", "#8F4A1E", "#9AA6B2", "#E4E1DC", "#A89A86"},
     .dark = {"#181514", "#24201E", "#2F2A27", "#0C0A09", "#F2ECE4", "#C3B8AD", "#D9864F", "#E8A272", "#9AA6B2", "#2A2830", "#4E463E"}},
    {.id = "modern",
     .name = "Modern Age",
     .village = "Brightwater",
     .jobs = {"Forester", "Quarry operator", "Fish farmer", "Gardener", "Fabricator", "Pharmacist", "Agronomist", "Chef", "Security guard"},
     .resources = {"Dollars", "Timber", "Minerals", "Salmon", "Greens", "Alloys", "Medicine", "Wheat", "Meals"},
     .buildings = {"Timber plant", "Quarry", "Greenhouse", "Apartments", "Guard post", "Fish farm", "Agri centre", "Cold store", "Fab shop", "Restaurant", "Warehouse", "Pharma lab"},
     .classes = {"Guard", "Ranger", "Scientist", "Technician", "Influencer"},
     .palette = {"#EEF2F6", "#FFFFFF", "#F2F5F9", "#1F2A37", "#1C2530", "#556170", "#3E8EDE", "#1F5FA0", "#7CC4A4", "#D8EAF8", "#9CCB8C"},
     .dark = {"#10151B", "#19212A", "#222C37", "#080B0F", "#EEF2F6", "#AFBAC6", "#5BA4EE", "#8CC2F5", "#7CC4A4", "#16233A", "#2F4A3A"}},
    {.id = "digital",
     .name = "Digital Age",
     .village = "Silicon Vale",
     .jobs = {"Arborist", "Lithium miner", "Aquaculturist", "Bio-gardener", "3D printer tech", "Biotech", "Smart farmer", "Meal-kit chef", "Cyber guard"},
     .resources = {"Bitcoins", "Bamboo", "Lithium", "Fish", "Microgreens", "Chips", "Vitamins", "Soy", "Bento"},
     .buildings = {"Bamboo farm", "Lithium mine", "Bio lab", "Co-living", "Server firewall", "Aqua pod", "Smart farm", "Food bank", "Print shop", "Meal-kit hub", "Fulfilment hub", "Biotech lab"},
     .classes = {"Moderator", "Drone pilot", "Coder", "Maker", "Streamer"},
     .palette = {"#EEF3F3", "#FFFFFF", "#F1F6F6", "#16262B", "#142328", "#4E6066", "#22A7A0", "#0F6E69", "#8FB7F2", "#DDF0F2", "#A6D49A"},
     .dark = {"#0D1416", "#162022", "#1E2A2D", "#060A0B", "#E9F3F3", "#A9BEC1", "#35C3BB", "#6FDAD4", "#8FB7F2", "#0F1F2A", "#24402F"}},
    {.id = "cyber",
     .name = "Cyber Age",
     .village = "Neon Hollow",
     .jobs = {"Biofiber grower", "Asteroid miner", "Aquadrone pilot", "Hydroponicist", "Nanofabricator", "Synth chemist", "Vertical farmer", "Food printer", "Netrunner"},
     .resources = {"Credits", "Biofiber", "Iridium", "Aquaprotein", "Algae", "Nanosteel", "Stims", "Vatgrain", "Nutripacks"},
     .buildings = {"Bio-reactor", "Orbital drill", "Hydro tower", "Capsule hab", "Firewall", "Aquadrone bay", "Vertical farm", "Cryo pantry", "Nanofab", "Food printer", "Cargo stack", "Synth lab"},
     .classes = {"Enforcer", "Scout", "Hacker", "Maker", "Streamer"},
     .palette = {"#EEEAF7", "#FDFCFF", "#F1EDFA", "#221B3A", "#1F1A33", "#57506E", "#E25BB3", "#A3307E", "#5BD6E2", "#E4DDF6", "#B5B0D6"},
     .dark = {"#0C0A18", "#161229", "#1F1A38", "#05040B", "#EFEAFF", "#B7AEDA", "#FF6CC8", "#FF9ADA", "#4FE3F0", "#120E2A", "#2A2150"}},
    {.id = "stellar",
     .name = "Stellar Age",
     .village = "Nova Haven",
     .jobs = {"Xeno-forester", "Asteroid driller", "Ice-moon fisher", "Spore farmer", "Starforge smith", "Quantum chemist", "Dome farmer", "Ration synthesizer", "Star marine"},
     .resources = {"Stardust", "Xenowood", "Helium-3", "Ice krill", "Spores", "Starsteel", "Quantum vials", "Dome grain", "Star rations"},
     .buildings = {"Xeno grove", "Asteroid rig", "Spore dome", "Hab ring", "Shield array", "Ice-moon dock", "Dome farm", "Ration vault", "Starforge", "Galley", "Cargo bay", "Quantum lab"},
     .classes = {"Marine", "Pathfinder", "Astrophysicist", "Engineer", "Envoy"},
     .palette = {"#EAE8F4", "#FCFBFF", "#EFEDF8", "#1C1A33", "#1A1830", "#535071", "#F08A4B", "#A44E18", "#9C8CF0", "#2A2550", "#8C6FB0"},
     .dark = {"#0B0A16", "#151327", "#1D1A34", "#04040A", "#EEEAFE", "#B4AED6", "#FF9A5C", "#FFB98A", "#9C8CF0", "#0E0B22", "#3A2A55"}},
}};
// clang-format on

int index(const GameState& s) { return std::clamp(s.age, 0, Defs::AGE_COUNT - 1); }

// No bounds check is needed here because index has already clamped the age: with ten rows, an age
// of 12 reads row 9 ("stellar") and an age of -1 reads row 0 ("stone"). The reference stays on
// that row and doesn't follow later changes to s.age.
const AgeRow& current(const GameState& s) { return ERAS[index(s)]; }

std::string_view id(const GameState& s) { return current(s).id; }

// The pointer aims into the constant table, so the caller must not free it. Nothing is clamped
// here, unlike in current: an unknown id gives nullptr, which has to be tested before use.
const AgeRow* find(std::string_view age_id) {
  int i = index_of(age_id);
  return i < 0 ? nullptr : &ERAS[i];
}

// Scans the rows for an exact, case-sensitive match: "bronze" gives 1, "Bronze" gives -1. A result
// of 0 or more is on the same scale as GameState::age.
int index_of(std::string_view age_id) {
  for (int i = 0; i < Defs::AGE_COUNT; ++i)
    if (ERAS[i].id == age_id) return i;
  return -1;
}

// Walks the id once, with start marking that the next character begins a word. "iron_ORE" becomes
// "Iron Ore": the underscore turns into a space and sets start, the O is kept, and the R and E are
// lowered because start is off by then. An empty id gives an empty string.
std::string capitalize_id(std::string_view id) {
  std::string out;
  // Each input character yields exactly one output character, separators included, so this size is
  // exact; two underscores in a row give two spaces.
  out.reserve(id.size());
  bool start = true;
  for (char c : id) {
    if (c == '_') {
      out += ' ';
      start = true;
      continue;
    }
    if (c == ' ') {
      out += c;
      start = true;
      continue;
    }
    // Literal ASCII ranges keep the result independent of the C locale; digits, punctuation and
    // the bytes of multi-byte characters match neither range and pass through unchanged.
    bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
    if (start && lower) c = static_cast<char>(c - 'a' + 'A');
    if (!start && upper) c = static_cast<char>(c - 'A' + 'a');
    out += c;
    // Any character that isn't a separator ends the word's start, even a digit: "3d_map" becomes
    // "3d Map", since the 3 has already used up the capital.
    start = false;
  }
  return out;
}

// Picks the column from kind, then the cell from the id's position in the matching Defs table.
// Position 4 in jobs reads "Blacksmith" in the medieval row and "Gunsmith" in the renaissance row,
// so reordering a Defs table without reordering all ten rows would mislabel things silently.
std::string label_in(const AgeRow& row, std::string_view kind, std::string_view id) {
  int i = -1;
  std::string_view found;
  if (kind == "jobs") {
    i = Defs::job_index(id);
    if (i >= 0) found = row.jobs[i];
  } else if (kind == "resources") {
    // Gems have one name in every age and no cell in the rows, so this must return before the
    // index lookup; otherwise the word would come from the table or the fallback instead of
    // GEMS_LABEL.
    if (id == "gems") return std::string(GEMS_LABEL);
    i = Defs::resource_index(id);
    if (i >= 0) found = row.resources[i];
  } else if (kind == "buildings") {
    i = Defs::building_index(id);
    if (i >= 0) found = row.buildings[i];
  } else if (kind == "classes") {
    i = Defs::class_index(id);
    if (i >= 0) found = row.classes[i];
  }
  // An unknown kind leaves i at -1 and so lands here together with unknown ids. The test is on the
  // index, not on found being empty, so a blank cell in the table would be returned as blank
  // rather than as the capitalised id.
  if (i < 0) return capitalize_id(id);
  return std::string(found);
}

std::string label(const GameState& s, std::string_view kind, std::string_view id) {
  return label_in(current(s), kind, id);
}

std::string a_job(const GameState& s, std::string_view job) {
  std::string word = label(s, "jobs", job);
  // Goes by the first letter's spelling, and only in upper case, which works because labels start
  // with a capital where they start with a letter: "Ice-moon fisher" takes "an", "3D printer tech"
  // takes "a". The empty check comes first because word[0] is no real letter in an empty string.
  bool vowel = !word.empty() && std::string_view("AEIOU").find(word[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + word;
}

const Palette& palette(const GameState& s, std::string_view mode, bool system_dark) {
  // system_dark counts only in "auto"; "light" ignores it, and so does any unrecognised mode,
  // which therefore gets the light palette.
  bool dark = mode == "dark" || (mode == "auto" && system_dark);
  return dark ? current(s).dark : current(s).palette;
}

}  // namespace Eras
}  // namespace tarrowen
