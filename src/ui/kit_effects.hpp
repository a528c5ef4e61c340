#pragma once
// The widgets behind the kit's floating gain text and speech bubble. They draw
// themselves (scale and opacity included) and free themselves when done.

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tarrowen {

/// A gain text such as "+12": outlined in the panel colour, optional icon before it.
class FloatText : public QWidget {
  Q_OBJECT
 public:
  FloatText(QWidget* layer, const QString& text, const QColor& colour, const QString& icon);
  /// 1 at first, falling to 0 as it fades.
  void set_opacity(double o);
  double opacity() const { return opacity_; }
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
  QColor colour_, outline_;
  QPixmap icon_;
  QFont font_;
  double opacity_ = 1.0;
  // The outline and the fill, each drawn once at the device pixel ratio and then
  // only copied at the fading opacity (painted apart, as the direct drawing is).
  QImage outline_img_, fill_img_;
};

/// A villager's quip in a small panel-coloured bubble (pivot 40 px below its top-left corner).
class SpeechBubble : public QWidget {
  Q_OBJECT
 public:
  SpeechBubble(QWidget* layer, const QString& text);
  void set_scale(double s);
  void set_opacity(double o);
  double scale() const { return scale_; }
  double opacity() const { return opacity_; }
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
  QFont font_;
  QRect text_rect_;
  double scale_ = 1.0, opacity_ = 1.0;
  QImage still_;  ///< the bubble at full size and opacity, for the long pause
};

}  // namespace tarrowen
