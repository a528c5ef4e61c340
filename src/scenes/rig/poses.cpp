#include "scenes/rig/poses.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/rng.hpp"
#include "scenes/art.hpp"

namespace tarrowen::Rig {

using Art::darken;
using Art::lighten;

namespace {

constexpr double DEG = M_PI / 180;

struct Key {
  double hx, hy, angle, lean, crouch, shift;
};

// A swing: the front hand's place (from the hip), the tool's angle in degrees, the
// lean, the crouch and the hip's shift over the feet of each frame. The loops run: the
// body still settling forward off the blow (frame 0), rising and sitting back onto the
// back foot, the top of the wind-up (frame 3) leaning well back, then the strike with
// the hip driven forward and the body thrown in after the tool; at the impact the
// weight is on the front foot, the back heel up, the knees bent and the eyes on the work.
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
    p.shift = k.shift;
    p.head_tilt = k.lean > 0 ? 0.1 - k.lean * 0.3 : -k.lean * 0.7;
    // A wide stance; the heel of the foot the weight leaves comes up.
    const double fwd = std::max(0.0, k.shift - 1), back = std::max(0.0, -k.shift - 1.5);
    p.foot_front = QPointF(8, back * 0.8);
    p.foot_back = QPointF(-7 + fwd * 0.6, fwd * 1.1);
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::vector<Pose> frames(std::string_view pose) {
  if (pose == "woodcutter")  // a level chop into a trunk at waist height
    return swing(Tool::Axe,
                 {{{13, 12, 26, 0.36, 0.18, 3.2},
                   {7, 20, 76, 0.05, 0.09, 0},
                   {0, 26, 122, -0.22, 0.08, -2.5},
                   {-4, 30, 152, -0.42, 0.16, -4.4},
                   {7, 30, 92, 0.13, 0.11, 1.2},
                   {12, 21, 44, 0.39, 0.17, 3.5},
                   {14, 14, 22, 0.53, 0.23, 4.2},
                   {12, 9, -4, 0.6, 0.29, 4.5}}},
                 true);
  if (pose == "miner")  // an overhead blow down into the rock
    return swing(Tool::Pick,
                 {{{14, 14, 22, 0.39, 0.23, 3.2},
                   {8, 21, 72, 0.07, 0.1, 0},
                   {2, 27, 122, -0.21, 0.07, -2.5},
                   {-3, 31, 158, -0.42, 0.14, -4.4},
                   {7, 31, 96, 0.13, 0.11, 1.2},
                   {13, 25, 58, 0.36, 0.17, 3.5},
                   {15, 17, 20, 0.55, 0.25, 4.8},
                   {14, 11, -20, 0.65, 0.32, 5.1}}},
                 true);
  if (pose == "farmer")  // the hoe raised and brought down into the soil
    return swing(Tool::Hoe,
                 {{{15, 15, -10, 0.39, 0.25, 3.2},
                   {10, 21, 48, 0.1, 0.11, 0},
                   {4, 26, 108, -0.16, 0.06, -2.5},
                   {-1, 29, 152, -0.36, 0.11, -4},
                   {7, 30, 92, 0.13, 0.09, 1.2},
                   {12, 23, 46, 0.39, 0.16, 3.5},
                   {15, 16, 0, 0.55, 0.23, 4.8},
                   {16, 11, -48, 0.65, 0.32, 5.4}}},
                 true);
  if (pose == "smith") {  // one hammer, the other hand holding the work on the anvil
    auto p = swing(Tool::Hammer,
                   {{{14, 14, 48, 0.18, 0.11, 1.9},
                     {10, 22, 100, -0.05, 0.06, 0},
                     {5, 28, 138, -0.18, 0.06, -1.9},
                     {1, 31, 165, -0.31, 0.11, -3.1},
                     {15, 21, 58, 0.26, 0.11, 2.2},
                     {15, 9, -4, 0.44, 0.23, 4},
                     {17, 9, 20, 0.34, 0.18, 3.2},
                     {16, 12, 38, 0.23, 0.14, 2.5}}},
                   false);
    for (auto& f : p) f.hand_back = QPointF(15 - f.shift, 2 + f.crouch * 9);  // held still on the anvil
    return p;
  }
  if (pose == "fighter") {  // a sword cut: raise, slash, follow through
    auto p = swing(Tool::Sword,
                   {{{10, 12, 20, 0.23, 0.15, 2.2},
                     {5, 19, 80, 0, 0.1, 0},
                     {0, 25, 125, -0.18, 0.11, -2.5},
                     {-4, 28, 160, -0.34, 0.17, -4},
                     {8, 27, 95, 0.13, 0.14, 1.2},
                     {14, 21, 50, 0.34, 0.18, 3.2},
                     {15, 13, -2, 0.47, 0.25, 4},
                     {14, 5, -52, 0.49, 0.28, 4.5}}},
                   false);
    for (size_t i = 0; i < p.size(); ++i) {
      // The free hand balances the cut: back on the wind-up, forward on the blow.
      const double fwd = std::max(0.0, p[i].lean) * 20;
      p[i].hand_back = QPointF(-7 + fwd * 0.3, 5 - fwd * 0.2);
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
    } else if (pose == "herbalist") {  // bending to the bed, cutting, rising with the herbs
      // Frame 0 is the cut, low over the bed; the body rises through frame 4 with the
      // sickle lifted and the other hand holding the bunch, then bends down again.
      const double s = std::sin(ph), d = 0.5 + 0.5 * std::cos(ph);
      p.crouch = 0.18 + 0.52 * d;
      p.lean = 0.1 + 0.45 * d;
      p.bob = -0.6 * d;
      p.shift = 1.5 * d;
      p.tool = Tool::Sickle;
      p.hand_front = QPointF(13 + 2 * d + 3 * s * d, 12 - 12 * d);
      p.tool_angle = (75 - 45 * d - 25 * s * d) * DEG;
      p.hand_back = QPointF(9 + 3 * d, 9 - 13 * d);
      p.foot_front = QPointF(7, 0);
      p.foot_back = QPointF(-5, 0);
      p.head_tilt = 0.28 * d - 0.08;
    } else if (pose == "cook") {  // stirring the pot round and round, leaning into it
      // The hand circles above the rim, the ladle upright enough to show over it; the
      // body sways into the stir and back.
      const double s = std::sin(ph), c = std::cos(ph);
      p.lean = 0.22 + 0.07 * c;
      p.shift = 1.4 * c;
      p.bob = 0.4 * std::sin(2 * ph);
      p.foot_front = QPointF(5, 0);
      p.foot_back = QPointF(-5, 0);
      p.tool = Tool::Ladle;
      p.hand_front = QPointF(19 + 5 * c, 15 + 4 * s);
      p.tool_angle = (-58 + 12 * c) * DEG;
      p.hand_back = QPointF(9 + 1.5 * c, 6 + 0.8 * s);
      p.head_tilt = 0.14 + 0.05 * s;
    } else if (pose == "alchemist") {  // raising the flask to the eye and shaking it
      // Eased out and back over frames 0..3: the flask lifts from the bench and out in
      // front of the face, tipped one way then the other harder each frame, the body
      // rocking back to read it.
      static constexpr double LIFT[8] = {0, 0.4, 0.75, 1, 1, 0.75, 0.4, 0};
      static constexpr double TIP[8] = {0, 35, -40, 60, -50, 40, -30, 0};
      const double lift = LIFT[k];
      p.lean = 0.14 - 0.2 * lift;
      p.shift = 1 - 2 * lift;
      p.bob = 0.6 * lift;
      p.foot_front = QPointF(5, 0);
      p.foot_back = QPointF(-5, lift * 1.5);
      p.tool = Tool::Flask;
      static constexpr double JIG[8] = {0, 3, -2.5, 3, -3, 2.5, -2, 0};  // the shake, side to side
      p.hand_front = QPointF(15 + 5 * lift + JIG[k], 12 + 13 * lift + 0.5 * std::abs(JIG[k]));
      p.tool_angle = TIP[k] * DEG;
      p.hand_back = QPointF(9 - 3 * lift, 6 + 3 * lift);
      p.head_tilt = 0.22 - 0.45 * lift;
    } else if (pose == "fisher") {  // working the rod, winding the reel
      p.tool = Tool::Rod;
      p.two_hands = false;
      // The rod lifts and dips with the body's sway while the reel turns once a loop.
      const double a = (52 + 5 * std::sin(ph)) * DEG;
      p.tool_angle = a;
      p.bob = 0.7 * std::sin(ph);
      p.crouch = 0.06 + 0.06 * std::sin(ph + M_PI);
      p.shift = 1.6 * std::sin(ph + 0.6);
      p.lean = 0.06 + 0.09 * std::sin(ph + 0.8);
      p.hand_front = QPointF(9 + 1.5 * std::sin(ph), 9 + 1.5 * std::cos(ph));
      p.reel = ph;
      const QPointF reel =
          p.hand_front + QPointF(3 * std::cos(a) + 2.5 * std::sin(a), 3 * std::sin(a) - 2.5 * std::cos(a));
      p.hand_back = reel + QPointF(std::cos(ph), -std::sin(ph)) * 3.2;
      p.head_tilt = -0.14 + 0.1 * std::sin(ph);
      p.foot_front = QPointF(5, 0);
      p.foot_back = QPointF(-5, 0);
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
      p.hand_front = QPointF(11, 13 + 2 * std::sin(ph));
      p.tool_angle = (62 + 14 * std::sin(ph)) * DEG;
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
  // The sexes part by build (men broad in the shoulder, women narrow in the waist,
  // wider in the hip and a little shorter), face and hair; the cut of the clothes
  // follows by age below.
  l.build = female ? -1.2 : 2.0;
  l.hips = female ? 1.6 : 0;
  l.stature = female ? 1.5 : 0;
  if (female) l.belt = e <= 5 ? 8 : 5.5;  // at the waist, the men's low on the hip
  if (female) l.lips = e >= 7 ? QColor("#E0507A") : QColor("#C95A6A");
  l.boots = QColor("#5A4030");
  l.legs = QColor("#6A5A4A");
  l.glow = e == 8 ? QColor("#FF5FD2") : QColor("#5FE6FF");
  l.tool_wood = e >= 5 ? (e >= 7 ? QColor("#3E4452") : QColor("#8A6040")) : QColor("#A86F42");
  l.tool_metal = e == 0 ? QColor("#8D8A86") : e == 1 ? QColor("#C98A3C") : QColor("#8C929A");

  // Class colours, one clear hue each, strong in every age: the knight's red
  // tabard over steel, the ranger's green, the mage's violet, the artisan's workman
  // blue under a leather apron, the bard's yellow with magenta.
  QColor cls_col, cls_trim;
  const bool k = cls == "knight", r = cls == "ranger", m = cls == "mage", a = cls == "artisan";
  const bool bard = !k && !r && !m && !a;
  if (k) {
    cls_col = QColor("#C8413C");
    cls_trim = QColor("#B4BCC8");
  } else if (r) {
    cls_col = QColor("#3F8C45");
    cls_trim = QColor("#7A5230");
  } else if (m) {
    cls_col = QColor("#7650C0");
    cls_trim = QColor("#F2C14E");
  } else if (a) {
    cls_col = QColor("#3A78B4");
    cls_trim = QColor("#9A6A40");
  } else {
    cls_col = QColor("#EDB83A");
    cls_trim = QColor("#D0448A");
  }
  // How much of the class colour goes into the age's cloth (hides, linen, coats...).
  static const double STRENGTH[] = {0.6, 0.65, 0.7, 0.85, 0.85, 0.75, 0.85, 0.8, 0.75, 0.8};
  static const QColor CLOTH[] = {QColor("#B88A5A"), QColor("#E8DCC0"), QColor("#F3EEE2"), QColor("#8A7A6A"),
                                 QColor("#6A5A60"), QColor("#3E3A46"), QColor("#F4F6F8"), QColor("#F3F7F7"),
                                 QColor("#2A2442"), QColor("#ECEAF4")};
  l.top = Art::mix(CLOTH[e], cls_col, STRENGTH[e]);
  l.trim = cls_trim;
  l.hat_col = cls_col;
  l.hat_trim = cls_trim;
  l.robe = m;  // the mage's long garment is its outline in every age
  l.apron = a;
  // Hair: the women's long shapes hang out under any hat, the men's are short.
  l.hair_style = female ? (k   ? Hair::Braid
                           : r ? Hair::Ponytail
                           : a ? Hair::Bun
                               : Hair::Long)
                 : k    ? Hair::Cropped
                 : m    ? (e <= 4 ? Hair::Bald : Hair::Short)
                 : bard ? Hair::Quiff
                        : Hair::Short;
  // Some men wear a beard or a moustache, not all: the bard goes clean-shaven.
  if (!female) {
    l.facial = k   ? Facial::Moustache
               : r ? Facial::Stubble
               : m ? (e <= 4 ? Facial::LongBeard : Facial::Goatee)
               : a ? (e <= 6 ? Facial::Beard : Facial::Moustache)
                   : Facial::None;
    l.bare_arms = (r || a) && e <= 6;  // working sleeves rolled up
  } else if (!k) {
    l.cuff = cls_trim;
  }
  // The women's skirts by age, to the calf at most: the mage's robe to the ankle stays
  // the mage's outline, for both sexes. The men's tunic hems.
  static const double SKIRT[] = {0, 14, 14, 13, 14, 14, 10, 7, 8, 5};
  static const double SKIRT_FLARE[] = {0, 3, 3, 4, 5, 3.5, 1, 2.5, 3, 2.5};
  static const double TUNIC[] = {0, 6, 6, 6, 4, 8, 0, 0, 0, 0};
  if (female) {
    l.hem = SKIRT[e];
    l.hem_flare = SKIRT_FLARE[e];
  } else {
    l.hem = TUNIC[e];
    l.hem_flare = e == 4 ? 1.5 : 0.5;
  }
  if (k) l.sleeve = Art::mix(QColor("#A8B0BC"), CLOTH[e], e == 0 ? 0.6 : 0.2);  // mail or plain sleeves

  // The worn sign of the class.
  l.badge = k ? Badge::Shield : r ? Badge::Quiver : m ? Badge::Orb : a ? Badge::Satchel : Badge::Lute;
  l.badge_col = k   ? (e == 0 ? QColor("#9A6A40") : Art::mix(QColor("#B4BCC8"), cls_col, 0.15))
                : r ? (e >= 5 ? QColor("#6E7A48") : QColor("#8A5A34"))
                : m ? lighten(e == 8 ? QColor("#FF5FD2") : QColor("#7FE0FF"), 0.25)
                : a ? QColor("#8A5A34")
                    : QColor("#C0844A");
  l.badge_trim = k ? cls_col : r ? (e >= 5 ? QColor("#C8B890") : QColor("#E8E0D0")) : cls_trim;
  if (bard && e >= 5) l.badge_col = e == 8 ? QColor("#3A3060") : QColor("#C23B3B");
  if (k && e >= 7) l.badge_col = e == 8 ? QColor("#3A3060") : QColor("#D8DCE8");

  switch (e) {
    case 0:  // hides and furs
      l.legs = QColor("#9A7048");
      l.hide = !m;
      l.boots = QColor("#7A5236");
      // Fur caps and hoods, a shaman's feathers, a storyteller's flower crown.
      l.hat = m ? Hat::Headdress : k ? Hat::Helmet : r ? Hat::Hood : bard ? Hat::Laurel : Hat::None;
      l.hat_col = k      ? QColor("#8A6A4A")
                  : r    ? darken(cls_col, 0.15)
                  : bard ? QColor("#E56B6F")
                         : QColor("#F4EEE0");
      l.hat_trim = k ? QColor("#E8DCC0") : cls_trim;
      break;
    case 1:  // linen and bronze
      l.legs = QColor("#C8B48A");
      l.boots = QColor("#8A6236");
      l.hat = k ? Hat::Helmet : m ? Hat::Headdress : r ? Hat::Hood : a ? Hat::Cap : Hat::Laurel;
      l.hat_col = k ? QColor("#C98A3C") : m ? QColor("#F2C14E") : a ? QColor("#8A6A4A") : l.hat_col;
      if (bard) l.hat_col = QColor("#E56B6F");
      l.hat_trim = k ? cls_col : m ? QColor("#3FA396") : cls_trim;
      break;
    case 2:  // tunics and togas
      l.legs = QColor("#E3D8C0");
      l.boots = QColor("#A8784A");
      l.hat = k ? Hat::Crest : m ? Hat::Laurel : r ? Hat::Hood : a ? Hat::Cap : Hat::Feather;
      l.hat_col = k   ? QColor("#C98A3C")
                  : m ? QColor("#6BAA5A")
                  : a ? QColor("#8A6A4A")
                      : darken(cls_col, 0.1);
      l.hat_trim = k ? cls_col : cls_trim;
      break;
    case 3:  // the classic storybook look
      l.hat = k ? Hat::Helmet : r ? Hat::Hood : m ? Hat::Wizard : a ? Hat::Cap : Hat::Feather;
      if (k) l.hat_col = QColor("#B8C0CC");
      if (a) l.hat_col = QColor("#8A6A4A");
      if (bard) l.hat_col = QColor("#C23B3B");
      l.legs = k ? QColor("#7C8088") : QColor("#5E5048");
      break;
    case 4:  // doublets, wide hats and berets
      l.hat = k ? Hat::Helmet : r ? Hat::Feather : m ? Hat::Wizard : a ? Hat::Cap : Hat::Beret;
      l.hat_col = k   ? QColor("#B8C0CC")
                  : r ? QColor("#7A5230")
                  : m ? darken(cls_col, 0.25)
                  : a ? QColor("#5E5048")
                      : cls_trim;
      l.hat_trim = k ? cls_col : bard ? cls_col : cls_trim;
      l.legs = QColor("#4E4050");
      break;
    case 5:  // coats, caps, top hats and goggles
      l.hat = k ? Hat::Helmet : r ? Hat::Feather : m ? Hat::Goggles : a ? Hat::Cap : Hat::TopHat;
      l.hat_col = k   ? QColor("#2E3450")
                  : r ? QColor("#7A6A48")
                  : a ? QColor("#5E5A57")
                  : m ? QColor("#5E5A57")
                      : QColor("#2E2A28");
      l.hat_trim = bard ? cls_trim : k ? QColor("#D8B040") : QColor("#8A6236");
      l.glow = QColor("#CFE8F2");
      l.legs = QColor("#3E3A40");
      l.boots = QColor("#2E2A28");
      break;
    case 6:  // uniforms, lab coats, hard hats
      l.hat = k ? Hat::Cap : r ? Hat::Feather : m ? Hat::None : a ? Hat::HardHat : Hat::Headset;
      l.hat_col = k ? darken(cls_col, 0.2) : a ? QColor("#F2C14E") : r ? QColor("#B8A070") : cls_trim;
      l.hat_trim = QColor("#3E3A46");
      l.legs = a ? darken(cls_col, 0.2) : QColor("#3E4A5A");
      l.boots = QColor("#3E3A46");
      break;
    case 7:  // hoodies and headsets
      l.hat = k ? Hat::Visor : r ? Hat::Cap : m ? Hat::Hood : a ? Hat::Goggles : Hat::Headset;
      l.hat_col = k   ? QColor("#3E4452")
                  : m ? darken(cls_col, 0.15)
                  : r ? darken(cls_col, 0.2)
                      : QColor("#3E4452");
      l.hat_trim = bard ? cls_trim : QColor("#22A7A0");
      l.glow = QColor("#7FF0E8");
      l.legs = QColor("#4E5A66");
      l.boots = QColor("#F3F7F7");
      break;
    case 8:  // dark jackets with neon trims
      l.trim = lighten(cls_col, 0.25);
      l.neon = true;
      l.hat = k ? Hat::Visor : r ? Hat::Hood : m ? Hat::Wizard : a ? Hat::Goggles : Hat::Headset;
      l.hat_col = r ? darken(cls_col, 0.2) : m ? darken(cls_col, 0.3) : QColor("#2A2442");
      l.hat_trim = QColor("#FF5FD2");
      l.legs = QColor("#4A4466");
      l.boots = QColor("#8A80B0");
      break;
    case 9:  // space suits in the class colour
      l.trim = darken(cls_col, 0.2);
      if (l.facial == Facial::Beard || l.facial == Facial::LongBeard) l.facial = Facial::Goatee;
      l.hat = Hat::Space;
      l.hat_trim = cls_col;
      l.legs = QColor("#D8D4E6");
      l.boots = QColor("#8C929A");
      l.glow = QColor("#9FE6FF");
      if (k) l.sleeve = QColor("#D8D4E6");
      break;
  }
  return l;
}

Look orc_look() {
  Look l;
  l.orc = true;
  l.skin = QColor("#8DB060");
  l.hair = QColor("#2E2420");
  l.hair_style = Hair::Bald;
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
