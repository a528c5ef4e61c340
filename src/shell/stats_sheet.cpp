/*
 * Shows the statistics as a sheet whose rows and closing share one callback, which leads back to
 * the settings.
 */
#include "shell/stats_sheet.hpp"

#include <QPointer>
#include <QTimer>

#include "shell/main_screen.hpp"
#include "shell/settings_panel.hpp"
#include "shell/shell_texts.hpp"
#include "ui/option_row.hpp"

namespace tarrowen {

void StatsSheet::open() {
  MainScreen* m = &m_;
  // The delayed call captures this guard, not the StatsSheet, so it does nothing once the screen
  // is gone.
  QPointer<MainScreen> self(m);
  // After the press that asked: the settings sheet replaces this one.
  auto back = [self] {
    QTimer::singleShot(0, self, [self] {
      if (self) SettingsPanel::open(*self, QStringLiteral("village"));
    });
  };
  std::vector<OptionRow> rows;
  for (const auto& [text, sub] : ShellText::stats_rows(m_.state()))
    rows.push_back(choice_row(text, back, sub));
  m_.open_sheet(QStringLiteral("Village stats"), rows, back);
}

}  // namespace tarrowen
