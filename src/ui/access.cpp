/*
 * Supplies Qt's accessibility layer with interfaces for kit buttons, tappable areas, thin bars and
 * hosts of covering layers. Qt calls factory() with a class name and an object, and the adapter it
 * returns reads the live widget on each query. Per-widget rules are stored on the widget itself,
 * the role as a dynamic property and the callbacks as child objects, so the adapters hold no copy
 * that could go stale. Buttons and tappable areas consult covered() before acting, which reads the
 * same Showing lists that HostAccess uses to hide children.
 */
#include "ui/access.hpp"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/tappable.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen::Access {

namespace {

const char* const ROLE = "kit_access_role";

// Kept as a child of the control it speaks for, so it goes with it.
class Shown : public QObject {
 public:
  // Passing the owner as QObject parent is what ties the lifetimes together and also what lets
  // attached() find the object. An empty function reads as unchecked.
  Shown(QObject* owner, std::function<bool()> fn) : QObject(owner), fn_(std::move(fn)) {}
  bool value() const { return fn_ && fn_(); }

 private:
  std::function<bool()> fn_;
};

// Attached to a host widget, it answers which of the host's layers are open now. An empty list, or
// an empty function, means nothing is covering.
class Showing : public QObject {
 public:
  Showing(QObject* owner, std::function<std::vector<QWidget*>()> fn) : QObject(owner), fn_(std::move(fn)) {}
  std::vector<QWidget*> get() const { return fn_ ? fn_() : std::vector<QWidget*>{}; }

