#pragma once
// The villager strips: every figure of the grid drawn from the rig frame by frame,
// the geometry of each strip (which the strip table `META` is made from), and the
// points of the work loops that the job scene places its props and effects by.
// Points are in strip-image pixels from the figure's foot point, x to the right
// and y upward, like the job scene's own tables.

#include <QImage>
#include <QPointF>
#include <optional>
#include <string_view>
#include <vector>

namespace tarrowen::Rig {

/// Pixels per rig unit of the job, sleep and opponent strips (a figure about 160 px tall).
inline constexpr double JOB_PX = 2.0;
/// Pixels per rig unit of the walk strips (a figure about 105 px tall).
inline constexpr double WALK_PX = 1.3;
/// Transparent pixels between neighbouring frames of the job, sleep and opponent strips.
inline constexpr int GAP = 2;

/// The layout of one strip image: frame count, foot point inside a frame, stride
/// (frame width + GAP, or the frame width for walk strips), frame width and height.
struct StripGeometry {
  int frames = 0;
  int foot_x = 0, foot_y = 0;
  int stride = 0;
  int frame_w = 0;
  int height = 0;
  double px = 1;  ///< pixels per rig unit
};

/// The geometry of a pose's strips ("walk", "sleep", a job id, or "orc"); frames 0 for an unknown pose.
StripGeometry geometry(std::string_view pose);

/// The strip image of a villager strip key ("v_<era>_<class>[_<sex>]_<pose>", "v_orc");
/// a null image for a key outside the grid.
QImage strip_image(std::string_view key);
/// The strip of a figure: age index, class id, female or not, pose.
QImage render(int era, std::string_view cls, bool female, std::string_view pose);

/// Where the tool meets the work (the tool's working point on the impact frame of a
/// swing, the working point of frame 0 of a loop); none for the fisher and "sleep".
std::optional<QPointF> contact(std::string_view job);
/// The tool head's path through a swing, from the top of the wind-up (frame 3) over
/// every strike frame before the impact; the job scene's trail follows it into `contact`.
std::vector<QPointF> arc(std::string_view job);
/// The impact frame of a swing job (7 for any other job).
int impact(std::string_view job);
/// The fisher's rod tip on a frame of his loop (taken modulo the frame count); the
/// tips' farthest reach right and up is the frame's top-right corner, one pixel in.
QPointF rod_tip(int frame);

}  // namespace tarrowen::Rig
