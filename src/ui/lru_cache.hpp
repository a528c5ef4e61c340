#pragma once
// A cache bounded by bytes that drops its least recently used entries first.
// Each entry's bytes come from a sizing function (an image's sizeInBytes by
// default); a keep rule may hold entries back from eviction while it says so.
// The newest entry always stays, even one larger than the whole bound, so a
// caller can use what it has just put in.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace tarrowen {

/// The bytes of pixels a cached value holds.
inline size_t bytes_of(const QImage& img) { return size_t(img.sizeInBytes()); }
inline size_t bytes_of(const QPixmap& pm) {
  return size_t(pm.width()) * size_t(pm.height()) * size_t(std::max(1, pm.depth() / 8));
}

/// Hashes strings, numbers, QStrings and tuples or pairs of them.
struct CacheKeyHash {
  template <class T>
  size_t operator()(const T& v) const {
    if constexpr (requires { std::tuple_size<T>::value; }) {
      return std::apply([](const auto&... part) { return mix({CacheKeyHash{}(part)...}); }, v);
    } else {
      return std::hash<T>{}(v);
    }
  }

 private:
  static size_t mix(std::initializer_list<size_t> parts) {
    size_t h = 0;
    for (size_t p : parts) h ^= p + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }
};

template <class Key, class Value, class Hash = CacheKeyHash>
class LruCache {
 public:
  using Sizer = std::function<size_t(const Value&)>;
  using Keep = std::function<bool(const Key&, const Value&)>;

  explicit LruCache(
      size_t bound, Sizer size = [](const Value& v) { return bytes_of(v); })
      : bound_(bound), size_(std::move(size)) {}

  /// The entry for `key`, now the most recently used; null when absent.
  Value* find(const Key& key) {
    settle();
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  /// True when `key` is held; does not count as a use.
  bool contains(const Key& key) const { return index_.count(key) > 0; }

  /// Keeps `value` under `key` (replacing an older one) as the most recently
  /// used entry, then drops old entries past the bound.
  Value& put(const Key& key, Value value) {
    settle();
    if (const auto it = index_.find(key); it != index_.end()) drop(it->second);
    order_.push_front(Entry{key, std::move(value), 0});
    Entry& e = order_.front();
    e.bytes = size_(e.value);
    bytes_ += e.bytes;
    index_.emplace(key, order_.begin());
    evict();
    return e.value;
  }

  /// The entry for `key`, made empty when absent, for a caller that fills it in
  /// place: its bytes are counted at the cache's next use.
  Value& slot(const Key& key) {
    if (Value* v = find(key)) {
      pending_ = true;
      return *v;
    }
    Value& v = put(key, Value());
    pending_ = true;
    return v;
  }

  /// Holds back from eviction every entry the rule says to keep (none when empty);
  /// only those may take the cache past its bound. Entries it stops keeping go
  /// by age again at the next insertion.
  void set_keep(Keep keep) { keep_ = std::move(keep); }
  void set_bound(size_t bound) {
    bound_ = bound;
    settle();
    evict();
  }
  void clear() {
    index_.clear();
    order_.clear();
    bytes_ = 0;
    pending_ = false;
  }

  size_t bound() const { return bound_; }
  size_t bytes() {
    settle();
    return bytes_;
  }
  size_t size() const { return order_.size(); }
  /// The keys from the most to the least recently used.
  template <class F>
  void each_key(F&& f) const {
    for (const Entry& e : order_) f(e.key);
  }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t bytes;
  };
  using Order = std::list<Entry>;

  void drop(typename Order::iterator it) {
    bytes_ -= it->bytes;
    index_.erase(it->key);
    order_.erase(it);
  }

  // Recounts the entry last handed out by slot(), now that its caller has filled it.
  void settle() {
    if (!pending_ || order_.empty()) return;
    pending_ = false;
    Entry& e = order_.front();
    const size_t now = size_(e.value);
    bytes_ = bytes_ - e.bytes + now;
    e.bytes = now;
    evict();
  }

  void evict() {
    if (bytes_ <= bound_ || order_.size() < 2) return;
    // From the oldest toward the newest, which always stays.
    auto it = std::prev(order_.end());
    while (bytes_ > bound_ && it != order_.begin()) {
      const auto older = std::prev(it);
      if (!keep_ || !keep_(it->key, it->value)) drop(it);
      it = older;
    }
  }

  size_t bound_;
  Sizer size_;
  Keep keep_;
  Order order_;
  std::unordered_map<Key, typename Order::iterator, Hash> index_;
  size_t bytes_ = 0;
  bool pending_ = false;
};

}  // namespace tarrowen
