#pragma once
// A full-screen layer of the main screen that holds whole elements: dims and
// dialog layers fill it, sheets and toasts hang from its bottom edge. It keeps
// the list of what lies on it, top last, so the back key can find the topmost
// element and its close action; it lets input through while it is empty.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tarrowen {

/// Keeps a see-through layer over the screen hidden while it holds no widget:
/// shown, even an empty layer is painted again whenever anything under it is.
void hide_while_empty(QWidget* layer);

/// One layer (the overlay itself, or the layer of elements fading out).
class OverlayLayer : public QWidget {
  Q_OBJECT
 public:
  enum class Place { Fill, Bottom };
  /// One element on the layer.
  struct Element {
    QPointer<QWidget> w;
    Place place = Place::Fill;
    std::function<void()> close;  ///< its own close action (info dialog, reveal), or empty
    double y = 0.0;               ///< downward offset from its resting place (slides)
  };

  /// `catches` false: the layer never takes input (the leaving layer).
  explicit OverlayLayer(bool catches, QWidget* parent = nullptr);

  /// Adds `w` on top; the layer takes it as a child.
  void add(QWidget* w, Place place, std::function<void()> close = {}, double y = 0.0);
  /// Takes an element off the list (the widget stays where it is).
  Element take(QWidget* w);
  /// Takes every element off the list, bottom first.
  std::vector<Element> take_all();
  /// The elements, bottom to top (freed ones pruned).
  const std::vector<Element>& elements();
  bool empty() { return elements().empty(); }
  /// The topmost element, or nullptr.
  const Element* top();
  /// True for the layer that takes input (and is modal while it holds something).
  bool catches() const { return catches_; }
  /// Sets an element's slide offset and places it again.
  void set_y(QWidget* w, double y);
  /// Places every element again (after a size change).
  void relayout();

 signals:
  /// An element was put on the layer.
  void added();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void prune();
  void place(const Element& e);
  void update_input();
  bool catches_;
  bool told_open_ = false;  // what assistive technology was last told
  std::vector<Element> items_;
};

}  // namespace tarrowen
