#include "shell/overlay_layer.hpp"

#include <QAccessibleWidget>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/access.hpp"

namespace tarrowen {

namespace {

// What a screen reader calls the open element: its own name, else its title (a sheet's, else the first
// text it shows).
QString spoken_title(QWidget* w) {
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  if (auto* t = w->findChild<QLabel*>(QStringLiteral("sheet_title")); t && !t->text().isEmpty())
    return t->text();
  for (QLabel* l : w->findChildren<QLabel*>())
    if (!l->text().trimmed().isEmpty() && l->pixmap().isNull()) return l->text().simplified();
  return QString();
}

// The layer that takes input is a dialog while it holds something, and shows only its topmost
// element: a dialog laid on a sheet hides the sheet too.
class LayerAccess : public QAccessibleWidget {
 public:
  explicit LayerAccess(OverlayLayer* l) : QAccessibleWidget(l) {}
  OverlayLayer* layer() const { return static_cast<OverlayLayer*>(widget()); }

  QAccessible::Role role() const override { return top() ? QAccessible::Dialog : QAccessible::Pane; }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (top()) s.modal = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (QWidget* w = top()) return spoken_title(w);
    return QAccessibleWidget::text(t);
  }
  int childCount() const override {
    if (!layer()->catches()) return QAccessibleWidget::childCount();
    return top() ? 1 : 0;
  }
  QAccessibleInterface* child(int i) const override {
    if (!layer()->catches()) return QAccessibleWidget::child(i);
    QWidget* w = top();
    return w && i == 0 ? QAccessible::queryAccessibleInterface(w) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!layer()->catches()) return QAccessibleWidget::indexOfChild(c);
    QWidget* w = top();
    return w && c && c->object() == w ? 0 : -1;
  }

 private:
  QWidget* top() const {
    if (!layer()->catches()) return nullptr;
    const OverlayLayer::Element* e = layer()->top();
    return e ? e->w.data() : nullptr;
  }
};

QAccessibleInterface* layer_access(const QString& cls, QObject* o) {
  if (cls != QLatin1String("tarrowen::OverlayLayer")) return nullptr;
  return new LayerAccess(static_cast<OverlayLayer*>(o));
}

class EmptyWatch : public QObject {
 public:
  explicit EmptyWatch(QWidget* layer) : QObject(layer), layer_(layer) {}

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != layer_) return false;
    if (e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child()->isWidgetType()) {
      layer_->show();  // at once, so the child's own show() shows it
    } else if (e->type() == QEvent::ChildRemoved && !checking_) {
      // Looked at after the event: the child may be on its way out of its destructor.
      checking_ = true;
      QTimer::singleShot(0, this, [this] {
        checking_ = false;
        if (!holds_widget()) layer_->hide();
      });
    }
    return false;
  }

  bool holds_widget() const {
    for (const QObject* c : layer_->children())
      if (c->isWidgetType()) return true;
    return false;
  }

 private:
  QWidget* layer_;
  bool checking_ = false;
};

}  // namespace

void hide_while_empty(QWidget* layer) {
  auto* watch = new EmptyWatch(layer);
  layer->installEventFilter(watch);
  layer->setVisible(watch->holds_widget());
}

OverlayLayer::OverlayLayer(bool catches, QWidget* parent) : QWidget(parent), catches_(catches) {
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  setAttribute(Qt::WA_NoSystemBackground, true);
  static const bool installed = [] {
    QAccessible::installFactory(&layer_access);
    return true;
  }();
  (void)installed;
  // While a layer that takes input holds something, nothing beside it is reachable.
  if (catches_ && parent) {
    QPointer<QWidget> host(parent);
    Access::hide_behind(parent, [host] {
      std::vector<QWidget*> out;
      if (!host) return out;
      for (auto* l : host->findChildren<OverlayLayer*>(Qt::FindDirectChildrenOnly))
        if (l->catches() && l->top()) out.push_back(l);
      return out;
    });
  }
}

void OverlayLayer::add(QWidget* w, Place place, std::function<void()> close, double y) {
  if (!w) return;
  prune();
  if (w->parentWidget() != this) {
    // Keep its place on the screen when it comes from another layer.
    const QPoint at = w->parentWidget() ? w->parentWidget()->mapTo(window(), w->pos()) : w->pos();
    w->setParent(this);
    w->move(mapFrom(window(), at));
  }
  w->installEventFilter(this);
  items_.push_back({w, place, std::move(close), y});
  place == Place::Fill ? w->setGeometry(rect()) : this->place(items_.back());
  w->show();
  w->raise();
  update_input();
  emit added();
}

OverlayLayer::Element OverlayLayer::take(QWidget* w) {
  Element out;
  auto it = std::find_if(items_.begin(), items_.end(), [w](const Element& e) { return e.w == w; });
  if (it != items_.end()) {
    out = *it;
    items_.erase(it);
    if (out.w) out.w->removeEventFilter(this);
  }
  prune();
  update_input();
  return out;
}

std::vector<OverlayLayer::Element> OverlayLayer::take_all() {
  prune();
  std::vector<Element> out;
  out.swap(items_);
  for (const Element& e : out) e.w->removeEventFilter(this);
  update_input();
  return out;
}

const std::vector<OverlayLayer::Element>& OverlayLayer::elements() {
  prune();
  return items_;
}

const OverlayLayer::Element* OverlayLayer::top() {
  prune();
  return items_.empty() ? nullptr : &items_.back();
}

void OverlayLayer::set_y(QWidget* w, double y) {
  for (Element& e : items_)
    if (e.w == w) {
      e.y = y;
      place(e);
    }
}

void OverlayLayer::relayout() {
  prune();
  for (const Element& e : items_) place(e);
}

void OverlayLayer::place(const Element& e) {
  if (!e.w) return;
  if (e.place == Place::Fill) {
    e.w->setGeometry(rect());
    return;
  }
  const int w = width();
  int h = e.w->hasHeightForWidth() ? e.w->heightForWidth(w) : e.w->sizeHint().height();
  h = std::clamp(std::max(h, e.w->minimumSizeHint().height()), 0, height());
  e.w->setGeometry(0, height() - h + static_cast<int>(std::lround(e.y)), w, h);
}

void OverlayLayer::resizeEvent(QResizeEvent*) { relayout(); }

bool OverlayLayer::eventFilter(QObject* o, QEvent* e) {
  // A sheet whose content changed its height grows or shrinks from the bottom edge.
  if (e->type() == QEvent::LayoutRequest) {
    QPointer<QObject> guard(o);
    QTimer::singleShot(0, this, [this, guard] {
      if (guard) relayout();
    });
  }
  return QWidget::eventFilter(o, e);
}

void OverlayLayer::prune() {
  const size_t before = items_.size();
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Element& e) { return e.w.isNull(); }),
               items_.end());
  // An element that freed itself may have been the last one taking touches.
  if (items_.size() != before) update_input();
}

void OverlayLayer::update_input() {
  setAttribute(Qt::WA_TransparentForMouseEvents, !catches_ || items_.empty());
  // A screen reader learns that a dialog came or went, and that what it can reach changed.
  const bool open = catches_ && !items_.empty();
  if (open == told_open_ || !QAccessible::isActive()) return;
  told_open_ = open;
  QAccessibleEvent dialog(this, open ? QAccessible::DialogStart : QAccessible::DialogEnd);
  QAccessible::updateAccessibility(&dialog);
  if (QWidget* host = parentWidget()) {
    QAccessibleEvent reorder(host, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
  }
}

}  // namespace tarrowen
