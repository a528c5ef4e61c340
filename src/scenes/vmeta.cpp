/*
 * Builds the strip table once, from the rig's geometry for each pose, and answers lookups by strip
 * key. A caller takes a row and passes it to frame_rect with a frame number to get the part of the
 * strip image to draw.
 */
#include "scenes/vmeta.hpp"

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "scenes/rig/strips.hpp"

namespace tarrowen {

int StripMeta::operator[](size_t i) const {
  switch (i) {
    case 0:
      return frames;
    case 1:
      return foot_x;
    case 2:
      return foot_y;
    case 3:
      return stride;
    case 4:
      return frame_w;
    default:
      return 0;
  }
}

namespace VMeta {

namespace {

StripMeta from_rig(std::string_view pose) {
  const Rig::StripGeometry g = Rig::geometry(pose);
  StripMeta m{g.frames, g.foot_x, g.foot_y, g.stride, g.frame_w};
  // A stride of 0 is what is_short() tests, so this sends walk strips down the equal-slices branch
  // of frame_rect.
  if (pose == "walk") m.stride = m.frame_w = 0;  // walk rows are short: frames are equal slices
  return m;
}

Table build() {
  Table t;
  std::vector<std::string> poses;
  for (const auto& j : Defs::JOBS) poses.emplace_back(j.id);
  poses.emplace_back("sleep");
  poses.emplace_back("walk");
  std::unordered_map<std::string, StripMeta> by_pose;
  for (const auto& p : poses) by_pose[p] = from_rig(p);
  for (const auto& age : Eras::ERAS) {
    for (size_t c = 0; c < Defs::CLASSES.size(); ++c) {
      const std::string cls(Defs::CLASSES[c].id);
      // The class's own sex has no letter in its key; the other one does. For age A and a class C
      // marked "m", the walk rows are v_A_C_walk and v_A_C_f_walk.
      const std::string other = Defs::CLASS_SEX[c] == "m" ? "f" : "m";
      for (const auto& p : poses) {
        const std::string base = "v_" + std::string(age.id) + "_" + cls + "_";
        t.emplace(base + p, by_pose[p]);
        t.emplace(base + other + "_" + p, by_pose[p]);
      }
    }
  }
  t.emplace("v_orc", from_rig("orc"));
  return t;
}

// Built at the first call, so has() and row() work even before META is bound during static
// initialisation.
const Table& table() {
  static const Table t = build();
  return t;
}

}  // namespace

const Table& META = table();

bool has(std::string_view key) { return table().count(std::string(key)) > 0; }

StripMeta row(std::string_view key) {
  const auto it = table().find(std::string(key));
  return it == table().end() ? StripMeta{} : it->second;
}

QRectF frame_rect(const StripMeta& row, int k, double image_w, double image_h) {
  // Also catches the zero row that row() gives for an unknown key, which would otherwise divide by
  // zero below.
  if (row.frames <= 0) return {};
  // The second modulo brings negative k into range: with 4 frames, -1 gives -1, then 3, the last
  // frame.
  const int f = ((k % row.frames) + row.frames) % row.frames;
  if (row.is_short()) {
    const double w = image_w / row.frames;
    return QRectF(w * f, 0, w, image_h);
  }
  // With a frame width of 30 and a stride of 32, frame 2 starts at x 64 and is 30 wide, leaving
  // out the gap.
  return QRectF(double(row.stride) * f, 0, row.frame_w, image_h);
}

}  // namespace VMeta
}  // namespace tarrowen
