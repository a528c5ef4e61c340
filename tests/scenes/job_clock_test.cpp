// The job strip's timing without a display: tempo and the shown cycle, the
// fisher's catch interval, wraps, the bucket and streak of perfect taps, the
// redraw step and the sheet frames of swings and loops.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "scenes/job_scene/job_clock.hpp"
#include "stage/job_stage.hpp"

using namespace tarrowen;
using tarrowen::test::Stage;

TEST(JobClock, TempoAndShownCycle) {
  const std::pair<int, double> tempos[] = {{0, 1.0},     {10, 1.2005}, {25, 1.6598}, {50, 2.6245},
                                           {75, 3.7519}, {100, 5.0},   {400, 5.0}};
  for (auto [lvl, want] : tempos) EXPECT_NEAR(JobTiming::tempo(lvl), want, 5e-5) << lvl;
  const std::pair<int, double> cycles[] = {{0, 1.8}, {50, 0.6858}, {100, 0.36}, {250, 0.36}};
  for (auto [lvl, want] : cycles) {
    Stage st("woodcutter");
    st.level = lvl;
    st.secs = 0.1;
    st.feed(0);
    EXPECT_NEAR(st.clock->cycle(), want, 5e-5) << lvl;
  }
  Stage slow("woodcutter");
  slow.secs = 4;
  slow.feed(0);
  EXPECT_DOUBLE_EQ(slow.clock->cycle(), 4);
  EXPECT_FALSE(slow.clock->free_mode());
  // Resting: no cycle, full strike and hold, one cycle a catch.
  Stage rest("");
  rest.feed(0);
  EXPECT_EQ(rest.clock->cycle(), 0);
  EXPECT_DOUBLE_EQ(rest.clock->strike_len(), JobTiming::STRIKE);
  EXPECT_DOUBLE_EQ(rest.clock->hold_len(), JobTiming::HOLD);
  EXPECT_EQ(rest.clock->fish_every(), 1);
}

TEST(JobClock, FreeModeRoundsCyclesPerSwing) {
  // 0.36 / 0.2 = 1.8 -> 2 cycles a swing; 0.36 / 0.144 = 2.5 rounds away from zero -> 3.
  const std::pair<double, int> cases[] = {{0.2, 2}, {0.144, 3}, {0.12, 3}};
  for (auto [secs, times] : cases) {
    Stage st("miner");
    st.level = 100;
    st.secs = secs;
    st.feed(0.3);
    EXPECT_TRUE(st.clock->free_mode());
    EXPECT_EQ(st.clock->times(), times) << secs;
    EXPECT_DOUBLE_EQ(st.clock->phase(), 0.3);  // free mode starts at the fed fraction
  }
  Stage natural("miner");
  natural.secs = 1.8;
  natural.level = 0;
  natural.feed(0);
  EXPECT_FALSE(natural.clock->free_mode());
  EXPECT_EQ(natural.clock->times(), 0);
}

TEST(JobClock, FishEvery) {
  const std::pair<double, int> cases[] = {{0.5, 12}, {1, 6}, {1.5, 4},  {2, 3},
                                          {3, 2},    {5, 2}, {5.99, 1}, {6, 1}};
  for (auto [secs, every] : cases) {
    Stage st("fisher");
    st.secs = secs;
    st.feed(0);
    EXPECT_EQ(st.clock->fish_every(), every) << secs;
  }
}

TEST(JobClock, WrapsAndCompletions) {
  Stage st("cook");
  st.feed(0.5);
  st.run(0.5);
  st.feed(0.52);
  st.run(0.1);
  st.feed(0.5);  // a drop of exactly 0.02
  EXPECT_GT(st.clock->hit(), 50);
  EXPECT_EQ(st.clock->rate(), 0);  // went back without a wrap
  st.feed(0.47);                   // more than 0.02
  EXPECT_EQ(st.clock->hit(), 0);
  EXPECT_EQ(st.clock->hits(), 1);
  // A second completion within 0.45 s shows nothing more.
  st.run(0.3);
  st.feed(0.9);
  st.feed(0.1);
  EXPECT_EQ(st.clock->hits(), 1);
  st.run(0.2);
  st.feed(0.9);
  st.feed(0.1);
  EXPECT_EQ(st.clock->hits(), 2);

  // The fisher with a 2 s cycle catches every third cycle.
  Stage fish("fisher");
  fish.secs = 2;
  fish.feed(0.1);
  std::vector<int> caught;
  for (int k = 0; k < 6; ++k) {
    fish.feed(0.9);
    fish.run(0.5);
    fish.feed(0.05);
    fish.run(1.5);
    caught.push_back(fish.clock->hits());
  }
  EXPECT_EQ(caught, (std::vector<int>{0, 0, 1, 1, 1, 2}));

  // A swing job starts a swing on a wrap; the blow counts when the hit clock reaches 0.
  Stage axe("woodcutter");
  axe.progress(0.1, 0.9);
  axe.wrap();
  EXPECT_LT(axe.clock->hit(), 0);
  EXPECT_EQ(axe.clock->hits(), 0);
  axe.run(0.35);
  EXPECT_EQ(axe.clock->hits(), 1);
}

