// The main screen's feedback services for the pages: the top-bar targets of
// flights, village news, and what the overlay holds.
#include <QLabel>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/notices.hpp"
#include "core/numeric.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/top_bar.hpp"

namespace tarrowen {

namespace {
std::string utf8(const QString& s) { return s.toStdString(); }
}  // namespace

QWidget* MainScreen::header_label(std::string_view id) {
  if (id == "gems") return _top->_gems;
  for (int k = 0; k < TopBar::CELLS; ++k)
    if (Defs::RESOURCES[static_cast<size_t>(k) + 1] == id) return _top->_res_labels[static_cast<size_t>(k)];
  return _top->_gold;
}

QPointF MainScreen::header_point(std::string_view id) {
  QWidget* w = header_label(id);
  return QPointF(w->mapToGlobal(w->rect().center()));
}

void MainScreen::notice(const QString& kind, const QString& text, const QString& go, const QString& arg,
                        const QString& key) {
  Notices::add(state(), utf8(kind), utf8(text), to_whole(env().unix_time()), utf8(key), utf8(go), utf8(arg));
  _top->refresh_bell(state());
}

bool MainScreen::overlay_busy() { return !_overlay->empty(); }

// Toasts, flights and puffs draw on the effects layer; until it shows them a
// toast files nothing and a flight never lands, as if they were never asked for.
void MainScreen::toast(const QString&, std::optional<ToastNote>) {}
void MainScreen::fly(const QString&, QPointF, QPointF, int, std::function<void()>) {}
void MainScreen::puff(QPointF) {}

// The text prompt is the shell's own dialog; without it a rename is not offered.
void MainScreen::open_prompt(const QString&, const QString&, int, std::function<void(const QString&)>) {}

}  // namespace tarrowen
