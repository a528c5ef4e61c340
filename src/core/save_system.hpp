#pragma once
// SaveSystem keeps the one game on disk in a small set of rotating files and
// carries it between devices as a one-line save code. Both hold the same JSON
// envelope {"version": 2, "state": <saved form>}. Files and codes are outside
// input: every reader here is bounded and refuses instead of throwing.
//
// The operations come in two layers: the JSON layer (envelopes, files, codes)
// and the game layer that wraps it around GameState's saved form.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.hpp"
#include "core/json.hpp"

namespace tarrowen::SaveSystem {

/// Format version written into every envelope.
inline constexpr int VERSION = 2;
/// The main file and its two older copies, newest first.
inline constexpr std::array<std::string_view, 3> SLOTS = {"save.json", "save.1.json", "save.2.json"};
/// Every save is written here first, then renamed into place.
inline constexpr std::string_view TEMP_FILE = "save.tmp";
/// Copy kept of a save that a newer version of the game wrote.
inline constexpr std::string_view NEWER_COPY = "save.newer.json";
/// Copy kept of the latest main file that failed to load, before a save replaces it.
inline constexpr std::string_view DAMAGED_COPY = "save.damaged.json";
/// Opening of every save code.
inline constexpr std::string_view CODE_PREFIX = "TARROWEN1:";
/// Hexadecimal digits of a code's check.
inline constexpr int SUM_LEN = 12;
/// Version-1 saves above this many places lose the place now counted by the Amber item.
inline constexpr int OLD_HOUSE_SLOTS = 5;
/// Longest code text (after trimming white space and marks) that is decoded at all.
inline constexpr std::size_t MAX_CODE_CHARS = 2'000'000;
/// Most bytes a code may inflate to (4 MiB).
inline constexpr std::size_t MAX_INFLATED_BYTES = 4u * 1024u * 1024u;
/// Deepest nesting of arrays and objects accepted from a file or a code.
inline constexpr int MAX_DEPTH = 64;
/// Most arrays, objects and separators a file or a code may hold; a late-game
/// save has about two thousand.
inline constexpr std::size_t MAX_VALUES = 100'000;
/// Most members of one object in a file or a code: above any record a loaded
/// game keeps, and small enough that reading an object (whose members keep
/// their order) stays quick.
inline constexpr std::size_t MAX_MEMBERS = 12'000;
static_assert(MAX_MEMBERS > MAX_RECORD_VALUES);
/// Largest save file read at all (8 MiB); the game writes about 25 KB.
inline constexpr std::size_t MAX_FILE_BYTES = 8u * 1024u * 1024u;

/// The outcome of writing a file: true when it is in place, else the reason
/// in the system's words with the file's name ("no space left on device (save.tmp)").
struct Saved {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};

// ---- game layer -----------------------------------------------------------

/// Writes the game into `folder` as "save.json" through "save.tmp"; with
/// `rotate` the previous main file first moves on to the backups. True when the
/// new main file is in place. Survives a kill or power cut at any moment: some
/// valid copy (the old or the new game) always remains for load_game.
Saved save_game(const GameState& state, const std::filesystem::path& folder, bool rotate = false);

/// What loading found besides the game: the file it came from, and what
/// became of a main file it could not use.
struct LoadReport {
  std::string loaded;                     ///< the file the game came from; empty when none qualified
  bool main_refused = false;              ///< "save.json" is there but damaged (not the newer kind)
  std::optional<std::string> main_bytes;  ///< its bytes when it could be read, for keep_damaged;
                                          ///< none for a file too large to read (move_damaged)
  bool newer = false;  ///< a file written by a newer version was copied to "save.newer.json"
};

/// The newest saved game in `folder` that passes validation, migrated and
/// rebuilt; nothing when no file qualifies (the caller starts a fresh game).
/// `report` receives what else was found, so a damaged main file can be kept
/// aside before the next save replaces it.
std::optional<GameState> load_game(const std::filesystem::path& folder, LoadReport* report = nullptr);

/// Writes the bytes of a refused main file to "save.damaged.json" (replacing an
/// older copy). Neither rotation nor wipe deletes that copy.
Saved keep_damaged(std::string_view bytes, const std::filesystem::path& folder);

/// Renames a main file that was too large to read to "save.damaged.json"
/// (a rename never reads it). Nothing happens when no regular file is there.
Saved move_damaged(const std::filesystem::path& folder);

/// Deletes every save file of `folder` (main, backups, temporary, newer copy);
/// missing files are ignored. The damaged copy is kept.
void wipe(const std::filesystem::path& folder);

/// The save code of the game: "TARROWEN1:" + Base64 of the deflated envelope
/// + "." + the check. Never fails.
std::string export_code(const GameState& state);

/// The game carried by `code`, ready to replace `current` (it takes a copy of
/// current's settings, keeps only real Amber items and has its places capped),
/// or nothing when the code is refused. Changes neither `current` nor any file.
std::optional<GameState> import_code(std::string_view code, const GameState& current);

// ---- JSON layer -----------------------------------------------------------

/// Parses a file's or a code's text in linear time; a discarded value
/// (is_discarded()) on any error, on nesting deeper than MAX_DEPTH or on more
/// than MAX_VALUES values. Never throws.
Json parse(std::string_view text);

/// Replaces every non-finite real at any depth: NaN by 0.0, +inf by 1e300,
/// -inf by -1e300. Everything else passes unchanged.
void sanitise(Json& value);

/// The envelope of a saved form: {"version": 2, "state": saved}, sanitised.
Json make_envelope(Json saved);

/// The envelope as compact JSON text. Never throws (bad UTF-8 in a text is
/// replaced rather than refused).
std::string encode(const Json& envelope);

/// True when a state object has the containers and numbers the loader needs:
/// a non-empty villager list, objects and lists where they belong, numbers in
/// the numeric fields, villagers as objects with numeric xp and listed traits.
bool valid_state(const Json& state);

/// Brings an envelope to version 2 in place (carrying the house places of
/// versions 0 and 1 into lifetime "old_slots") and returns it.
Json& migrate(Json& envelope);

/// What reading one file's bytes found.
struct FileRead {
  std::optional<Json> envelope;  ///< migrated envelope when the file qualifies
  bool newer = false;            ///< an object written by a newer version (copy it aside)
};

/// Reads the bytes of one save file: bounded parse, the version check and
/// validation, then migration. Pure: the caller keeps the newer copy.
FileRead read_bytes(std::string_view bytes);

/// Reads one file of `folder` as load_game does; a file written by a newer
/// version is first copied byte for byte to "save.newer.json". Only regular
/// files of at most MAX_FILE_BYTES are read; anything else counts as damaged.
/// A file read but refused (not the newer kind) leaves its bytes in `rejected`.
std::optional<Json> read_file(const std::filesystem::path& folder, std::string_view name,
                              std::optional<std::string>* rejected = nullptr);

/// The first qualifying envelope in load order: main, temporary, first and
/// second backup; `report` as for load_game.
std::optional<Json> load_envelope(const std::filesystem::path& folder, LoadReport* report = nullptr);

/// Writes already encoded envelope text with the durable order of save_game.
Saved write_text(std::string_view text, const std::filesystem::path& folder, bool rotate);

/// A code built around any body text with the check it needs: how tests and
/// fuzzers reach the decoding steps behind the check.
std::string seal_body(std::string_view body);

/// Decodes a code text up to the migrated envelope (cleaning, length, prefix,
/// check, Base64, bounded inflate, bounded parse, validation); nothing when any
/// step refuses. White space, quotation marks, a byte-order mark and no-break or
/// zero-width spaces are dropped around the code and inside its body (a paste
/// around it, a wrapped line); the prefix and the check must be exact.
std::optional<Json> decode_code(std::string_view code);

}  // namespace tarrowen::SaveSystem