TEST(JobClock, LevelUpOnlyOnTheSameJob) {
  Stage st("miner");
  st.feed(0.2);
  st.level = 21;
  st.feed(0.3);
  EXPECT_EQ(st.clock->lvl_up(), 0);
  Stage moved("miner");
  moved.feed(0.2);
  moved.job = "smith";
  moved.level = 30;
  moved.feed(0.3);
  EXPECT_GT(moved.clock->lvl_up(), 0.5);
  Stage still("miner", "stone", "knight", true);
  still.feed(0.2);
  still.level = 40;
  still.feed(0.3);
  EXPECT_GT(still.clock->lvl_up(), 0.5);
}

TEST(JobClock, PerfectTapsBucketAndStreak) {
  // A completion of a 3 s cycle: a tap right after it is perfect.
  Stage st("cook");
  st.progress(0.1, 0.9);
  st.wrap();
  st.run(0.05);
  EXPECT_DOUBLE_EQ(st.clock->judge_tap(), 1.0);  // half the cycle, capped by the full bucket
  EXPECT_NEAR(st.clock->bucket(), 0, 1e-12);
  EXPECT_EQ(st.clock->streak(), 1);
  EXPECT_EQ(st.clock->perfect(), 0);
  // Two seconds later, on the next completion: 0.28 s has refilled.
  st.hand.add(2.0);
  st.clock->advance(2.0, true, true);
  st.feed(0.95);
  st.feed(0.01);
  EXPECT_NEAR(st.clock->judge_tap(), 0.28, 1e-9);
  EXPECT_EQ(st.clock->streak_text(), "x2");

  // Streaks: 3.99 s apart continue, 4.0 s start again.
  for (auto [gap, want] : {std::pair{3.99, 2}, std::pair{4.0, 1}}) {
    Stage s("cook");
    s.progress(0.1, 0.9);
    s.wrap();
    s.run(0.05);
    s.clock->judge_tap();
    s.hand.add(gap);
    s.clock->advance(gap, true, true);
    s.feed(0.95);
    s.feed(0.01);
    EXPECT_GT(s.clock->judge_tap(), 0);
    EXPECT_EQ(s.clock->streak(), want) << gap;
  }
}

TEST(JobClock, TapsThatAreNotPerfect) {
  // Far from any impact, resting, or stalled: nothing.
  Stage st("cook");
  st.progress(0.1, 0.5);
  EXPECT_EQ(st.clock->judge_tap(), 0);
  EXPECT_EQ(st.clock->bucket(), 1.0);
  EXPECT_EQ(st.clock->streak(), 0);
  Stage rest("");
  rest.feed(0);
  EXPECT_EQ(rest.clock->judge_tap(), 0);
  Stage stalled("cook");
  stalled.progress(0.1, 0.9);
  stalled.wrap();
  stalled.feed(0.03, true);
  EXPECT_EQ(stalled.clock->judge_tap(), 0);
  // Just before a swing's blow counts too (the time until it is told).
  Stage axe("woodcutter");
  axe.progress(0.1, 0.9);
  axe.wrap();
  axe.run(0.2);
  EXPECT_GT(axe.clock->judge_tap(), 0);
  // The fisher's bite.
  Stage fish("fisher");
  fish.go("bite");
  EXPECT_GT(fish.clock->judge_tap(), 0);
}

