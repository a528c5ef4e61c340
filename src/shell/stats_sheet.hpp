#pragma once
// The "Village stats" sheet: what the village has made and done in all its
// runs, its ages and crowns, and its codex. Every way out leads back to the
// settings' village section.

namespace tarrowen {

class MainScreen;

class StatsSheet {
 public:
  explicit StatsSheet(MainScreen& screen) : m_(screen) {}
  void open();

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