 private:
  std::function<std::vector<QWidget*>()> fn_;
};

// Looks through direct children only, so a rule on a nested widget is never mistaken for one on
// `o`. The dynamic_cast is needed because Shown and Showing declare no Q_OBJECT, which
// qobject_cast requires. The first match wins.
template <class T>
T* attached(const QObject* o) {
  for (QObject* c : o->children())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

// No value means set_role() was never used on the widget, and the caller falls back to the role it
// works out itself.
std::optional<QAccessible::Role> own_role(const QWidget* w) {
  const QVariant v = w->property(ROLE);
  if (!v.isValid()) return std::nullopt;
  return static_cast<QAccessible::Role>(v.toInt());
}

// True when an open sheet or dialog of a host above `w` covers it: a finger cannot reach it, and
// neither can an action.
bool covered(const QWidget* w) {
  // The walk starts at the parent, so a host is not covered by its own layers. It goes on to the
  // top because hosts can nest: a button inside an open sheet passes that sheet's host but is
  // still covered if an outer host shows a dialog elsewhere.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    const Showing* s = attached<Showing>(p);
    if (!s) continue;
    const std::vector<QWidget*> top = s->get();
    if (top.empty()) continue;
    if (std::none_of(top.begin(), top.end(), [w](QWidget* t) { return t == w || t->isAncestorOf(w); }))
      return true;
  }
  return false;
}

QString strip_amp(QString s) {
  // Removes an ampersand unless another follows it, so "&Save" gives "Save" and "Salt && Iron"
  // gives "Salt & Iron".
  s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return s;
}

// A kit button: what it is follows its state (a tab, a radio choice, an on/off row, a plain button),
// and every action clicks it, just as a finger does.
class ButtonAccess : public QAccessibleWidget {
 public:
  explicit ButtonAccess(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

  QAccessible::Role role() const override {
    // Order matters: an explicit role beats everything, and an attached Shown beats isCheckable(),
    // since a row with a switch need not be checkable itself. Among checkable buttons, exclusivity
    // separates a radio choice from an on/off one.
    if (auto r = own_role(button())) return *r;
    if (attached<Shown>(button())) return QAccessible::CheckBox;
    if (!button()->isCheckable()) return QAccessible::Button;
    const QButtonGroup* g = button()->group();
    return (g && g->exclusive()) || button()->autoExclusive() ? QAccessible::RadioButton
                                                              : QAccessible::CheckBox;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isDown()) s.pressed = true;
    // Shown takes precedence here as it does in role(), so the reported role and checked flag come
    // from the same source.
    if (const Shown* shown = attached<Shown>(button())) {
      s.checkable = true;
      s.checked = shown->value();
    } else if (button()->isCheckable()) {
      s.checkable = true;
      s.checked = button()->isChecked();
      // Tabs are also described by selection, so the checked flag is mirrored into selected.
      if (role() == QAccessible::PageTab) {
        s.selectable = true;
        s.selected = button()->isChecked();
      }
    }
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString own = button()->accessibleName();
      return own.isEmpty() ? strip_amp(button()->text()) : own;
    }
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    QStringList names;
    if (button()->isEnabled()) {
      const QAccessible::Role r = role();
      // Only one of the two names is offered, to match the role, though doAction() accepts both.
      names << (r == QAccessible::CheckBox ? toggleAction() : pressAction());
    }
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name == pressAction() || name == toggleAction()) {
      // State is checked again at the moment of acting, because the button may have been disabled
      // or covered since the names were read. A refused action is dropped and does not reach the
      // base class.
      if (button()->isEnabled() && !covered(button())) button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

// A tappable area (a card, a cell): Press is its tap.
class TappableAccess : public QAccessibleWidget {
 public:
  explicit TappableAccess(Tappable* t) : QAccessibleWidget(t, QAccessible::Button) {}
  Tappable* area() const { return static_cast<Tappable*>(widget()); }

  QAccessible::Role role() const override {
    if (auto r = own_role(area())) return *r;
    // Without a tap handler the area is just a container, and actionNames() then offers no Press
    // either.
    return area()->on_tap ? QAccessible::Button : QAccessible::Grouping;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (area()->on_tap && area()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (area()->on_tap && area()->isEnabled() && !covered(area())) {
        auto tap = area()->on_tap;  // the tap may free the area
        tap();
      }
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

// A widget holding layers that cover it: while one shows something, only that is reachable.
class HostAccess : public QAccessibleWidget {
 public:
  explicit HostAccess(QWidget* w) : QAccessibleWidget(w) {}

  // childCount(), child() and indexOfChild() must switch between the open layers and the ordinary
  // children on the same condition, or indexes from one would not fit another.
  int childCount() const override {
    const std::vector<QWidget*> top = showing();
    return top.empty() ? QAccessibleWidget::childCount() : static_cast<int>(top.size());
  }
  QAccessibleInterface* child(int i) const override {
    const std::vector<QWidget*> top = showing();
    if (top.empty()) return QAccessibleWidget::child(i);
    // The list is fetched afresh on each call, so an index taken before a layer closed can be out
    // of range by now.
    if (i < 0 || i >= static_cast<int>(top.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(top[size_t(i)]);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    const std::vector<QWidget*> top = showing();
    if (top.empty()) return QAccessibleWidget::indexOfChild(c);
    for (size_t i = 0; i < top.size(); ++i)
      if (c && c->object() == top[i]) return static_cast<int>(i);
    // An ordinary child behind an open layer has no index, consistent with child() never returning
    // it.
    return -1;
  }

 private:
  std::vector<QWidget*> showing() const {
    const Showing* s = attached<Showing>(widget());
    return s ? s->get() : std::vector<QWidget*>{};
  }
};

// A kit progress bar: a value from 0 to 100 %, named by its own name or else after the first text
// beside it ("Aldric progress").
class BarAccess : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit BarAccess(ThinBar* b) : QAccessibleWidget(b, QAccessible::ProgressBar) {}
  ThinBar* bar() const { return static_cast<ThinBar*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast to the value base must come before the conversion to void*, since with two bases
    // its address can differ from that of `this`.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QStringLiteral("%1%").arg(percent());
    // An accessible name set on the bar wins. Otherwise the parent's labels are searched at any
    // depth, skipping hidden, blank and picture ones, and tags are stripped: "<b>Aldric</b>"
    // becomes "Aldric progress".
    if (t != QAccessible::Name || !bar()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
    if (QWidget* p = bar()->parentWidget())
      for (QLabel* l : p->findChildren<QLabel*>())
        if (l->isVisibleTo(p) && !l->text().trimmed().isEmpty() && l->pixmap().isNull())
          return QStringLiteral("%1 progress")
              .arg(QString(l->text()).remove(QRegularExpression("<[^>]*>")).simplified());
    return QStringLiteral("Progress");
  }
  QVariant currentValue() const override { return percent(); }
  // Does nothing on purpose of the interface: the bar displays progress and takes no input from
  // assistive technology.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // The bar's value is a fraction, rounded to the nearest whole percent: 0.456 gives 46.
  int percent() const { return static_cast<int>(std::lround(bar()->value() * 100.0)); }
};

// Qt tries the object's own class name first and then its base classes, so a subclass of a kit
// widget still gets the kit's interface when `cls` reaches the kit name. Returning null lets Qt
// carry on looking.
QAccessibleInterface* factory(const QString& cls, QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return nullptr;
  // Only for the widget's own class: a subclass with an interface of its own keeps it.
  if (attached<Showing>(w) && cls == QLatin1String(o->metaObject()->className())) return new HostAccess(w);
  if (cls == QLatin1String("tarrowen::Button") || cls == QLatin1String("tarrowen::IconButton"))
    return new ButtonAccess(static_cast<QAbstractButton*>(w));
  if (cls == QLatin1String("tarrowen::Tappable")) return new TappableAccess(static_cast<Tappable*>(w));
  if (cls == QLatin1String("tarrowen::ThinBar")) return new BarAccess(static_cast<ThinBar*>(w));
  return nullptr;
}

// Drops an interface made before the rule for `w` existed, so the next query makes the right one.
void forget(QWidget* w) {
  // Qt caches one interface per object. A HostAccess can stay, since it looks up the current
  // Showing on each call.
  QAccessibleInterface* old = QAccessible::queryAccessibleInterface(w);
  if (old && !dynamic_cast<HostAccess*>(old))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

}  // namespace

void install() {
  static bool done = false;
  if (done) return;
  done = true;
  QAccessible::installFactory(&factory);
}

void set_role(QWidget* w, QAccessible::Role role) {
  install();
  w->setProperty(ROLE, static_cast<int>(role));
}

void show_checked(QAbstractButton* b, std::function<bool()> shown) {
  install();
  // The old callback must go first, because attached() would keep finding it ahead of the new one.
  delete attached<Shown>(b);
  new Shown(b, std::move(shown));
  checked_changed(b);
}

void value_changed(QWidget* w, int percent) {
  // Skips building the event when no assistive technology is listening.
  if (!w || !QAccessible::isActive()) return;
  QAccessibleValueChangeEvent ev(w, percent);
  QAccessible::updateAccessibility(&ev);
}

void checked_changed(QWidget* w) {
  if (!w || !QAccessible::isActive()) return;
  QAccessible::State changed;
  // The flag marks which part of the state changed, not its new value, so it is true for switching
  // off as well.
  changed.checked = true;
  QAccessibleStateChangeEvent ev(w, changed);
  QAccessible::updateAccessibility(&ev);
}

void hide_behind(QWidget* host, std::function<std::vector<QWidget*>()> showing) {
  install();
  if (!host) return;
  delete attached<Showing>(host);
  // Must precede forget(), whose query may create the interface: with the rule already attached,
  // that one is a HostAccess.
  new Showing(host, std::move(showing));
  forget(host);
}

bool reports_checked(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a && a->state().checked;
}

bool is_bare(const QString& name) {
  int run = 0;
  for (const QChar c : name) {
    // Counts consecutive letters, and anything else resets the count: "x10" never gets past 1 and
    // is bare, while "+5 xp" reaches 2 and is not. Empty text is bare.
    run = c.isLetter() ? run + 1 : 0;
    if (run >= 2) return false;
  }
  return true;
}

}  // namespace tarrowen::Access
