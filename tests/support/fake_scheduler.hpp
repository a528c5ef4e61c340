/*
 * Stands in for the real scheduler in tests: the public flags choose how it answers, and the lists
 * and counter keep the calls in order. Nothing is ever delivered.
 */
#pragma once
// A notification scheduler that records what it is asked to do.

#include <functional>
#include <string>
#include <vector>

#include "core/notify.hpp"

namespace tarrowen::testing {

struct FakeScheduler : NotificationScheduler {
  struct Scheduled {
    int id;
    std::string channel, title;
    int64_t delay;
  };
  bool granted = true;
  bool ready_at_once = true;
  std::function<void()> pending_ready;
  std::vector<std::string> channels;
  std::vector<int> cancelled;
  std::vector<Scheduled> scheduled;
  int permission_requests = 0;

  // With ready_at_once false the callback is kept in pending_ready, and the test runs it when it
  // wants start-up to finish.
  void initialise(std::function<void()> ready) override {
    if (ready_at_once)
      ready();
    else
      pending_ready = std::move(ready);
  }
  void create_channel(std::string_view id, std::string_view, std::string_view) override {
    channels.emplace_back(id);
  }
  // Only notes the id; entries in scheduled stay, so a test must compare both lists.
  void cancel(int id) override { cancelled.push_back(id); }
  bool permission_granted() override { return granted; }
  void request_permission() override { ++permission_requests; }
  void schedule(int id, std::string_view channel, std::string_view, std::string_view title, std::string_view,
                int64_t delay) override {
    scheduled.push_back({id, std::string(channel), std::string(title), delay});
  }
};

}  // namespace tarrowen::testing
