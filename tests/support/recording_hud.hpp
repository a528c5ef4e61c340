#pragma once
// A Hud that records what pages ask of the main screen, for page tests
// without a main screen. Sheets and panels are kept (their content is owned
// here) so a test can look into them; nothing is shown.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "pages/hud.hpp"

namespace tarrowen::test {

struct RecordingHud : Hud {
  struct Panel {
    QString title;
    std::unique_ptr<QWidget> content;
    bool has_back = false;
    int min_h = 0;
    double share = 0.0;
  };
  struct Sheet {
    QString title;
    std::vector<OptionRow> rows;
    std::function<void()> back;
  };
  struct Toast {
    QString text;
    std::optional<ToastNote> note;
  };
  struct Flight {
    QString icon;
    QPointF from, to;
    int count = 0;
  };
  struct Notice {
    QString kind, text, go, arg, key;
  };
  struct Prompt {
    QString title, text;
    int max_len = 0;
    std::function<void(const QString&)> done;
  };

  std::vector<Panel> panels;
  std::vector<Sheet> sheets;
  std::vector<std::pair<QString, QString>> infos;
  std::vector<Prompt> prompts;
  std::vector<int> villagers;
  /// Job sheets asked for, by villager index, each with whether it had a back step.
  std::vector<std::pair<int, bool>> jobs;
  std::vector<std::string> buildings_shown;
  int balances = 0;
  PageMemory page_memory;
  /// Cards laid on the overlay, with their close actions (a card frees itself).
  std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> cards;
  std::vector<Toast> toasts;
  std::vector<Flight> flights;
  std::vector<QPointF> puffs;
  std::vector<Notice> notices;
  std::vector<int> pages;
  int clears = 0;
  int achievements = 0;
  bool busy = false;
  /// Runs `land` of every flight at once, as if each icon arrived.
  bool land_flights = true;
  QWidget fx;
  QWidget header;

  void open_panel(const QString& title, QWidget* content, std::function<void()> back, int min_h, double share,
                  int) override {
    panels.push_back({title, std::unique_ptr<QWidget>(content), bool(back), min_h, share});
  }
  void open_sheet(const QString& title, const std::vector<OptionRow>& options,
                  std::function<void()> back) override {
    sheets.push_back({title, options, std::move(back)});
  }
  void open_info(const QString& title, const QString& body) override { infos.emplace_back(title, body); }
  void open_prompt(const QString& title, const QString& text, int max_len,
                   std::function<void(const QString&)> done) override {
    prompts.push_back({title, text, max_len, std::move(done)});
  }
  void open_card(QWidget* card, std::function<void()> close) override {
    card->resize(390, 844);
    card->show();
    cards.emplace_back(card, std::move(close));
  }
  ~RecordingHud() override {
    for (auto& [card, close] : cards) delete card.data();
  }
  void open_villager(int i, std::function<void()>) override { villagers.push_back(i); }
  void open_jobs(int i, std::function<void()> back) override { jobs.emplace_back(i, bool(back)); }
  void show_building(std::string_view id) override { buildings_shown.emplace_back(id); }
  void open_balance() override { ++balances; }
  PageMemory& memory() override { return page_memory; }
  void toast(const QString& text, std::optional<ToastNote> note) override { toasts.push_back({text, note}); }
  void fly(const QString& icon, QPointF from, QPointF to, int count, std::function<void()> land) override {
    flights.push_back({icon, from, to, count});
    if (land_flights && land)
      for (int k = 0; k < count; ++k) land();
  }
  QPointF header_point(std::string_view) override { return {200, 20}; }
  QWidget* header_label(std::string_view) override { return &header; }
  void puff(QPointF at) override { puffs.push_back(at); }
  void notice(const QString& kind, const QString& text, const QString& go, const QString& arg,
              const QString& key) override {
    notices.push_back({kind, text, go, arg, key});
  }
  void go_page(int i) override { pages.push_back(i); }
  bool overlay_busy() override { return busy; }
  void clear_overlay(bool) override { ++clears; }
  void open_achievements(std::function<void()>) override { ++achievements; }
  QWidget* fx_layer() override { return &fx; }
};

}  // namespace tarrowen::test
