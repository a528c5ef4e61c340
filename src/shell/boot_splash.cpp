/*
 * Paints the boot screen while a worker thread loads, and hands over once that work has ended. The
 * worker reports through two atomics, the progress and the status. The frame tick polls them on
 * the main thread, eases the bar, joins the worker and then calls the callback a single time.
 * Painting uses the eased value and the clock that the tick advances. The icon, the bar and the
 * drawn scene are placed on a 1080 by 1920 canvas and mapped to the window by one shared scale and
 * offset.
 */
#include "shell/boot_splash.hpp"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "platform/assets.hpp"
#include "platform/font_files.hpp"

namespace tarrowen {

namespace {
QString asset(const char* name) { return Platform::asset_path(QLatin1String(name)); }
}  // namespace

BootSplash::BootSplash(bool calm, Work work, std::function<void(bool)> done, QWidget* parent)
    : QWidget(parent), calm_(calm), done_(std::move(done)) {
  // Qt does not erase an opaque widget before painting, so paintEvent must cover every pixel; the
  // background pixmap does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (QFileInfo::exists(asset("splash_bg.png"))) bg_file_.load(asset("splash_bg.png"));
  if (QFileInfo::exists(asset("splash_icon.png"))) icon_file_.load(asset("splash_icon.png"));
  // The title's face loads here, before the worker starts: the font cache is not shared across threads.
  title_family_ = FontFiles::family(QStringLiteral("Fredoka"), 600);
  // With nothing to load the status is Loaded from the start, yet the bar still takes MIN_SECONDS,
  // because tick() caps it by the elapsed time.
  if (!work) {
    status_ = int(Status::Loaded);
    return;
  }
  // An exception leaving a thread function would end the program, so it becomes the Failed status.
  // The status is stored last: once tick() reads Loaded, the work's results are complete and the
  // join is short.
  worker_ = std::thread([this, work = std::move(work)] {
    try {
      work(progress_);
      status_ = int(Status::Loaded);
    } catch (...) {
      status_ = int(Status::Failed);
    }
  });
}

BootSplash::~BootSplash() {
  // Destroying a joinable std::thread ends the program, and the worker still writes to this
  // object's atomics. Closing early therefore blocks here until the work returns.
  if (worker_.joinable()) worker_.join();
}

void BootSplash::prepare(std::atomic<double>& progress) {
  // The heading face is already in for the title; the body faces load here.
  const int weights[] = {600, 800};
  int k = 0;
  for (int w : weights) {
    FontFiles::family(QStringLiteral("Nunito"), w);
    progress = double(++k) / 2.0;
  }
}

void BootSplash::tick(double d) {
  if (switched_) return;
  t_ += d;
  const Status st = status();
  const double p = std::clamp(progress_.load(), 0.0, 1.0);
  // Keeps the bar moving while the work reports nothing: after 0.5 s it is about 0.57, and it
  // approaches 0.9 without passing it. Reported progress wins when it is higher.
  const double creep = 0.9 * (1.0 - std::exp(-2.0 * t_));
  const double target = st == Status::Loaded ? 1.0 : std::max(creep, p);
  const double step = 2.5 * d;
  // Moves toward the target by at most 2.5 per second, so a 0.02 s frame adds up to 0.05. The next
  // line also holds the bar under elapsed time over 0.7: at 0.35 s it shows at most half.
  shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
  shown_ = std::min(shown_, t_ / MIN_SECONDS);
  update();
  if (st == Status::Failed) {
    // Set before the callback, so a further tick returns at the top and cannot switch twice. A
    // failure switches at once, without waiting for the bar to fill.
    switched_ = true;
    if (worker_.joinable()) worker_.join();
    if (done_) done_(true);
    return;
  }
  // Loaded alone is not enough: the bar must be full too, which enforces the minimum time. The
  // small tolerance absorbs rounding in the division.
  if (st == Status::Loaded && shown_ >= 1.0 - 1e-9) {
    switched_ = true;
    if (worker_.joinable()) worker_.join();
    if (done_) done_(false);
  }
}

// The smaller ratio fits the whole canvas. A 390 by 844 window gives min(0.361, 0.440) = 0.361,
// and offset() then leaves about 75 px above and below.
double BootSplash::scale() const { return std::min(width() / DESIGN_W, height() / DESIGN_H); }

QPointF BootSplash::offset() const {
  const double k = scale();
  return {(width() - DESIGN_W * k) / 2.0, (height() - DESIGN_H * k) / 2.0};
}

QRectF BootSplash::icon_rect() const {
  const double k = scale();
  // The bob is in canvas units, 10 up and down with a period of about 2.9 s; calm mode holds the
  // icon still.
  const double b = calm_ ? 0.0 : 10.0 * std::sin(2.2 * t_);
  const QPointF o = offset();
  return {o.x() + ICON_X * k, o.y() + (ICON_Y + b) * k, ICON_SIZE * k, ICON_SIZE * k};
}

QRectF BootSplash::track_rect() const {
  const double k = scale();
  const QPointF o = offset();
  // The 4 px floor keeps the bar visible in small windows; it takes effect when the scale drops
  // below one third.
  return {o.x() + BAR_X * k, o.y() + BAR_Y * k, BAR_W * k, std::max(4.0, BAR_H * k)};
}

const QPixmap& BootSplash::background() {
  // The cache is keyed by physical pixels: a 390 by 844 window at ratio 2 needs 780 by 1688. The
  // ratio set on the pixmap lets the painter below work in logical units.
  const QSize phys = size() * devicePixelRatioF();
  if (bg_for_ == phys && !bg_cache_.isNull()) return bg_cache_;
  bg_for_ = phys;
  bg_cache_ = QPixmap(phys);
  bg_cache_.setDevicePixelRatio(devicePixelRatioF());
  bg_cache_.fill(QColor(BACKGROUND));
  QPainter p(&bg_cache_);
  p.setRenderHint(QPainter::Antialiasing);
  const double k = scale();
  const QPointF o = offset();
  if (!bg_file_.isNull()) {
    // The picture fills the window, aspect kept, centred.
    QSizeF s = QSizeF(bg_file_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF r(QPointF(0, 0), s);
    r.moveCenter(QRectF(rect()).center());
    p.drawPixmap(r, bg_file_, QRectF(bg_file_.rect()));
    return bg_cache_;
  }
  // Drawn stand-in: a warm evening sky over rolling hills, with the game's name.
  // It covers the whole window, so a tall or wide window shows no bands.
  p.save();
  p.translate(o);
  p.scale(k, k);
  // The window's edges in canvas units, which lie outside the canvas on the longer side. With a
  // scale of 0.361 and an offset of 75 px, the top is about -209 and the bottom about 2129.
  const double top = -o.y() / k, bottom = DESIGN_H + o.y() / k;
  const double left = -o.x() / k, right = DESIGN_W + o.x() / k;
  QLinearGradient sky(0, top, 0, bottom);
  sky.setColorAt(0.0, QColor("#F7D9A8"));
  sky.setColorAt(0.55, QColor("#F3E6CF"));
  sky.setColorAt(1.0, QColor("#EADBC0"));
  p.fillRect(QRectF(left, top, right - left, bottom - top), sky);
  QRadialGradient glow(540, 840, 620);
  glow.setColorAt(0.0, QColor(255, 246, 222, 230));
  glow.setColorAt(1.0, QColor(255, 246, 222, 0));
  p.fillRect(QRectF(left, top, right - left, bottom - top), glow);
  // Samples a sine ridge every 20 units and runs past the right edge, so the last step leaves no
  // gap. Hills are painted from far to near, each covering the foot of the one before.
  auto hill = [&](double base, double amp, double phase, const QColor& c) {
    QPainterPath path;
    path.moveTo(left, bottom + 10);
    for (double x = left; x <= right + 20; x += 20)
      path.lineTo(x, base - amp * std::sin(x / 1080.0 * 3.14159 * 1.6 + phase));
    path.lineTo(right + 20, bottom + 10);
    path.closeSubpath();
    p.fillPath(path, c);
  };
  hill(1500, 70, 0.4, QColor("#D9C7A3"));
  hill(1620, 60, 2.2, QColor("#B9C58E"));
  hill(1740, 45, 1.1, QColor("#8FAF6E"));
  // Little houses on the nearest hill.
  auto house = [&](double x, double y, double s) {
    // The point (x, y) is the middle of the house's base and s its size: at 1.1 the walls are 66
    // wide and 44 high. The roof overlaps the walls by 2 units to hide the seam.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#F6EBD6"));
    p.drawRect(QRectF(x - 30 * s, y - 40 * s, 60 * s, 40 * s));
    QPainterPath roof;
    roof.moveTo(x - 40 * s, y - 38 * s);
    roof.lineTo(x, y - 78 * s);
    roof.lineTo(x + 40 * s, y - 38 * s);
    roof.closeSubpath();
    p.fillPath(roof, QColor("#C8553D"));
    p.setBrush(QColor("#6B4A3A"));
    p.drawRect(QRectF(x - 8 * s, y - 22 * s, 16 * s, 22 * s));
  };
  house(200, 1735, 1.1);
  house(300, 1750, 0.8);
  house(830, 1722, 1.0);
  house(930, 1745, 0.75);
  // The name, in the heading face.
  QFont f(title_family_);
  f.setPixelSize(150);
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  // The faint copy, 8 units lower, must be drawn first to lie under the name as its shadow.
  p.setPen(QColor(46, 32, 52, 40));
  p.drawText(QRectF(0, 318, DESIGN_W, 200), Qt::AlignCenter, QStringLiteral("Tarrowen"));
  p.setPen(QColor("#2E2034"));
  p.drawText(QRectF(0, 310, DESIGN_W, 200), Qt::AlignCenter, QStringLiteral("Tarrowen"));
  f.setPixelSize(46);
  // The painter keeps its own copy of the font, so the new size counts only after it is set again.
  p.setFont(f);
  p.setPen(QColor("#7A5C4E"));
  p.drawText(QRectF(0, 1240, DESIGN_W, 120), Qt::AlignCenter, QStringLiteral("Loading your village…"));
  p.restore();
  return bg_cache_;
}

const QPixmap& BootSplash::icon() {
  if (!icon_file_.isNull()) return icon_file_;
  // Drawn at physical size to stay sharp: a scale of 0.361 at ratio 2 gives 370 px. The bob moves
  // the icon without changing its size, so frames reuse the cached drawing.
  const int px = std::max(16, static_cast<int>(std::lround(ICON_SIZE * scale() * devicePixelRatioF())));
  if (icon_cache_.width() != px) icon_cache_ = draw_game_icon(px);
  return icon_cache_;
}

void BootSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(0, 0, background());
  const QPixmap& ic = icon();
  p.drawPixmap(icon_rect(), ic, QRectF(ic.rect()));
  const QRectF track = track_rect();
  QColor tc(TRACK);
  tc.setAlphaF(0.12);
  p.fillRect(track, tc);
  p.fillRect(QRectF(track.topLeft(), QSizeF(track.width() * std::clamp(shown_, 0.0, 1.0), track.height())),
             QColor(FILL));
}

// Coordinates are on a 512-unit square scaled to px, and later shapes cover earlier ones, so the
// drawing order matters.
QPixmap draw_game_icon(int px) {
  QPixmap pm(px, px);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(px / 512.0, px / 512.0);
  // Tile: a rounded square with a soft drop shadow.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(46, 32, 52, 50));
  p.drawRoundedRect(QRectF(40, 56, 432, 432), 96, 96);
  QLinearGradient tile(0, 32, 0, 480);
  // Sky only: the hill below is the ground, so no straight seam shows beside its curve.
  tile.setColorAt(0.0, QColor("#8EC5E8"));
  tile.setColorAt(0.62, QColor("#F7D9A8"));
  tile.setColorAt(1.0, QColor("#F7D9A8"));
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(40, 36, 432, 432), 96, 96);
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(40, 36, 432, 432), 96, 96);
  // The hill runs down to 480 with square corners while the tile ends at 468 with round ones; the
  // clip trims it until the restore below.
  p.setClipPath(clip);
  // Sun.
  p.setBrush(QColor("#FFE6A3"));
  p.drawEllipse(QPointF(360, 150), 54, 54);
  // Hill.
  QPainterPath hill;
  hill.moveTo(40, 330);
  hill.cubicTo(160, 280, 330, 290, 472, 320);
  hill.lineTo(472, 480);
  hill.lineTo(40, 480);
  QLinearGradient grass(0, 290, 0, 480);
  grass.setColorAt(0, QColor("#8FAF6E"));
  grass.setColorAt(1, QColor("#6E9456"));
  p.fillPath(hill, grass);
  // Keep: walls, a tall tower with a flag, a door.
  const QColor stone("#F6EBD6"), shade("#E2D2B4"), roof("#C8553D"), ink("#2E2034");
  p.setBrush(shade);
  p.drawRect(QRectF(130, 250, 252, 120));
  p.setBrush(stone);
  p.drawRect(QRectF(140, 240, 232, 120));
  // Five battlements 50 apart and 32 wide: the last spans 340 to 372 and ends flush with the wall.
  // The tower drawn next covers the middle ones.
  for (int i = 0; i < 5; ++i) p.drawRect(QRectF(140 + i * 50, 218, 32, 26));
  p.setBrush(stone);
  p.drawRect(QRectF(212, 150, 88, 210));
  QPainterPath cone;
  cone.moveTo(198, 156);
  cone.lineTo(256, 96);
  cone.lineTo(314, 156);
  cone.closeSubpath();
  p.fillPath(cone, roof);
  p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
  // The pole stays well inside the rim.
  p.drawLine(QPointF(256, 98), QPointF(256, 66));
  // Without this the pole's thick pen would outline the door and window too.
  p.setPen(Qt::NoPen);
  QPainterPath flag;
  flag.moveTo(259, 68);
  flag.lineTo(298, 79);
  flag.lineTo(259, 90);
  flag.closeSubpath();
  p.fillPath(flag, QColor("#F2B33D"));
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(236, 300, 40, 60), 18, 18);
  p.setBrush(QColor("#F2B33D"));
  p.drawRoundedRect(QRectF(244, 190, 24, 34), 10, 10);
  p.restore();
  // A bright rim.
  p.setBrush(Qt::NoBrush);
  // The 8-unit stroke is centred 4 units inside the tile, so its outer edge meets the tile's edge
  // exactly.
  p.setPen(QPen(QColor(255, 255, 255, 140), 8));
  p.drawRoundedRect(QRectF(44, 40, 424, 424), 92, 92);
  return pm;
}

}  // namespace tarrowen
