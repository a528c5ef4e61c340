#pragma once
// Texts of the shell's small sheets that read no widget: the village's
// statistics, the achievement announcement, dates and goal numbers of the
// achievements sheet, the feedback mail, and what a save code holds.

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"

#ifndef TARROWEN_SUPPORT_ADDRESS
#define TARROWEN_SUPPORT_ADDRESS "hello@tarrowen.app"
#endif
#ifndef TARROWEN_PRIVACY_URL
#define TARROWEN_PRIVACY_URL ""
#endif

namespace tarrowen {

struct GameState;

namespace ShellText {

/// Where feedback mail goes; empty hides the feedback row.
inline constexpr const char* SUPPORT_ADDRESS = TARROWEN_SUPPORT_ADDRESS;
/// The privacy policy's address; empty (the default) hides the privacy row.
inline constexpr const char* PRIVACY_URL = TARROWEN_PRIVACY_URL;
inline constexpr const char* MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// "1 crown", "2 crowns": the count and the noun, plural unless the count is exactly 1.
QString count(int64_t n, const QString& one, const QString& many);
/// The four rows of "Village stats": text and sub line.
std::vector<std::pair<QString, QString>> stats_rows(const GameState& s);
/// The toast that announces newly earned achievements.
QString announcement(const std::vector<Achievements::AchievementRow>& got);
/// The zone offset (seconds east of UTC) in force at a unix second, from the system's zone.
int64_t local_offset_at(int64_t unix);
/// "31 Dec 2023": the day a unix second falls on in the zone whose offset at that instant `offset_at` gives.
QString date(int64_t unix, const std::function<int64_t(int64_t)>& offset_at = local_offset_at);
/// A goal number: grouped in full below a million, in the game's format from there on.
QString goal_num(double n);
/// The feedback mail link with its version line.
QString feedback_mail(const GameState& s, const QString& address, const QString& version, const QString& os);
/// What the start did with a main save it could not use as it was: which save
/// was loaded, from when, and where the unread file is kept.
QString load_notice(const GameManager::LoadNotice& n,
                    const std::function<int64_t(int64_t)>& offset_at = local_offset_at);

/// The "Load" row of the import confirmation: its text and sub line.
std::pair<QString, QString> import_row(const GameState& imported);

}  // namespace ShellText
}  // namespace tarrowen
