#pragma once
// The game's small pictures by id: an optional picture file "icon_<id>.png"
// in the rendered-art folder when one ships, else one of 34 built-in line drawings,
// inked dark on light palettes and in the palette's text colour on dark ones.
// Icons are drawn at the screen's pixel ratio and cached per id, size, ratio and ink; widgets made here carry
// a tag so a palette change can re-ink them (refresh_all).

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <string_view>
#include <utility>

class QAbstractButton;
class QPainter;

namespace tarrowen {

/// A texture view of one icon: keeps the picture's proportions, centred, ignores touches.
class IconView : public QWidget {
  Q_OBJECT
 public:
  IconView(const QString& id, int px, QWidget* parent = nullptr);
  void set_pixmap(const QPixmap& pm);
  QPixmap pixmap() const { return pm_; }
  QString icon_id() const { return id_; }
  int icon_px() const { return px_; }
  QSize sizeHint() const override { return {px_, px_}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString id_;
  int px_;
  QPixmap pm_;
};

namespace Icons {

/// The ink on light palettes.
inline constexpr const char* INK = "#2A2420";

/// One built-in drawing: its id and how it is drawn on a 24 × 24 canvas.
struct Shape {
  std::string_view id;
  void (*draw)(QPainter& p, const QColor& ink);
};
/// The 34 built-in drawings, in table order.
extern const std::array<Shape, 34> SHAPES;

/// Trait id → icon id.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 13> TRAIT = {{
    {"strong_back", "ore"},
    {"green_thumb", "herbs"},
    {"fish_lover", "fish"},
    {"tinkerer", "bars"},
    {"steady_hand", "potions"},
    {"brave", "shield"},
    {"quick_learner", "tab_skills"},
    {"homebody", "tab_village"},
    {"wanderer", "boot"},
    {"night_owl", "moon"},
    {"chatty", "bubble"},
    {"lucky", "clover"},
    {"mentor", "star"},
}};
/// The icon of a trait; "star" for a trait the table lacks.
QString trait_icon(std::string_view trait);

/// True when `id` has a built-in drawing of its own.
bool has_shape(std::string_view id);
/// The ink the drawings take now: INK while bg is light (luminance above 0.4), else text.
QColor ink();
/// The pixel ratio icons are drawn at: the device pixel ratio in force (the densest
/// screen's), and never under 2.
double ratio();
/// A picture of `id` px × ratio() pixels square, shown at px.
QPixmap tex(const QString& id, int px = 32);
/// The picture of `id` drawn at a given pixel ratio (cached per id, size, ratio and ink).
QPixmap tex_at(const QString& id, int px, double ratio);
/// A tagged texture view at least px × px showing tex(id, px).
IconView* rect(const QString& id, int px = 24);
/// Sets a button's icon to tex(id, px) and tags it so refresh_all re-inks it.
void tag(QAbstractButton* button, const QString& id, int px);
/// Re-inks every tagged icon view and button under `root` (after a theme rebuild).
void refresh_all(QWidget* root);

/// The folder picture files are looked up in (icon_<id>.png).
QString raster_dir();
/// Points the picture lookup elsewhere (tests, tools); forgets earlier lookups.
void set_raster_dir(const QString& dir);

/// The bytes of icons kept, of art files and of drawn icons, past which the least
/// recently used go (an icon at a phone's ratio is some 20 to 80 kB; each
/// palette's ink draws its own).
inline constexpr size_t ART_ICON_BYTES = size_t(8) << 20;
inline constexpr size_t DRAWN_ICON_BYTES = size_t(8) << 20;
/// The bytes of icons kept now. Test probe.
size_t cache_bytes();

}  // namespace Icons
}  // namespace tarrowen
