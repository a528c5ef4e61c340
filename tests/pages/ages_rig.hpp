#pragma once
// A game manager, a recording Hud, a sound log and the Stone Age theme for
// Ages page tests, with helpers that read what the page shows.

#include <sys/inotify.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/prestige.hpp"
#include "support/fake_env.hpp"
#include "support/qt_app.hpp"
#include "support/recording_hud.hpp"
#include "support/sound_log.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::test {

inline std::filesystem::path ages_folder(const std::string& name) {
  const auto p = std::filesystem::path(TARROWEN_BINARY_DIR) / "test_data" / "pages" / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

/// Counts the games written into a folder: every save ends by moving the new main file into place.
class SaveWatch {
 public:
  explicit SaveWatch(const std::filesystem::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~SaveWatch() {
    if (fd_ >= 0) close(fd_);
  }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;
  bool ok() const { return fd_ >= 0; }
  /// Saves since the last call.
  int take() {
    int n = 0;
    alignas(inotify_event) std::array<char, 4096> buf{};
    for (;;) {
      const ssize_t len = read(fd_, buf.data(), buf.size());
      if (len <= 0) break;
      for (ssize_t at = 0; at < len;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(buf.data() + at);
        if (ev->len > 0 && std::strcmp(ev->name, "save.json") == 0) ++n;
        at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
      }
    }
    return n;
  }

 private:
  int fd_;
};

struct AgesRig {
  explicit AgesRig(const std::string& name) : gm(ages_folder(name)) {
    UiTheme::install(UiTheme::build(Eras::ERAS[0].palette));
    gm.start();
  }
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm;
  RecordingHud hud;
  SoundLog sounds;

  std::filesystem::path save_file() const { return gm.folder() / "save.json"; }
  /// Sets the run's gold so that the run is worth `crowns` crowns in all.
  void run_worth(int64_t crowns) {
    gm.state.run_max_gold =
        Prestige::gold_for_worth(static_cast<double>(crowns), Prestige::colony_factor(gm.state));
  }
  /// Every building of the game at level 1 (the ticket's buildings).
  void build_all() {
    for (auto& level : gm.state.buildings) level = std::max<int64_t>(level, 1);
  }
};

/// The texts of every label and button under `root` that would be on screen with it.
inline QStringList shown_texts(const QWidget* root) {
  QStringList out;
  for (const QLabel* l : root->findChildren<QLabel*>())
    if (l->isVisibleTo(root) && !l->text().isEmpty()) out << l->text();
  for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(root) && !b->text().isEmpty()) out << b->text();
  return out;
}

/// True when some shown text under `root` contains `part`.
inline bool shows(const QWidget* root, const QString& part) {
  for (const QString& t : shown_texts(root))
    if (t.contains(part)) return true;
  return false;
}

/// The shown button under `root` whose text is exactly `text`, or null.
inline QAbstractButton* button_named(const QWidget* root, const QString& text) {
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(root) && b->text() == text) return b;
  return nullptr;
}

}  // namespace tarrowen::test
