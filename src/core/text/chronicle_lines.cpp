// The chronicle's wording: one short, warm joke per event, told the way each
// age would tell it. Rows follow Chronicle::ORDER (stone, bronze, medieval,
// industrial, modern, cyber, classical, renaissance, digital, stellar).
// Placeholders: {v} villager, {c} class word, {s} skill, {l} level, {r} rank
// or tier, {a} achievement, {n} a number, {e} age or colony, {b} building
// word, {t} time away, {g} the age's word for gold.

#include "core/text/chronicle_lines.hpp"

namespace tarrowen::Chronicle {
namespace {

// --- hire: {v} {c} ----------------------------------------------------------
constexpr std::string_view HIRE_STONE[] = {
    "{v} the {c} followed the smell of roasting fish to Ember Hollow and politely refused to leave.",
    "{v} wandered out of the woods, pointed at the fire, then at the cave, and was made our {c} on the spot.",
    "A new face by the fire: {v} the {c}, who brought one stick and a great deal of enthusiasm.",
};
// Rows differ in length: stone, bronze and medieval have three hire lines, the later seven have
// two. A line index drawn for one age may not exist in another; index 2 is valid here but past the
// end of HIRE_INDUSTRIAL.
constexpr std::string_view HIRE_BRONZE[] = {
    "{v} the {c} arrived by river barge, traded a copper bracelet for a bed, and got the better deal.",
    "Copperford welcomes {v} the {c}, whose name the scribes spelled three different ways on one tablet.",
    "{v} the {c} joined after hearing our bronze pots were the shiniest on the river. They are.",
};
// Village names such as Oakhollow are fixed wording, not placeholders. A line moved to another
// age's row brings its village name along and has to be reworded.
constexpr std::string_view HIRE_MEDIEVAL[] = {
    "{v} the {c} rode into Oakhollow on a borrowed mule, which also seems to be staying.",
    "Hear ye: {v} the {c} has sworn an oath of loyalty to Oakhollow, and another to its stew.",
    "{v} the {c} knocked on the tavern door asking for one night's lodging. That was a while ago.",
};
// {c} follows "the" or "our" in every hire line, so the class word must come without an article.
// With Mira and miner, the second line starts "Ironbridge gains Mira the miner".
constexpr std::string_view HIRE_INDUSTRIAL[] = {
    "{v} the {c} stepped off the 6:15 train, read our notice board and clocked in before lunch.",
    "Ironbridge gains {v} the {c}, hired on the strength of a firm handshake and an even firmer moustache.",
};
constexpr std::string_view HIRE_MODERN[] = {
    "{v} the {c} saw our listing online, aced the interview and asked only about the coffee machine.",
    "Brightwater welcomes {v} the {c}, who brought a lanyard, a houseplant and a very positive attitude.",
};
constexpr std::string_view HIRE_CYBER[] = {
    "{v} the {c} jacked into Neon Hollow's grid and accepted our terms without reading them. Classic.",
    "A hooded figure in the neon rain turned out to be {v} the {c}, looking for work and a charger.",
};
// Classical comes after cyber because the rows follow the order given at the top, not the
// calendar. The same holds for each ten-row table below.
constexpr std::string_view HIRE_CLASSICAL[] = {
    "{v} the {c} sailed into Olivara, declared the olives divine, and was made a citizen at once.",
    "The oracle foretold a stranger. {v} the {c} arrived an hour late, but the oracle let it slide.",
};
constexpr std::string_view HIRE_RENAISSANCE[] = {
    "{v} the {c} arrived in Florentia with a letter of introduction and three unfinished masterpieces.",
    "A patron opened a purse for {v} the {c}, whose portrait now hangs slightly crooked in the hall.",
};
constexpr std::string_view HIRE_DIGITAL[] = {
    "{v} the {c} joined Silicon Vale after a seven-round interview and a very casual pizza lunch.",
    "New hire alert: {v} the {c} has been added to the village group chat. Say hi!",
};
constexpr std::string_view HIRE_STELLAR[] = {
    "{v} the {c} docked at Nova Haven after four years of cryosleep and asked if breakfast was still on.",
    "Mission control confirms: {v} the {c} has joined the crew of Nova Haven. Welcome aboard!",
};
// The position in this list is the only link between a row and its age: entry 0 is stone, 5 is
// cyber, 6 is classical and 9 is stellar. All entries have the same type, so the compiler accepts
// two swapped rows and the wrong age would tell the joke.
constexpr Lines HIRE[] = {HIRE_STONE, HIRE_BRONZE,    HIRE_MEDIEVAL,    HIRE_INDUSTRIAL, HIRE_MODERN,
                          HIRE_CYBER, HIRE_CLASSICAL, HIRE_RENAISSANCE, HIRE_DIGITAL,    HIRE_STELLAR};

// --- level: {v} {s} {l} (the age's way of spreading news) --------------------
constexpr std::string_view LEVEL_STONE[] = {
    "Around the fire tonight, everyone acted out {v} reaching level {l} in {s}. The grunting went on for "
    "hours.",
    "{v} reached level {l} in {s}, and the news travelled by shouting from hilltop to hilltop.",
};
// Every level line, in all ten rows, carries {v}, {l} and {s} once each. Whichever line is drawn,
// the player learns who advanced, how far and in what; a new line should keep all three.
constexpr std::string_view LEVEL_BRONZE[] = {
    "The scribes pressed it into clay for all time: {v}, level {l} in {s}. Please do not drop the tablet.",
    "A herald struck the bronze gong: {v} has reached level {l} in {s}! The gong is still humming.",
};
constexpr std::string_view LEVEL_MEDIEVAL[] = {
    "The town crier announced that {v} reached level {l} in {s}, then announced it again, louder.",
    "A monk illuminated a whole page about {v} reaching level {l} in {s}. The margins have dragons.",
};
// STOP is the telegram's full stop and part of the text. With Mira, 5 and Mining, the second line
// reads "Mira STOP reached level 5 in Mining STOP".
constexpr std::string_view LEVEL_INDUSTRIAL[] = {
    "Extra, extra! The evening paper reports that {v} has reached level {l} in {s}. Read all about it!",
    "A telegram arrived: {v} STOP reached level {l} in {s} STOP jolly good show STOP",
};
constexpr std::string_view LEVEL_MODERN[] = {
    "{v} posted about reaching level {l} in {s}. Three hundred likes and one confused comment from an uncle.",
    "On the six o'clock news: {v} hits level {l} in {s}. More after the weather.",
};
constexpr std::string_view LEVEL_CYBER[] = {
    "Patch notes: {v} has been updated to level {l} in {s}. Bug fixes and improved swagger.",
    "A billboard over Neon Hollow flashes it in pink for all to see: {v}, level {l} in {s}.",
};
constexpr std::string_view LEVEL_CLASSICAL[] = {
    "An epic in twelve verses now tells how {v} reached level {l} in {s}. Verse nine is just cheering.",
    "Carved into the marble of the agora: {v}, level {l} in {s}. The sculptor charged by the letter.",
};
// The sentence supplies the punctuation after {s}, here an exclamation mark or a comma, so the
// skill's name has to come bare.
constexpr std::string_view LEVEL_RENAISSANCE[] = {
    "Hot off the new printing press: {v} reaches level {l} in {s}! Mind the wet ink.",
    "A fresco now shows {v} reaching level {l} in {s}, surrounded by several admiring cherubs.",
};
constexpr std::string_view LEVEL_DIGITAL[] = {
    "Push notification: {v} just hit level {l} in {s}. Tap to celebrate.",
    "{v} livestreamed reaching level {l} in {s}, and the chat filled with party emojis for ten minutes.",
};
constexpr std::string_view LEVEL_STELLAR[] = {
    "Mission control reports that {v} has reached level {l} in {s}. Applause echoed across three moons.",
    "A beacon relayed it to every ship in range: {v}, level {l} in {s}. Even the aliens clapped, probably.",
};
// The ages stand at the same positions as in HIRE, so one age index serves both tables. Each row
// has two lines here, so only the hire table offers a third choice to the early ages.
constexpr Lines LEVEL[] = {LEVEL_STONE, LEVEL_BRONZE,    LEVEL_MEDIEVAL,    LEVEL_INDUSTRIAL, LEVEL_MODERN,
                           LEVEL_CYBER, LEVEL_CLASSICAL, LEVEL_RENAISSANCE, LEVEL_DIGITAL,    LEVEL_STELLAR};

// --- rank: {v} {s} {l} {r} ------------------------------------------------------
constexpr std::string_view RANK_ALL[] = {
    "{v} earned the title of {r} in {s} at level {l}. The village threw a small feast and a slightly bigger "
    "nap.",
    "Three cheers for {v}, now {r} in {s}! Level {l} called for cake, and the cake was delivered.",
};
// One row instead of ten, because this wording belongs to no age in particular. Of the age indexes
// 0 to 9 only 0 exists here, so a reader must check the table's length before using an age as the
// index. The same goes for the other tables built from a single _ALL row.
constexpr Lines RANK[] = {RANK_ALL};

// --- rise: {v} {r} -----------------------------------------------------------------
constexpr std::string_view RISE_ALL[] = {
    "{v} has mastered the craft and risen to {r}. The whole village is insufferably proud.",
};
// With one row and one line there is nothing to draw: each rise reads the same apart from the name
// and the rank. The text has no {s} or {l}, so the skill and the level are not told.
constexpr Lines RISE[] = {RISE_ALL};

// --- achievement: {a} ----------------------------------------------------------------
constexpr std::string_view ACHIEVEMENT_ALL[] = {
    "Achievement earned: {a}! Somebody is already carving a plaque for the village gate.",
    "{a}! The village earned it fair and square, and has mentioned it to every visitor since.",
};
// The second line opens with {a}, so the title also has to work as the start of a sentence. Both
// lines put an exclamation mark right behind it, which means a title should not bring its own
// closing mark.
constexpr Lines ACHIEVEMENT[] = {ACHIEVEMENT_ALL};

// --- achievements: {n} ---------------------------------------------------------------
constexpr std::string_view ACHIEVEMENTS_ALL[] = {
    "{n} achievements at once! The village lost count twice, then counted again on fingers and toes.",
};
// The wording is plural and reads correctly from two upwards. A single achievement has its own
// event with the title in it, while this one gives only the number.
constexpr Lines ACHIEVEMENTS[] = {ACHIEVEMENTS_ALL};

// --- colony: {e} ------------------------------------------------------------------------
constexpr std::string_view COLONY_ALL[] = {
    "Settlers packed seeds, songs and far too many snacks, set out across the stars and founded {e}.",
    "A new light on the star charts: {e} was founded today, and its settlers already miss home cooking.",
};
// {e} stands here without an article ("founded {e}"), because it is the colony's own name. The era
// lines use the same mark for an age and write "the" in front of it, so the two values are not
// interchangeable in form.
constexpr Lines COLONY[] = {COLONY_ALL};

// --- building: {b} --------------------------------------------------------------------
constexpr std::string_view BUILDING_STONE[] = {
    "The {b} is finished! It took many hands, some rocks and only one small argument with a mammoth.",
    "Ember Hollow built the {b}, and everyone agrees it is the best thing since sharpened sticks.",
};
// Every building line, in all ten rows, writes "the" before {b}, and the short form in EVENTS
// writes "A new {b}". The building word must therefore come without an article and in the
// singular: sawmill gives "The sawmill rose beside the river."
constexpr std::string_view BUILDING_BRONZE[] = {
    "The {b} rose beside the river. The scribes needed three tablets just to list the features.",
    "Copperford finished the {b} and polished every bronze fitting until it dazzled passing ducks.",
};
constexpr std::string_view BUILDING_MEDIEVAL[] = {
    "Work on the {b} is done. The master mason insists the slight lean is on purpose.",
    "Oakhollow raised the {b}. The ribbon was cut with a sword, which seemed excessive but festive.",
};
constexpr std::string_view BUILDING_INDUSTRIAL[] = {
    "The {b} opened with a brass band, a long speech and a ribbon cut by a very proud foreman.",
    "Ironbridge finished the {b} ahead of schedule. The steam whistle has not stopped celebrating.",
};
// {b} is the only mark in the building lines. Everything else, such as the mayor or the balloons,
// is fixed, so a line must suit any building that can be put in, from a forge to a chapel.
constexpr std::string_view BUILDING_MODERN[] = {
    "Grand opening of the {b} today: free balloons, a big ribbon and a mayor who loves a photo op.",
    "Brightwater finished the {b}, and the first reviews are glowing, mostly from the builders' mothers.",
};
constexpr std::string_view BUILDING_CYBER[] = {
    "Drone swarms printed the {b} overnight. It came with a forty-page user agreement.",
    "Neon Hollow switched on the {b}. It glows pink, hums softly and already has a fan club.",
};
constexpr std::string_view BUILDING_CLASSICAL[] = {
    "Up went the {b}, with columns so fine that three philosophers argued about them all night.",
    "Olivara dedicated the {b} to the gods, who sent a light breeze. Everyone took that as a yes.",
};
constexpr std::string_view BUILDING_RENAISSANCE[] = {
    "The {b} is complete. Its genius designer also left a sketch of a flying machine in the plans.",
    "Florentia unveiled the {b}, and four rival painters have already asked to paint it.",
};
// "Version 1.0" is part of the joke and not a value that is filled in; it stays the same however
// far the building has been raised.
constexpr std::string_view BUILDING_DIGITAL[] = {
    "The {b} launched today. Version 1.0 has no known bugs, mostly because nobody has looked yet.",
    "Silicon Vale opened the {b} with a keynote, a product reveal and a suspicious amount of fog machine.",
};
constexpr std::string_view BUILDING_STELLAR[] = {
    "The {b} docked into place on the first try. Mission control let out a breath it held all week.",
    "Nova Haven completed the {b}. From orbit it looks lovely; from inside it smells of new airlocks.",
};
// The list wraps after four names, but the index simply runs on: entry 3 is industrial, entry 4 is
// modern and entry 8 is digital. The layout carries no meaning, only the order does.
constexpr Lines BUILDING[] = {BUILDING_STONE,   BUILDING_BRONZE, BUILDING_MEDIEVAL,  BUILDING_INDUSTRIAL,
                              BUILDING_MODERN,  BUILDING_CYBER,  BUILDING_CLASSICAL, BUILDING_RENAISSANCE,
                              BUILDING_DIGITAL, BUILDING_STELLAR};

// --- era: {e} (the new age) ------------------------------------------------------------
constexpr std::string_view ERA_STONE[] = {
    "The {e} begins. Somebody rubbed two sticks together and the whole village gathered round to watch.",
};
// An era row belongs to the age that begins, not to the one that ends. These lines greet bronze
// and look back at the stone age's sticks and shells, so they would make no sense in another row.
constexpr std::string_view ERA_BRONZE[] = {
    "The {e} dawns! Copper met tin in a hot pot, and the village will never be dull again.",
    "Welcome to the {e}: the sticks are now timber, the shells are now silver, and the pots are shiny.",
};
constexpr std::string_view ERA_MEDIEVAL[] = {
    "The {e} arrives with castles, banners and a strong smell of stew drifting out of Oakhollow's tavern.",
    "Trumpets blare for the {e}! Knights polish their armour and the bards tune up for a long night.",
};
// This row holds one line, so the arrival of this age is always told with the same sentence.
// Bronze and medieval are the only era rows with two lines to draw from.
constexpr std::string_view ERA_INDUSTRIAL[] = {
    "The {e} roars in on iron rails, puffing steam and handing everyone a pocket watch.",
};
constexpr std::string_view ERA_MODERN[] = {
    "The {e} is here: the lights come on, the radios crackle and Brightwater gets its first traffic jam.",
};
constexpr std::string_view ERA_CYBER[] = {
    "The {e} boots up in a flicker of neon. Everyone in Neon Hollow gets an implant and a glowing jacket.",
};
// The sentence supplies "The" and a verb in the singular, as in "The {e} begins". The age's name
// must fit between them, so it comes without an article.
constexpr std::string_view ERA_CLASSICAL[] = {
    "The {e} begins with marble, olive groves and philosophers asking why it did not begin sooner.",
};
constexpr std::string_view ERA_RENAISSANCE[] = {
    "The {e} blooms! Paint, printing presses and bright ideas everywhere; Florentia has never looked finer.",
};
constexpr std::string_view ERA_DIGITAL[] = {
    "The {e} goes live. Silicon Vale is online, and the village has already made its first meme.",
};
// The compiler joins the two literals into one line, and the space after "runs," keeps the words
// apart. The text calls this the last age, so it has to be reworded if another age is ever added
// after it.
constexpr std::string_view ERA_STELLAR[] = {
    "The {e} lifts off and Nova Haven takes to the stars! It is the last age for now: chase bigger runs, "
    "fill every codex page and raise every monument while the universe catches up.",
};
// Stone needs its row even though the event is about entering a new age. Without it, bronze would
// move from entry 1 to entry 0 and each later age would be announced with its neighbour's line.
constexpr Lines ERA[] = {ERA_STONE, ERA_BRONZE,    ERA_MEDIEVAL,    ERA_INDUSTRIAL, ERA_MODERN,
                         ERA_CYBER, ERA_CLASSICAL, ERA_RENAISSANCE, ERA_DIGITAL,    ERA_STELLAR};

// --- return: {t} (time away) -----------------------------------------------------------
constexpr std::string_view RETURN_STONE[] = {
    "You were gone {t}. The fire never went out, and the village saved you the crispiest fish.",
    "After {t} away you find your portrait on the cave wall. It is mostly nose, but the likeness is "
    "uncanny.",
};
// {t} follows "after" or "gone" or stands before "away", so it has to be a bare length of time. "3
// hours" fits all of these places, while "3 hours ago" fits none.
constexpr std::string_view RETURN_BRONZE[] = {
    "Back after {t}! The scribes logged every sack of barley while you were gone, in triplicate.",
    "You were away {t}. Copperford kept the furnaces hot and only slightly melted one sandal.",
};
// The second line begins with {t}, so the value also opens the sentence. A figure works well
// there: "3 hours away, and Oakhollow did not miss a beat."
constexpr std::string_view RETURN_MEDIEVAL[] = {
    "Thou hast returned after {t}! The village kept working, and the stew kept bubbling.",
    "{t} away, and Oakhollow did not miss a beat. Well, one beat: the drummer was napping.",
};
// This is one line in two literals, not two lines: there is no comma between them. The space after
// "Almost" matters, because the compiler joins the parts as they are; a comma added there would
// make "nobody." a message of its own.
constexpr std::string_view RETURN_INDUSTRIAL[] = {
    "You were gone {t}. The factory whistle blew on time, every time, and nobody took a tea break. Almost "
    "nobody.",
};
constexpr std::string_view RETURN_MODERN[] = {
    "Welcome back after {t}! Brightwater kept busy and left a sticky note on your desk: all good here.",
};
constexpr std::string_view RETURN_CYBER[] = {
    "Reconnected after {t}. Neon Hollow ran on autopilot and only glitched a teeny bit.",
};
constexpr std::string_view RETURN_CLASSICAL[] = {
    "After {t} away you return like a hero of legend, to a village that worked hard and saved you an olive.",
};
// The lines from industrial onwards are single, so a player who comes back often in one of these
// ages reads the same greeting with another time in it.
constexpr std::string_view RETURN_RENAISSANCE[] = {
    "You were away {t}. Florentia worked diligently and painted three frescoes of you looking busy.",
};
constexpr std::string_view RETURN_DIGITAL[] = {
    "Back online after {t}! Silicon Vale shipped several updates while you were out. All of them worked.",
};
constexpr std::string_view RETURN_STELLAR[] = {
    "Mission log: the commander returned after {t}. Nova Haven kept its orbit and its spirits up.",
};
// Stone, bronze and medieval offer two greetings, the seven later ages one. The choice of line has
// to use the length of the row that was picked, not a number shared by the whole table.
constexpr Lines RETURN[] = {RETURN_STONE,   RETURN_BRONZE, RETURN_MEDIEVAL,  RETURN_INDUSTRIAL,
                            RETURN_MODERN,  RETURN_CYBER,  RETURN_CLASSICAL, RETURN_RENAISSANCE,
                            RETURN_DIGITAL, RETURN_STELLAR};

// --- codex: {e} {n} --------------------------------------------------------------------------
constexpr std::string_view CODEX_ALL[] = {
    "The scribes finished the {e} page of the codex with a proud flourish, and the village earned {n} "
    "Amber.",
};
// {n} is an amount of Amber here, a number of achievements in ACHIEVEMENTS and an amount of gold
// in MILESTONE. What the mark means depends on the event, so the values must be gathered per
// event.
constexpr Lines CODEX[] = {CODEX_ALL};

// --- milestone: {n} {g} ----------------------------------------------------------------------
constexpr std::string_view MILESTONE_STONE[] = {
    "Ember Hollow has gathered {n} {g} in all! The pile is now too big to sit on comfortably.",
    "{n} {g} earned in all. The village elder counted them twice and then needed a lie-down.",
};
// Every milestone line has {n} and {g} side by side, with the space between them in the text. With
// 1,000 and silver it reads "Copperford has earned 1,000 silver in all", so {g} must not repeat
// the amount.
constexpr std::string_view MILESTONE_BRONZE[] = {
    "Copperford has earned {n} {g} in all, and the scribes ran out of clay writing it down.",
    "{n} {g} earned in all! The merchants now wear their best sandals every single day.",
};
constexpr std::string_view MILESTONE_MEDIEVAL[] = {
    "Oakhollow has earned {n} {g} in all. The treasurer now sleeps on the chest, just in case.",
    "{n} {g} earned in all! The tax collector came by, had a look, and went home to think.",
};
constexpr std::string_view MILESTONE_INDUSTRIAL[] = {
    "Ironbridge's ledgers show {n} {g} earned in all. The accountant bought a second top hat.",
    "{n} {g} earned in all! The bank built a bigger vault, and the foreman a bigger moustache.",
};
// All milestone lines say "in all", because the figure is the total ever earned and not what is in
// store. New lines should keep these words, or the number will look wrong beside the player's
// current gold.
constexpr std::string_view MILESTONE_MODERN[] = {
    "Brightwater has earned {n} {g} in all. There is now a spreadsheet about the spreadsheets.",
    "{n} {g} earned in all! The mayor ordered a giant novelty cheque that will not fit through the door.",
};
constexpr std::string_view MILESTONE_CYBER[] = {
    "Neon Hollow's account passed {n} {g} in all, and its holo-wallet now does a little dance.",
    "{n} {g} earned in all! Somewhere, an accounting AI shed a single binary tear.",
};
constexpr std::string_view MILESTONE_CLASSICAL[] = {
    "Olivara has earned {n} {g} in all. The philosophers debate whether money buys olives. It does.",
    "{n} {g} earned in all! A statue of a coin was commissioned, which some call a bit much.",
};
constexpr std::string_view MILESTONE_RENAISSANCE[] = {
    "Florentia has earned {n} {g} in all, and its bankers invented three new ways to count them.",
    "{n} {g} earned in all! Patrons are queueing, and the painters now charge extra for halos.",
};
// The backslashes only keep the inner quotation marks from ending the literal; the player sees "a
// lot" in plain quotes.
constexpr std::string_view MILESTONE_DIGITAL[] = {
    "Silicon Vale passed {n} {g} in all. Its valuation is now officially \"a lot\".",
    "{n} {g} earned in all! Someone made a chart, and the line only goes up and to the right.",
};
constexpr std::string_view MILESTONE_STELLAR[] = {
    "Nova Haven has earned {n} {g} in all, enough to buy a small moon. A very small moon.",
    "{n} {g} earned in all! Mission control checked the sums twice, then opened the space bubbly.",
};
// Two lines for every age, so the choice is equally wide throughout. The order is again the shared
// one, with cyber at entry 5 and classical at entry 6, whatever the line breaks suggest.
constexpr Lines MILESTONE[] = {
    MILESTONE_STONE, MILESTONE_BRONZE,    MILESTONE_MEDIEVAL,    MILESTONE_INDUSTRIAL, MILESTONE_MODERN,
    MILESTONE_CYBER, MILESTONE_CLASSICAL, MILESTONE_RENAISSANCE, MILESTONE_DIGITAL,    MILESTONE_STELLAR};

// Ties each event id to its table and to a short, plain wording without the joke. Four events have
// no short wording: achievements, colony, era and return. A short form may use fewer marks than
// the long lines: rank leaves out {l} and codex leaves out {e}, so unused values are normal. The
// ids "achievement" and "achievements" differ by one letter, so a lookup has to compare the whole
// id.
constexpr EventLines EVENTS[] = {
    {"hire", HIRE, "{v} the {c} joined the village"},
    {"level", LEVEL, "{v} reached level {l} in {s}"},
    {"rank", RANK, "{v} reached {r} in {s}"},
    {"rise", RISE, "{v} rose to {r}"},
    {"achievement", ACHIEVEMENT, "New achievement: {a}"},
    {"achievements", ACHIEVEMENTS, ""},
    {"colony", COLONY, ""},
    {"building", BUILDING, "A new {b} went up"},
    {"era", ERA, ""},
    {"return", RETURN, ""},
    {"codex", CODEX, "A codex page was finished: +{n} Amber"},
    {"milestone", MILESTONE, "{n} {g} earned in all"},
};

}  // namespace

// The tables above are private to this file, and this view is the way to them from outside. It
// copies nothing; EVENTS lives as long as the program, so the view stays valid. constinit
// guarantees that it is ready before any start-up code runs.
constinit const std::span<const EventLines> LINES{EVENTS};

}  // namespace tarrowen::Chronicle
