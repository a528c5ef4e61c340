#pragma once
// The settings sheet: one panel per section (display, sound, gameplay, your
// village, help) or the top page with a summary of each. Every control writes
// its key into the live settings at once and saves; the main screen's poll
// applies what changed. Its group, row and switch builders also make the
// achievements sheet.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "core/settings.hpp"
#include "ui/row_button.hpp"

class QBoxLayout;
class QVBoxLayout;

namespace tarrowen {

class MainScreen;
class Box;
class Label;
class Switch;
struct GameState;

/// One settings row: a NavButton at least 56 high holding a line (`row`) with a
/// text column of a title and a dim sub line. Callers add to the line after it is made.
class SettingsRow : public RowButton {
  Q_OBJECT
 public:
  SettingsRow(const QString& title, const QString& sub);
  QHBoxLayout* row() const { return inner(); }
  Label* title() const { return title_; }
  Label* sub() const { return sub_; }

 private:
  Label* title_;
  Label* sub_;
};

class SettingsPanel : public QWidget {
  Q_OBJECT
 public:
  /// A segmented choice's value and its button label.
  using Choice = std::pair<Json, QString>;

  explicit SettingsPanel(QWidget* parent = nullptr);

  /// Fills the panel for `section` ("display", "sound", "play", "village", "help", "shop"; anything else is
  /// the top page). `feedback` is the support address and `privacy` the policy link: empty hides their rows.
  void setup(MainScreen& hud, const QString& feedback, const QString& privacy, const QString& section = {});

  /// Opens the settings sheet of `screen` at `section`, at the offset remembered for it (used once).
  static void open(MainScreen& screen, const QString& section = {});
  /// Remembers the open settings sheet's offset × `ratio` for its next opening.
  static void remember_scroll(MainScreen& screen, double ratio = 1.0);
  /// The feedback mail link, and opening it with the system's link opener.
  static QString feedback_mail(MainScreen& screen);
  static void send_feedback(MainScreen& screen);

  /// The sample number of the Numbers choice under a notation: 1.23M, 1.23e6.
  static QString example(const std::string& mode);
  /// The value comparison of choices: numbers within floating tolerance, anything else by its text.
  static bool same(const Json& a, const Json& b);

 protected:
  /// A card under an optional kicker; returns the column rows and dividers go into.
  Box* add_group(const QString& title);
  SettingsRow* add_row(Box* col, const QString& title, const QString& sub);
  SettingsRow* add_switch(Box* col, const QString& title, const QString& sub, bool on,
                          std::function<void(bool)> apply);
  void add_choice(Box* col, const QString& title, std::function<QString(const Json&)> explain,
                  const std::vector<Choice>& choices, const Json& current,
                  std::function<void(const Json&)> apply);
  /// A row with an optional value chip; with `go`, a chevron and a press that remembers the scroll first.
  SettingsRow* add_link(Box* col, const QString& title, const QString& sub, const QString& value,
                        std::function<void()> go);
  void add_slider(Box* col, const Settings::Whole& setting, const QString& title);
  /// The attention dot before the row's chevron.
  void add_mark(SettingsRow* b);
  /// The Text size choice's step: remembers the scroll scaled by new / old, then stores the scale.
  void set_text_size(double v);

  GameState& state();
  void save();
  QVBoxLayout* column() const { return col_; }

  MainScreen* hud_ = nullptr;

 private:
  void top_page();
  void display();
  void sound();
  void play();
  void village();
  void help();
  void shop();
  /// A divider between two rows of a group.
  static void gap_line(Box* col);

  QVBoxLayout* col_;
  QString feedback_, privacy_;
};

}  // namespace tarrowen
