#include "scenes/rig/strips.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/rig/poses.hpp"

namespace tarrowen::Rig {

namespace {

bool swing_job(std::string_view job) {
  return job == "woodcutter" || job == "miner" || job == "smith" || job == "farmer" || job == "fighter";
}

struct Made {
  StripGeometry g;
  double left = 0, top = 0;  // rig-space left edge and top of the frame box
};

Made measure(std::string_view pose) {
  Made m;
  const std::vector<Pose> fr = frames(pose == "orc" ? "orc" : pose);
  if (fr.empty()) return m;
  const bool walk = pose == "walk";
  const double px = walk ? WALK_PX : JOB_PX;
  QRectF box;
  for (const Pose& p : fr) box = box.isNull() ? bounds(p) : box.united(bounds(p));
  if (pose == "orc") box = QRectF(-box.right(), box.top(), box.width(), box.height());  // it faces left
  if (pose == "fisher") {
    // The rod tip's farthest reach makes the frame's top-right corner, one pixel in.
    double right = -1e9, high = -1e9;
    for (const Pose& p : fr) {
      const QPointF tip = solve(p).tool_tip;
      right = std::max(right, tip.x());
      high = std::max(high, tip.y());
    }
    box.setRight(right + 1 / px);
    box.setBottom(high + 1 / px);
  }
  if (pose == "sleep") box.setRight(0);  // the frame's right edge stands on the foot point
  const double pad = 2 / px;
  const double left = box.left() - pad,
               right = pose == "fisher" || pose == "sleep" ? box.right() : box.right() + pad;
  const double top = pose == "fisher" ? box.bottom() : box.bottom() + pad, bottom = box.top() - pad;
  m.left = left;
  m.top = top;
  m.g.frames = int(fr.size());
  m.g.px = px;
  m.g.frame_w = int(std::ceil((right - left) * px));
  m.g.height = int(std::ceil((top - bottom) * px));
  m.g.foot_x = int(std::lround(-left * px));
  m.g.foot_y = int(std::lround(top * px));
  if (pose == "sleep") m.g.foot_x = m.g.frame_w;
  m.g.stride = walk ? m.g.frame_w : m.g.frame_w + GAP;
  return m;
}

const Made& made(std::string_view pose) {
  // A cache: a pose's measure follows from the rig alone, so it may live for the process.
  static std::map<std::string, Made, std::less<>> cache;
  auto it = cache.find(pose);
  if (it == cache.end()) it = cache.emplace(std::string(pose), measure(pose)).first;
  return it->second;
}

// A point of a pose in strip pixels from the foot point (x right, y up).
QPointF to_px(QPointF rig, std::string_view pose) { return rig * geometry(pose).px; }

QImage paint_strip(std::string_view pose, const Look& look, bool mirror) {
  const Made& m = made(pose);
  if (m.g.frames == 0) return {};
  const std::vector<Pose> fr = frames(pose);
  const int width = m.g.stride * (m.g.frames - 1) + m.g.frame_w;
  QImage img(width, m.g.height, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  Stamps stamps;  // the head and boots of this look, painted once for all frames
  for (int i = 0; i < m.g.frames; ++i) {
    p.save();
    const double x0 = i * m.g.stride;
    p.setClipRect(QRectF(x0, 0, m.g.frame_w, m.g.height));
    p.translate(x0 + m.g.foot_x, m.g.foot_y);
    p.scale(mirror ? -m.g.px : m.g.px, -m.g.px);
    paint(p, fr[size_t(i)], look, &stamps);
    p.restore();
  }
  p.end();
  return img;
}

}  // namespace

StripGeometry geometry(std::string_view pose) { return made(pose).g; }

QImage render(int era, std::string_view cls, bool female, std::string_view pose) {
  return paint_strip(pose, look(era, cls, female), false);
}

QImage strip_image(std::string_view key) {
  if (key == "v_orc") return paint_strip("orc", orc_look(), true);
  if (key.substr(0, 2) != "v_") return {};
  // v_<era>_<class>[_<sex>]_<pose>: ages and classes hold no underscore.
  std::vector<std::string_view> parts;
  std::string_view rest = key.substr(2);
  while (true) {
    const size_t cut = rest.find('_');
    parts.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  if (parts.size() != 3 && parts.size() != 4) return {};
  const int era = Eras::index_of(parts[0]);
  const int cls = Defs::class_index(parts[1]);
  if (era < 0 || cls < 0) return {};
  const std::string_view pose = parts.back();
  if (!Defs::job(pose) && pose != "walk" && pose != "sleep") return {};
  const std::string_view own = Defs::CLASS_SEX[size_t(cls)];
  std::string_view sex = own;
  if (parts.size() == 4) {
    sex = parts[2];
    if ((sex != "m" && sex != "f") || sex == own) return {};  // no key carries the class's own letter
  }
  return render(era, parts[1], sex == "f", pose);
}

std::optional<QPointF> contact(std::string_view job) {
  if (job == "fisher" || !Defs::job(job)) return std::nullopt;
  const std::vector<Pose> fr = frames(job);
  if (swing_job(job)) return to_px(solve(fr[size_t(impact(job))]).tool_tip, job);
  const Joints j = solve(fr[0]);
  if (job == "cook") {
    // The pot stands on the middle of the stir: the contact lies its half-width (the
    // scene plants the pot's left edge a little short of it) behind the stir's centre.
    QPointF mid;
    for (const Pose& p : fr) mid += solve(p).tool_tip / double(fr.size());
    return to_px(mid + QPointF(-10, 6), job);
  }
  if (job == "alchemist") return to_px(j.tool_grip - QPointF(0, 11), job);
  return to_px(j.tool_tip, job);
}

std::vector<QPointF> arc(std::string_view job) {
  std::vector<QPointF> out;
  if (!swing_job(job)) return out;
  const std::vector<Pose> fr = frames(job);
  for (int f = 3; f < impact(job); ++f) out.push_back(to_px(solve(fr[size_t(f)]).tool_tip, job));
  return out;
}

int impact(std::string_view job) {
  if (job == "smith") return 5;
  if (job == "fighter") return 6;
  return 7;
}

QPointF rod_tip(int frame) {
  const std::vector<Pose> fr = frames("fisher");
  const int n = int(fr.size());
  return to_px(solve(fr[size_t(((frame % n) + n) % n)]).tool_tip, "fisher");
}

}  // namespace tarrowen::Rig
