/*
 * Both setters compare the new key with the stored one before they replace the image, so repeated
 * calls with unchanged arguments cause no repaint.
 */
#include "pages/village/sprite_pic.hpp"

#include <QPainter>

#include "scenes/art.hpp"

namespace tarrowen {

SpritePic::SpritePic(int w, int h, QWidget* parent) : QWidget(parent), size_(w, h) {
  setFixedSize(size_);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpritePic::set(const std::string& key, double opacity) {
  if (key != key_) {
    key_ = key;
    img_ = key.empty() ? QImage() : Art::tex(key);
    update();
  }
  if (opacity != opacity_) {
    opacity_ = opacity;
    update();
  }
}

void SpritePic::set_image(const QImage& img, const std::string& key) {
  // The key alone decides: a different image under the same key is ignored.
  if (key == key_) return;
  key_ = key;
  img_ = img;
  update();
}

void SpritePic::paintEvent(QPaintEvent*) {
  if (img_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(opacity_);
  // An 80x40 picture in a 56x56 box becomes 56x28 and starts at y = 14.
  QSizeF s = QSizeF(img_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  QRectF r(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
  p.drawImage(r, img_);
}

}  // namespace tarrowen
