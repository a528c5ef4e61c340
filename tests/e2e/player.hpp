#pragma once
// A player's hands on the real window: finds controls by the name a screen
// reader hears and presses, drags and types at their place on screen. Every
// event goes in through the window (Qt's window-system entry point), so the
// widget that receives it is the one really under the finger.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

namespace tarrowen::test {

/// The name assistive technology reads for `w`: its accessible name, or what
/// Qt derives from its text.
inline QString spoken_name(QWidget* w) {
  if (!w) return {};
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

/// True when `w` and every parent up to the window are shown.
inline bool really_visible(QWidget* w) { return w && w->isVisible() && !w->visibleRegion().isEmpty(); }

/// Lets events run for `ms` milliseconds.
inline void pause_ms(int ms) { QTest::qWait(ms); }

/// Lets events run until `done` holds or `ms` pass; true when it held.
inline bool wait_for(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

class Player {
 public:
  explicit Player(QWidget* window) : window_(window) {}

  /// Every visible control under the window whose spoken name is `name`
  /// (or starts with it when `prefix`), the topmost last.
  std::vector<QWidget*> all(const QString& name, bool prefix = false) const {
    std::vector<QWidget*> out;
    if (!window_) return out;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      if (!really_visible(w)) continue;
      const QString n = spoken_name(w);
      if (prefix ? n.startsWith(name) : n == name) out.push_back(w);
    }
    return out;
  }

  /// The visible control named `name` that a press at its centre would reach; null when none.
  QWidget* find(const QString& name, bool prefix = false) const {
    const std::vector<QWidget*> found = all(name, prefix);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
      if (reachable(*it)) return *it;
    return nullptr;
  }

  /// Waits for `name` to be pressable and at rest (a sheet slides in, a card fades in).
  QWidget* wait(const QString& name, int ms = 5000, bool prefix = false) const {
    QWidget* w = nullptr;
    QPoint last(-1, -1);
    int still = 0;
    wait_for(
        [&] {
          w = find(name, prefix);
          if (!w) return false;
          const QPoint at = centre(w);
          still = at == last ? still + 1 : 0;
          last = at;
          return still >= 3;
        },
        ms);
    return still >= 3 ? w : nullptr;
  }

  /// The point of the window where a finger presses `w`: its centre, or when
  /// something lies over that (a coach card), the first uncovered point down its middle.
  QPoint centre(QWidget* w) const {
    const QRect r = w->rect();
    if (lands_on(w, w->mapTo(window_, r.center()))) return w->mapTo(window_, r.center());
    for (int y = 8; y < r.height() - 8; y += 12)
      if (lands_on(w, w->mapTo(window_, QPoint(r.center().x(), y))))
        return w->mapTo(window_, QPoint(r.center().x(), y));
    return w->mapTo(window_, r.center());
  }

  /// True when a press at `centre` of `w` lands on `w` or a child of it.
  bool reachable(QWidget* w) const { return w && window_ && lands_on(w, centre(w)); }

  /// A finger's tap at the centre of `w`.
  void tap(QWidget* w) {
    const QPoint p = centre(w);
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, p);
    pause_ms(60);
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, p);
    pause_ms(30);
  }

  /// A drag of the finger from `from` to `to` (window points) in small steps, 16 ms apart.
  void drag(QPoint from, QPoint to, int steps = 14) {
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
      pause_ms(16);
      const QPoint p = from + (to - from) * i / steps;
      QTest::mouseMove(handle(), p);
    }
    pause_ms(16);
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, to);
    pause_ms(30);
  }

  /// One press and release of `key`.
  void key(Qt::Key key) {
    QTest::keyClick(handle(), key);
    pause_ms(30);
  }

  /// The names of the visible controls, for a failure's message.
  QString names() const {
    QStringList out;
    if (!window_) return {};
    for (QWidget* w : window_->findChildren<QWidget*>())
      if (really_visible(w) && (qobject_cast<QAbstractButton*>(w) || !w->accessibleName().isEmpty()))
        out << spoken_name(w);
    out.removeDuplicates();
    return out.join(QStringLiteral(" | "));
  }

 private:
  bool lands_on(QWidget* w, QPoint p) const {
    if (!window_->rect().contains(p)) return false;
    QWidget* hit = window_->childAt(p);
    return hit && (hit == w || w->isAncestorOf(hit));
  }
  QWindow* handle() const { return window_->windowHandle(); }
  QPointer<QWidget> window_;
};

}  // namespace tarrowen::test
