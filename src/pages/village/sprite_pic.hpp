#pragma once
// A sprite of the drawn scenes shown at a fixed box size, proportions kept,
// centred, at a chosen opacity: the pictures of the building list, the
// building sheet and the goal card. Looks the sprite up only when its name changes.

#include <QImage>
#include <QWidget>
#include <string>

namespace tarrowen {

class SpritePic : public QWidget {
  Q_OBJECT
 public:
  SpritePic(int w, int h, QWidget* parent = nullptr);
  /// Shows sprite `key` ("" or a missing sprite: nothing) at `opacity`.
  void set(const std::string& key, double opacity = 1.0);
  /// A picture of its own (a villager's portrait) instead of a sprite.
  void set_image(const QImage& img, const std::string& key);
  const std::string& key() const { return key_; }
  double opacity() const { return opacity_; }
  bool has_picture() const { return !img_.isNull(); }
  QSize sizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QSize size_;
  std::string key_;
  QImage img_;
  double opacity_ = 1.0;
};

}  // namespace tarrowen
