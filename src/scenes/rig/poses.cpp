#include "scenes/rig/poses.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/rng.hpp"
#include "scenes/art.hpp"

namespace tarrowen::Rig {

namespace {

constexpr double DEG = M_PI / 180;

struct Key {
  double hx, hy, angle, lean, crouch;
};

// A two-handed swing: the front hand's place (from the hip), the tool's angle in
// degrees, the lean and the crouch of each frame.
std::vector<Pose> swing(Tool tool, const std::array<Key, 8>& keys, bool two_hands) {
  std::vector<Pose> out;
  for (const Key& k : keys) {
    Pose p;
    p.tool = tool;
    p.two_hands = two_hands;
    p.hand_front = QPointF(k.hx, k.hy);
    p.hand_back = QPointF(8, 4);
    p.tool_angle = k.angle * DEG;
    p.lean = k.lean;
    p.crouch = k.crouch;
    p.head_tilt = -k.lean * 0.4;
    p.foot_front = QPointF(5 + k.crouch * 3, 0);
    p.foot_back = QPointF(-5, 0);
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::vector<Pose> frames(std::string_view pose) {
  if (pose == "woodcutter")  // a level chop into a trunk at waist height
    return swing(Tool::Axe,
                 {{{8, 10, 60, 0, 0.05},
                   {4, 16, 95, -0.04, 0.05},
                   {-1, 22, 130, -0.1, 0.05},
                   {-5, 26, 160, -0.16, 0.08},
                   {0, 27, 118, -0.05, 0.06},
                   {8, 22, 62, 0.1, 0.08},
                   {13, 15, 22, 0.2, 0.12},
                   {15, 10, -8, 0.25, 0.15}}},
                 true);
  if (pose == "miner")  // an overhead blow down into the rock
    return swing(Tool::Pick,
                 {{{8, 12, 80, 0, 0.05},
                   {4, 18, 110, -0.05, 0.05},
                   {0, 24, 140, -0.12, 0.05},
                   {-3, 28, 170, -0.18, 0.05},
                   {3, 29, 122, -0.05, 0.08},
                   {10, 24, 62, 0.12, 0.12},
                   {14, 16, 12, 0.25, 0.18},
                   {14, 9, -35, 0.32, 0.22}}},
                 true);
  if (pose == "farmer")  // the hoe raised and brought down into the soil
    return swing(Tool::Hoe,
                 {{{8, 12, 75, 0, 0.05},
                   {5, 18, 105, -0.04, 0.05},
                   {1, 23, 132, -0.1, 0.05},
                   {-2, 27, 158, -0.14, 0.05},
                   {4, 27, 115, -0.02, 0.08},
                   {11, 22, 55, 0.14, 0.12},
                   {15, 16, 0, 0.26, 0.18},
                   {16, 12, -50, 0.35, 0.25}}},
                 true);
  if (pose == "smith") {  // one hammer, the other hand holding the work on the anvil
    auto p = swing(Tool::Hammer,
                   {{{10, 14, 70, 0, 0.04},
                     {7, 20, 100, -0.03, 0.04},
                     {4, 26, 130, -0.08, 0.04},
                     {1, 30, 155, -0.12, 0.04},
                     {8, 26, 92, 0, 0.06},
                     {16, 6, 0, 0.18, 0.12},
                     {16, 7, 5, 0.16, 0.1},
                     {14, 10, 30, 0.1, 0.08}}},
                   false);
    for (auto& f : p) f.hand_back = QPointF(13, 3);
    return p;
  }
  if (pose == "fighter") {  // a sword cut: raise, slash, follow through
    auto p = swing(Tool::Sword,
                   {{{8, 12, 45, 0, 0.08},
                     {4, 18, 90, -0.04, 0.08},
                     {0, 24, 125, -0.1, 0.1},
                     {-4, 27, 155, -0.15, 0.12},
                     {2, 27, 110, -0.04, 0.12},
                     {10, 22, 55, 0.1, 0.15},
                     {17, 15, 0, 0.2, 0.18},
                     {14, 8, -40, 0.24, 0.2}}},
                   false);
    for (auto& f : p) {
      f.hand_back = QPointF(-6, 6);
      f.foot_front = QPointF(8, 0);
      f.foot_back = QPointF(-7, 0);
    }
    return p;
  }
  std::vector<Pose> out;
  for (int k = 0; k < 8; ++k) {
    const double ph = 2 * M_PI * k / 8;
    Pose p;
    if (pose == "walk") {
      const double s = std::sin(ph), c = std::cos(ph);
      p.foot_front = QPointF(7 * s, std::max(0.0, 3.2 * c));
      p.foot_back = QPointF(-7 * s, std::max(0.0, -3.2 * c));
      p.bob = 0.9 * std::cos(2 * ph) - 0.5;
      p.hand_front = QPointF(2 - 6 * s, -1);
      p.hand_back = QPointF(-2 + 6 * s, -1);
      p.lean = 0.05;
    } else if (pose == "herbalist") {  // crouched, cutting herbs low in front
      p.crouch = 0.65;
      p.lean = 0.42;
      p.tool = Tool::Sickle;
      p.hand_front = QPointF(16 + 3 * std::cos(ph), -4 + 2.2 * std::sin(ph));
      p.tool_angle = (-15 + 28 * std::sin(ph)) * DEG;
      p.hand_back = QPointF(12 - 2 * std::cos(ph), -7 + 1.5 * std::sin(ph + 1));
      p.foot_front = QPointF(7, 0);
      p.foot_back = QPointF(-5, 0);
      p.head_tilt = 0.15;
    } else if (pose == "cook" || pose == "alchemist") {  // eased back and forth: 0..3, then back
      const int m = k < 4 ? k : 7 - k;
      const double u = m / 3.0;
      p.lean = 0.12;
      p.foot_front = QPointF(4, 0);
      p.foot_back = QPointF(-4, 0);
      if (pose == "cook") {
        p.tool = Tool::Ladle;
        p.hand_front = QPointF(11 + 5 * u, 14 - 2 * u);
        p.tool_angle = (-62 + 10 * u) * DEG;
        p.hand_back = QPointF(9, 6);
      } else {
        p.tool = Tool::Flask;
        p.hand_front = QPointF(12 + 2 * u, 13 + 3 * u);
        p.hand_back = QPointF(10 - 2 * u, 8 + u);
        p.head_tilt = 0.1 - 0.2 * u;
      }
    } else if (pose == "fisher") {  // holding the rod still, winding the reel
      p.tool = Tool::Rod;
      p.two_hands = false;
      p.tool_angle = 52 * DEG;
      p.hand_front = QPointF(9, 9);
      p.reel = ph;
      const QPointF reel = QPointF(9, 9) + QPointF(3 * std::cos(52 * DEG) + 2.5 * std::sin(52 * DEG),
                                                   3 * std::sin(52 * DEG) - 2.5 * std::cos(52 * DEG));
      p.hand_back = reel + QPointF(std::cos(ph), -std::sin(ph)) * 2.4;
      p.head_tilt = -0.12 + 0.04 * std::sin(ph);
      p.foot_front = QPointF(4, 0);
      p.foot_back = QPointF(-4, 0);
    } else if (pose == "sleep") {
      p.lying = true;
      p.eyes_closed = true;
      p.hand_front = QPointF(7, 9);
      p.hand_back = QPointF(5, 7);
      p.foot_front = QPointF(1.5, 0);
      p.foot_back = QPointF(-1.5, 0);
      out.push_back(p);
      return out;
    } else if (pose == "orc") {  // bouncing on its feet, club raised
      p.tool = Tool::Club;
      p.bob = 0.8 * std::sin(2 * ph);
      p.crouch = 0.15 + 0.08 * std::sin(2 * ph);
      p.hand_front = QPointF(6, 18 + 2 * std::sin(ph));
      p.tool_angle = (105 + 15 * std::sin(ph)) * DEG;
      p.hand_back = QPointF(9, 6 + std::cos(ph));
      p.foot_front = QPointF(6, 0);
      p.foot_back = QPointF(-6, 0);
      p.lean = 0.1;
    } else {
      return {};
    }
    out.push_back(p);
  }
  return out;
}

Look look(int era, std::string_view cls, bool female) {
  const int e = std::clamp(era, 0, 9);
  Look l;
  l.female = female;
  l.period = e <= 2 ? 0 : e <= 4 ? 1 : e <= 6 ? 2 : 3;
  static const QColor SKINS[] = {QColor("#F6D2B0"), QColor("#E8B48A"), QColor("#C98E62"), QColor("#9A6644")};
  static const QColor HAIRS[] = {QColor("#4A3226"), QColor("#2E2420"), QColor("#C8803A"), QColor("#E6C070"),
                                 QColor("#7A4A2E")};
  const uint32_t h = stable_hash(std::string(cls) + (female ? "f" : "m"));
  l.skin = SKINS[h % 4];
  l.hair = HAIRS[(h / 4) % 5];
  l.hair_style = female ? (h % 3 == 0 ? 2 : (h % 3 == 1 ? 1 : 3)) : (h % 5 == 0 ? 4 : 0);
  l.boots = QColor("#5A4030");
  l.legs = QColor("#6A5A4A");
  l.glow = e == 8 ? QColor("#FF5FD2") : QColor("#5FE6FF");
  l.tool_wood = e >= 5 ? (e >= 7 ? QColor("#3E4452") : QColor("#8A6040")) : QColor("#A86F42");
  l.tool_metal = e == 0 ? QColor("#8D8A86") : e == 1 ? QColor("#C98A3C") : QColor("#8C929A");

  // Class colours: the part of the outfit that tells the class in every age.
  QColor cls_col, cls_trim;
  if (cls == "knight") {
    cls_col = QColor("#A8B0BC");
    cls_trim = QColor("#C23B3B");
  } else if (cls == "ranger") {
    cls_col = QColor("#4E8A4A");
    cls_trim = QColor("#8A6236");
  } else if (cls == "mage") {
    cls_col = QColor("#7A5AB8");
    cls_trim = QColor("#F2C14E");
  } else if (cls == "artisan") {
    cls_col = QColor("#C07A48");
    cls_trim = QColor("#8A6A4A");
  } else {  // bard, and any class we do not know
    cls_col = QColor("#E0A040");
    cls_trim = QColor("#2E8A9A");
  }
  l.top = cls_col;
  l.trim = cls_trim;
  l.hat_col = cls_col;
  l.hat_trim = cls_trim;
  const bool k = cls == "knight", r = cls == "ranger", m = cls == "mage", a = cls == "artisan";
  l.robe = m || (female && (cls == "bard") && e >= 2 && e <= 4);
  l.cape = r && e >= 2 && e <= 5;
  l.apron = a;
  l.beard = !female && a && e <= 5;

  switch (e) {
    case 0:  // hides and furs; the class shows in the trims and headgear
      l.top = Art::mix(QColor("#B88A5A"), cls_col, 0.3);
      l.legs = QColor("#9A7048");
      l.hide = !m;
      l.robe = false;
      l.boots = QColor("#7A5236");
      l.hat = m ? Hat::Headdress : (k ? Hat::None : Hat::None);
      l.hat_col = QColor("#F4EEE0");
      l.hat_trim = cls_trim;
      if (m) l.robe = true;
      break;
    case 1:  // linen and bronze
      l.top = Art::mix(QColor("#E8DCC0"), cls_col, 0.35);
      l.legs = QColor("#C8B48A");
      l.boots = QColor("#8A6236");
      l.hat = k ? Hat::Helmet : (m ? Hat::Headdress : Hat::None);
      l.hat_col = k ? QColor("#C98A3C") : QColor("#F2C14E");
      l.hat_trim = k ? cls_trim : QColor("#3FA396");
      break;
    case 2:  // tunics and togas
      l.top = Art::mix(QColor("#F3EEE2"), cls_col, 0.25);
      l.trim = cls_col;
      l.legs = QColor("#E3D8C0");
      l.boots = QColor("#A8784A");
      l.hat = k ? Hat::Crest : (m || cls == "bard" ? Hat::Laurel : (r ? Hat::Hood : Hat::None));
      l.hat_col = k ? QColor("#C98A3C") : (r ? QColor("#6E8A4A") : QColor("#6BAA5A"));
      l.hat_trim = k ? QColor("#C23B3B") : cls_trim;
      break;
    case 3:  // the classic storybook look
      l.hat = k ? Hat::Helmet : r ? Hat::Hood : m ? Hat::Wizard : a ? Hat::Cap : Hat::Feather;
      if (k) l.hat_col = QColor("#B8C0CC");
      if (a) l.hat_col = QColor("#8A6A4A");
      if (cls == "bard") {
        l.hat_col = QColor("#C23B3B");
        l.hat_trim = QColor("#F4EEE0");
      }
      l.legs = k ? QColor("#7C8088") : QColor("#5E5048");
      break;
    case 4:  // doublets, wide hats and berets
      l.top = Art::lighten(cls_col, 0.1);
      l.hat = k ? Hat::Feather : r ? Hat::Feather : m ? Hat::Beret : a ? Hat::Beret : Hat::Beret;
      l.hat_col = k ? QColor("#3E3A46") : r ? QColor("#8A6236") : m ? QColor("#2E2A40") : cls_trim;
      l.hat_trim = k ? QColor("#F4EEE0") : QColor("#C23B3B");
      if (cls == "bard") l.hat_col = QColor("#C23B3B");
      l.legs = QColor("#4E4050");
      break;
    case 5:  // coats, caps, top hats and goggles
      l.top = Art::mix(cls_col, QColor("#3E3A46"), 0.35);
      l.hat = k ? Hat::TopHat : r ? Hat::Cap : m ? Hat::Goggles : a ? Hat::Goggles : Hat::Cap;
      l.hat_col = k ? QColor("#2E3450") : QColor("#5E5A57");
      l.hat_trim = QColor("#8A6236");
      l.glow = QColor("#CFE8F2");
      l.legs = QColor("#3E3A40");
      l.boots = QColor("#2E2A28");
      break;
    case 6:  // uniforms, lab coats, hard hats
      l.top = m ? QColor("#F4F6F8") : (k ? QColor("#2E4A7A") : cls_col);
      l.trim = m ? cls_col : cls_trim;
      l.robe = false;
      l.hat = k ? Hat::Cap : r ? Hat::Cap : m ? Hat::None : a ? Hat::HardHat : Hat::Headset;
      l.hat_col = k ? QColor("#2E4A7A") : a ? QColor("#F2C14E") : cls_col;
      l.hat_trim = QColor("#3E3A46");
      l.legs = QColor("#3E5A8A");
      l.boots = QColor("#3E3A46");
      break;
    case 7:  // hoodies and headsets
      l.top = Art::mix(cls_col, QColor("#F3F7F7"), 0.25);
      l.trim = QColor("#22A7A0");
      l.robe = false;
      l.hat = k ? Hat::Visor : a ? Hat::Goggles : Hat::Headset;
      l.hat_col = QColor("#3E4452");
      l.hat_trim = QColor("#22A7A0");
      l.glow = QColor("#7FF0E8");
      l.legs = QColor("#4E5A66");
      l.boots = QColor("#F3F7F7");
      break;
    case 8:  // dark jackets with neon trims
      l.top = Art::mix(cls_col, QColor("#2A2442"), 0.55);
      l.trim = Art::mix(cls_col, QColor("#2A2442"), 0.2);
      l.neon = true;
      l.robe = m;
      l.hat = k || r ? Hat::Visor : m ? Hat::Hood : Hat::Headset;
      l.hat_col = QColor("#2A2442");
      l.hat_trim = QColor("#FF5FD2");
      l.legs = QColor("#2E2A40");
      l.boots = QColor("#4A4266");
      break;
    case 9:  // space suits with a class stripe
      l.top = QColor("#ECEAF4");
      l.trim = cls_col;
      l.robe = false;
      l.cape = false;
      l.apron = false;
      l.beard = false;
      l.hat = Hat::Space;
      l.hat_trim = QColor("#B4AECF");
      l.legs = QColor("#D8D4E6");
      l.boots = QColor("#8C929A");
      l.glow = QColor("#9FE6FF");
      break;
  }
  return l;
}

Look orc_look() {
  Look l;
  l.orc = true;
  l.skin = QColor("#8DB060");
  l.hair = QColor("#2E2420");
  l.hair_style = 4;
  l.top = QColor("#8A6A4A");
  l.trim = QColor("#5A4030");
  l.legs = QColor("#6A5040");
  l.boots = QColor("#4A3426");
  l.hide = true;
  l.hat = Hat::Helmet;
  l.hat_col = QColor("#7C7468");
  l.hat_trim = QColor("#C23B3B");
  l.tool_wood = QColor("#8A5A36");
  l.tool_metal = QColor("#8D8A86");
  return l;
}

}  // namespace tarrowen::Rig
