/*
 * Builds the two confirmation sheets that can replace the running game. Opening a sheet changes
 * nothing; the work sits in the second row's action, which may run much later. Each action
 * therefore holds a guarded pointer to the screen and looks the game up afresh, and tells the
 * screen last, once the new state is in place.
 */
#include "shell/import_sheet.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <memory>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/numeric.hpp"
#include "core/save_system.hpp"
#include "shell/main_screen.hpp"
#include "shell/shell_texts.hpp"
#include "ui/option_row.hpp"

namespace tarrowen {

namespace {
OptionRow keep_row() {
  OptionRow keep = choice_row(
      QStringLiteral("Keep my village"), [] {}, QStringLiteral("Go back to playing"));
  keep.selected = true;
  return keep;
}
}  // namespace

QString ImportSheet::refused_text() {
  return QStringLiteral("No save code found. Copy the whole code first, starting with TARROWEN1:");
}

bool ImportSheet::open_clipboard() {
  const QClipboard* clip = QGuiApplication::clipboard();
  return open(clip ? clip->text() : QString());
}

bool ImportSheet::open(const QString& code) {
  std::optional<GameState> imported = SaveSystem::import_code(code.toStdString(), m_.state());
  if (!imported) {
    if (!m_.overlay_busy()) m_.toast(refused_text(), std::nullopt);
    return false;
  }
  // The row's text must be read before the next line moves the village out of `imported`.
  const auto [text, sub] = ShellText::import_row(*imported);
  // Shared, so that copies of the row's action refer to one village and not to one each.
  auto held = std::make_shared<std::optional<GameState>>(std::move(imported));
  MainScreen* m = &m_;
  QPointer<MainScreen> self(m);
  std::vector<OptionRow> rows{keep_row()};
  rows.push_back(choice_row(
      text,
      [self, held] {
        if (!self || !self->game() || !*held) return;
        GameManager& gm = *self->game();
        (*held)->last_saved_unix = to_whole(env().unix_time());  // no time away for the loaded village
        gm.state = std::move(**held);
        // A moved-from optional still counts as filled. Emptying it makes the check at the top of
        // the action stop a second run, which would otherwise load the leftovers.
        held->reset();
        gm.save();
        self->game_replaced();
      },
      sub));
  m_.open_sheet(QStringLiteral("Load this village? Your current one is replaced."), rows);
  return true;
}

void ImportSheet::open_reset() {
  MainScreen* m = &m_;
  QPointer<MainScreen> self(m);
  std::vector<OptionRow> rows{keep_row()};
  rows.push_back(choice_row(
      QStringLiteral("Yes, erase everything"),
      [self] {
        // The pointer turns null if the screen is destroyed while the sheet's action is still
        // held.
        if (!self || !self->game()) return;
        self->game()->reset_game();
        self->game_replaced();
      },
      QStringLiteral("Resources, villagers, ages, Amber, achievements and the chronicle are deleted")));
  m_.open_sheet(QStringLiteral("Start over? This cannot be undone."), rows);
}

}  // namespace tarrowen
