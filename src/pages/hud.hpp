#pragma once
// What a page, a card or a sheet may ask of the main screen: the one door
// from the pages to the shell. The main screen implements it; tests give
// pages a recording fake.
//
// The page contract, followed by every page and card:
// - A page is made with the game manager and the Hud. It keeps widgets,
//   never a copy of the state, and reads `GameManager::state` afresh at each
//   use (an import or a start-over replaces it).
// - Its 0.1 s `refresh` takes the state as const, reads only, and updates
//   texts, bars and pictures in place; a list or a card is rebuilt only when
//   a key made of what it shows changes.
// - A player action calls one core operation. On success it saves through the
//   game manager (at once, or leaving it to the autosave where the game says
//   so), plays its sound, shows its feedback through the Hud, then refreshes
//   at once. A refusal changes nothing, plays nothing and saves nothing.
// - Actions that lead on to another sheet, dialog or prompt open it after the
//   current event, so the row or button that asked is never freed under it.

#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "pages/page_memory.hpp"
#include "ui/option_row.hpp"

class QWidget;

namespace tarrowen {

/// How a toast is filed in the village news. Every field has its default;
/// `arg` is filed as text.
struct ToastNote {
  QString k = QStringLiteral("info");  ///< news kind
  QString text;                        ///< news text when it differs from the toast ("" keeps the toast's)
  QString key;                         ///< replacement key ("" never replaces)
  QString go;                          ///< where "Show me" leads ("" for nowhere)
  QString arg;                         ///< the argument of `go`
  bool seen = true;                    ///< filed as already seen
};

/// The main screen's services, as the pages, cards, sheets and the coach see them.
class Hud {
 public:
  virtual ~Hud() = default;

  /// Shows `content` (taken over) in a bottom sheet titled `title`. A sheet reopened under the
  /// same title keeps its scroll offset. `back`, when given, is its "‹ Back" step.
  virtual void open_panel(const QString& title, QWidget* content, std::function<void()> back = {},
                          int min_h = 0, double share = 0.66, int scroll_to = 0) = 0;
  /// A choice sheet of rows; a row runs its action and then the overlay clears.
  virtual void open_sheet(const QString& title, const std::vector<OptionRow>& options,
                          std::function<void()> back = {}) = 0;
  /// The info dialog for a help text, laid on top of whatever is open.
  virtual void open_info(const QString& title, const QString& body) = 0;
  /// A one-line text prompt preset with `text`, at most `max_len` code points; `done` gets the
  /// text exactly as typed (the caller trims and checks it).
  virtual void open_prompt(const QString& title, const QString& text, int max_len,
                           std::function<void(const QString&)> done) = 0;
  /// Lays a full-screen card (taken over) on top of whatever the overlay holds, clearing
  /// nothing; `close` is its own close action, which the back key runs while it is topmost.
  /// The card frees itself when done; the overlay lets touches through once it is empty.
  virtual void open_card(QWidget* card, std::function<void()> close) = 0;
  /// The villager sheet of villager `i` (nothing for an index the game does not have).
  virtual void open_villager(int i, std::function<void()> back = {}) = 0;

  // Between pages: a page never holds another; it asks for the other's sheet or row here.
  /// Villager `i`'s job sheet, `back` its back step (nothing for an index the game does not have).
  virtual void open_jobs(int i, std::function<void()> back = {}) = 0;
  /// Shows the Village page with building `id`'s row scrolled into view.
  virtual void show_building(std::string_view id) = 0;
  /// The balance sheet toward the village's goal (nothing when there is no plan).
  virtual void open_balance() = 0;
  /// What the pages keep for the whole run, across a rebuilt main screen.
  virtual PageMemory& memory() = 0;

  /// Shows a toast and files it as `note` says: a record files one news entry, none
  /// (std::nullopt) files nothing. The default is a seen "info" entry with the toast's text.
  virtual void toast(const QString& text, std::optional<ToastNote> note = ToastNote{}) = 0;
  /// Throws `count` icons `icon` from `from` to `to` (screen coordinates); `land` runs once per arrival.
  virtual void fly(const QString& icon, QPointF from, QPointF to, int count,
                   std::function<void()> land = {}) = 0;
  /// The screen-coordinate centre of `header_label(id)`.
  virtual QPointF header_point(std::string_view id) = 0;
  /// The top-bar label that stands for `id`: "gems" the Amber count, "gold" the gold
  /// amount, a resource with a cell its amount, anything else the gold amount.
  virtual QWidget* header_label(std::string_view id) = 0;
  /// A dust puff centred on `at` (screen coordinates).
  virtual void puff(QPointF at) = 0;
  /// Files an unseen village-news entry now and refreshes the bell.
  virtual void notice(const QString& kind, const QString& text, const QString& go = {},
                      const QString& arg = {}, const QString& key = {}) = 0;

  /// Shows page i (0 Village, 1 Work, 2 Ages) with its entrance; the Work page shows its villager list.
  virtual void go_page(int i) = 0;
  /// True while anything lies on the overlay (sheets, dialogs, prompts, cards).
  virtual bool overlay_busy() = 0;
  /// Empties the overlay, fading its elements out unless `animate` is false.
  virtual void clear_overlay(bool animate = true) = 0;
  /// Grants what has been earned by now and opens the achievements sheet; `from`, when given, is its back
  /// step.
  virtual void open_achievements(std::function<void()> from = {}) = 0;
  /// The click-through effects layer over the pages (floaters, bubbles, flights).
  virtual QWidget* fx_layer() = 0;
};

}  // namespace tarrowen
