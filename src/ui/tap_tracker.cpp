#include "ui/tap_tracker.hpp"

#include <cmath>

namespace tarrowen {

namespace {
// The tracker with a press in progress (one finger's press at a time); all interface work runs on one
// thread, and it is cleared when that tracker goes.
TapTracker* g_pressed = nullptr;
}  // namespace

TapTracker::~TapTracker() { delist(); }

void TapTracker::press(QPointF p) {
  from_ = p;
  spoiled_ = false;
  if (!active_) enlist();
  active_ = true;
}

void TapTracker::move(QPointF p) {
  if (active_) check(p);
}

bool TapTracker::release(QPointF p) {
  if (!active_) return false;
  check(p);
  active_ = false;
  delist();
  return !spoiled_;
}

void TapTracker::cancel() {
  if (active_) spoiled_ = true;
}

void TapTracker::cancel_all() {
  for (TapTracker* t = g_pressed; t; t = t->next_) t->spoiled_ = true;
}

void TapTracker::check(QPointF p) {
  const QPointF d = p - from_;
  if (std::hypot(d.x(), d.y()) > SLOP) spoiled_ = true;
}

void TapTracker::enlist() {
  next_ = g_pressed;
  g_pressed = this;
}

void TapTracker::delist() {
  for (TapTracker** t = &g_pressed; *t; t = &(*t)->next_)
    if (*t == this) {
      *t = next_;
      break;
    }
  next_ = nullptr;
}

}  // namespace tarrowen
