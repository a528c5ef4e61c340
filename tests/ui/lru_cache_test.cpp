// The byte-bounded cache: eviction order, bytes accounting, the keep rule, re-insertion
// and entries filled in place.

#include "ui/lru_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarrowen;

namespace {

// Values whose bytes are the value itself, so every case reads plainly.
using Cache = LruCache<std::string, size_t>;
Cache make(size_t bound) {
  return Cache(bound, [](const size_t& v) { return v; });
}

std::vector<std::string> keys(const Cache& c) {
  std::vector<std::string> out;
  c.each_key([&](const std::string& k) { out.push_back(k); });
  return out;
}

using Keys = std::vector<std::string>;

}  // namespace

TEST(LruCache, DropsTheLeastRecentlyUsedFirst) {
  Cache c = make(30);
  c.put("a", 10);
  c.put("b", 10);
  c.put("c", 10);
  ASSERT_NE(c.find("a"), nullptr);  // a use: "b" is now the oldest
  c.put("d", 10);
  EXPECT_EQ(keys(c), (Keys{"d", "a", "c"}));
  EXPECT_FALSE(c.contains("b"));
  EXPECT_EQ(c.bytes(), 30u);
  // contains() is no use: "c" stays the oldest and goes next.
  EXPECT_TRUE(c.contains("c"));
  c.put("e", 5);
  EXPECT_EQ(keys(c), (Keys{"e", "d", "a"}));
  EXPECT_EQ(c.bytes(), 25u);
}

TEST(LruCache, CountsBytesThroughReplaceClearAndRebound) {
  Cache c = make(100);
  c.put("a", 40);
  c.put("b", 30);
  c.put("a", 10);  // a replacement counts its new size only and becomes the newest
  EXPECT_EQ(c.bytes(), 40u);
  EXPECT_EQ(keys(c), (Keys{"a", "b"}));
  EXPECT_EQ(*c.find("a"), 10u);
  c.set_bound(15);  // a lower bound drops at once what no longer fits
  EXPECT_EQ(keys(c), (Keys{"a"}));
  EXPECT_EQ(c.bytes(), 10u);
  c.clear();
  EXPECT_EQ(c.bytes(), 0u);
  EXPECT_EQ(c.size(), 0u);
  EXPECT_EQ(c.find("a"), nullptr);
  // An entry bigger than the whole bound stays while it is the newest.
  c.put("big", 50);
  EXPECT_TRUE(c.contains("big"));
  c.put("small", 1);
  EXPECT_EQ(keys(c), (Keys{"small"}));
}

TEST(LruCache, KeptEntriesOutliveOlderOnesUntilTheRuleLetsGo) {
  Cache c = make(30);
  std::string kept = "k";
  c.set_keep([&](const std::string& key, const size_t& v) { return key.starts_with(kept) || v == 0; });
  c.put("k1", 10);
  c.put("miss", 0);  // a miss costs nothing and stays
  c.put("k2", 10);
  c.put("x", 10);
  c.put("y", 10);  // past the bound: "x" goes though the kept ones are older
  EXPECT_EQ(keys(c), (Keys{"y", "k2", "miss", "k1"}));
  // Kept entries alone may pass the bound; everything loose but the newest goes.
  c.put("k3", 10);
  c.put("z", 10);
  EXPECT_EQ(keys(c), (Keys{"z", "k3", "k2", "miss", "k1"}));
  EXPECT_EQ(c.bytes(), 40u);
  // Once the rule lets go they go by age again, the oldest first.
  kept = "none";
  c.put("w", 5);
  EXPECT_EQ(keys(c), (Keys{"w", "z", "k3", "miss"}));
  EXPECT_EQ(c.bytes(), 25u);
}

TEST(LruCache, ASlotFilledInPlaceIsCountedAtTheNextUse) {
  Cache c = make(25);
  c.put("a", 10);
  size_t& s = c.slot("b");
  EXPECT_EQ(s, 0u);
  s = 20;                     // filled after it went in: past the bound now
  EXPECT_EQ(c.bytes(), 20u);  // counted, and the oldest dropped
  EXPECT_EQ(keys(c), (Keys{"b"}));
  // A slot that is already there is a hit, and a use.
  c.put("c", 1);
  EXPECT_EQ(c.slot("b"), 20u);
  EXPECT_EQ(keys(c), (Keys{"b", "c"}));
  EXPECT_EQ(c.bytes(), 21u);
}

TEST(LruCache, ImagesCountTheirPixelsAndTupleKeysHash) {
  LruCache<std::tuple<QString, int, int>, QImage> c(2 * 40 * 40 * 4);
  const QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
  c.put({"a", 1, 2}, img);
  c.put({"a", 1, 3}, img);
  c.put({"b", 1, 2}, QImage());
  EXPECT_EQ(c.bytes(), size_t(2 * 40 * 40 * 4));
  c.put({"c", 0, 0}, img);
  EXPECT_FALSE(c.contains({"a", 1, 2}));
  EXPECT_TRUE(c.contains({"a", 1, 3}));
  // Re-inserting what went gives back the same picture under the same key.
  c.put({"a", 1, 2}, img);
  EXPECT_EQ(c.find({"a", 1, 2})->cacheKey(), img.cacheKey());
}