TEST(JobClock, RedrawStep) {
  using namespace JobTiming;
  struct Case {
    const char* name;
    Stage* st;
    double want;
  };
  Stage calm("miner", "stone", "knight", true), stalled("miner"), resting(""), cook_done("cook"),
      fisher("fisher"), herbs("herbalist"), miner("miner"), busy("woodcutter");
  calm.go("windup");
  stalled.go("stalled");
  resting.go("resting");
  cook_done.go("hit");
  fisher.go("bite");
  herbs.go("windup");
  miner.go("windup");
  busy.go("hit");
  const Case cases[] = {{"calm", &calm, REDRAW_CALM},           {"stalled", &stalled, REDRAW_QUIET},
                        {"resting", &resting, REDRAW_QUIET},    {"completion", &cook_done, REDRAW_FX},
                        {"fisher bite", &fisher, REDRAW_FX},    {"quick loop", &herbs, REDRAW_LOOP},
                        {"swing wind-up", &miner, REDRAW_STEP}, {"swing blow", &busy, REDRAW_FX}};
  for (const Case& c : cases) EXPECT_NEAR(c.st->clock->redraw_step(), c.want, 1e-12) << c.name;
  EXPECT_TRUE(busy.clock->busy());
  EXPECT_FALSE(calm.clock->busy());

  // Steady redraws at the step, carrying the excess; hidden scenes stand still.
  Stage st("miner");
  st.go("windup");
  int draws = 0;
  for (int i = 0; i < 60; ++i) {
    JobMarks m;
    m.shown = st.clock->frame();
    st.clock->set_marks(m);
    draws += st.clock->advance(1 / 60.0, true, true).foreground;
  }
  EXPECT_NEAR(draws, 10, 1);
  const double t = st.clock->time();
  EXPECT_FALSE(st.clock->advance(0.5, false, true).foreground);
  EXPECT_EQ(st.clock->time(), t);
  EXPECT_FALSE(st.clock->advance(0.5, true, false).foreground);  // off screen: clocks run, no redraw
  EXPECT_GT(st.clock->time(), t);
}

TEST(JobClock, SwingAndLoopFrames) {
  // Strike and hold frames by job, sampled through a whole swing.
  const std::pair<const char*, std::vector<int>> swings[] = {{"woodcutter", {4, 5, 6, 7}},
                                                             {"miner", {4, 5, 6, 7}},
                                                             {"farmer", {4, 5, 6, 7}},
                                                             {"smith", {4, 5}},
                                                             {"fighter", {4, 5, 6, 7}}};
  for (const auto& [job, want] : swings) {
    Stage st(job);
    st.progress(0.1, 0.9);
    EXPECT_EQ(st.clock->swing_frame(), 3);
    st.wrap();
    std::vector<int> seen;
    for (int i = 0; i < 90; ++i) {
      const int f = st.clock->swing_frame();
      if (f >= 4 && (seen.empty() || seen.back() != f)) seen.push_back(f);
      st.run(1 / 120.0, 1 / 120.0);
    }
    EXPECT_EQ(seen, want) << job;
    EXPECT_LE(st.clock->swing_frame(), 3);  // back to the wind-up
  }
  // Reduced motion shows only wind-up frames; stalled holds frame 2.
  Stage calm("woodcutter", "stone", "knight", true);
  calm.progress(0.1, 0.9);
  calm.wrap();
  for (int i = 0; i < 30; ++i) {
    EXPECT_LE(calm.clock->swing_frame(), 3);
    calm.run(1 / 60.0);
  }
  Stage stalled("woodcutter");
  stalled.go("stalled");
  EXPECT_EQ(stalled.clock->swing_frame(), 2);

  // Loops: the alchemist 0,1,2,3,2,1,0; the cook's stir runs round through all eight
  // frames, 7 -> 0, at half the fisher's pace.
  Stage alch("alchemist");
  alch.level = 0;
  alch.feed(0.1);
  std::vector<int> seq;
  for (int i = 0; i < 400; ++i) {
    const int f = alch.clock->loop_frame();
    if (seq.empty() || seq.back() != f) seq.push_back(f);
    alch.run(1 / 200.0, 1 / 200.0);
  }
  for (size_t i = 1; i < seq.size(); ++i) EXPECT_EQ(std::abs(seq[i] - seq[i - 1]), 1);
  EXPECT_EQ(*std::max_element(seq.begin(), seq.end()), 3);
  Stage cook("cook");
  cook.level = 0;
  cook.feed(0.1);
  seq.clear();
  for (int i = 0; i < 600; ++i) {
    const int f = cook.clock->loop_frame();
    if (seq.empty() || seq.back() != f) seq.push_back(f);
    cook.run(1 / 200.0, 1 / 200.0);
  }
  for (size_t i = 1; i < seq.size(); ++i) EXPECT_EQ((seq[i] - seq[i - 1] + 8) % 8, 1);
  EXPECT_GE(seq.size(), 8u);
  Stage fish("fisher");
  fish.feed(0.1);
  std::set<int> frames;
  bool wrapped = false;
  int last = fish.clock->loop_frame();
  for (int i = 0; i < 200; ++i) {
    fish.run(1 / 100.0, 1 / 100.0);
    const int f = fish.clock->loop_frame();
    if (last == 7 && f == 0) wrapped = true;
    frames.insert(f);
    last = f;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(frames.size(), 8u);
}
