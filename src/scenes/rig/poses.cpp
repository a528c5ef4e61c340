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
  double hx, hy, angle, lean, crouch;
};

// A swing: the front hand's place (from the hip), the tool's angle in degrees, the
// lean and the crouch of each frame. The loops run: the tool rebounding off the work
// (frame 0), rising as the body leans back, a dip at the top of the wind-up (frame 3),
// the strike with the weight thrown forward, the impact; the back heel lifts as the
// weight comes onto the front foot, and the eyes follow the tool down.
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
    p.head_tilt = k.lean > 0 ? 0.1 - k.lean * 0.15 : -k.lean * 0.6;
    p.foot_front = QPointF(6 + k.crouch * 4, 0);
    p.foot_back = QPointF(-6 + std::max(0.0, k.lean) * 3, std::max(0.0, k.lean - 0.08) * 7);
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::vector<Pose> frames(std::string_view pose) {
  if (pose == "woodcutter")  // a level chop into a trunk at waist height
    return swing(Tool::Axe,
                 {{{13, 13, 22, 0.2, 0.12},
                   {8, 19, 68, 0.05, 0.06},
                   {2, 24, 115, -0.1, 0.05},
                   {-5, 26, 160, -0.2, 0.12},
                   {0, 28, 120, -0.08, 0.08},
                   {8, 23, 62, 0.1, 0.08},
                   {13, 15, 22, 0.22, 0.13},
                   {15, 10, -8, 0.3, 0.17}}},
                 true);
  if (pose == "miner")  // an overhead blow down into the rock
    return swing(Tool::Pick,
                 {{{14, 12, -5, 0.26, 0.18},
                   {9, 19, 55, 0.1, 0.08},
                   {3, 25, 115, -0.07, 0.05},
                   {-3, 28, 168, -0.2, 0.12},
                   {2, 30, 125, -0.06, 0.08},
                   {10, 25, 62, 0.13, 0.12},
                   {14, 16, 12, 0.26, 0.18},
                   {14, 9, -35, 0.34, 0.23}}},
                 true);
  if (pose == "farmer")  // the hoe raised and brought down into the soil
    return swing(Tool::Hoe,
                 {{{15, 15, -15, 0.28, 0.2},
                   {10, 20, 45, 0.12, 0.1},
                   {4, 25, 105, -0.04, 0.05},
                   {-1, 27, 155, -0.15, 0.1},
                   {4, 28, 115, -0.02, 0.08},
                   {11, 22, 55, 0.15, 0.12},
                   {15, 16, 0, 0.27, 0.18},
                   {16, 12, -50, 0.36, 0.25}}},
                 true);
  if (pose == "smith") {  // one hammer, the other hand holding the work on the anvil
    auto p = swing(Tool::Hammer,
                   {{{13, 16, 62, 0.04, 0.06},
                     {10, 22, 100, -0.04, 0.05},
                     {6, 27, 135, -0.1, 0.05},
                     {3, 29, 158, -0.15, 0.09},
                     {11, 24, 78, 0.05, 0.08},
                     {16, 6, 0, 0.22, 0.15},
                     {16, 9, 18, 0.17, 0.12},
                     {15, 12, 40, 0.1, 0.09}}},
                   false);
    for (auto& f : p) f.hand_back = QPointF(13, 3);
    return p;
  }
  if (pose == "fighter") {  // a sword cut: raise, slash, follow through
    auto p = swing(Tool::Sword,
                   {{{10, 12, 20, 0.12, 0.12},
                     {5, 19, 80, 0.0, 0.09},
                     {0, 25, 125, -0.1, 0.1},
                     {-4, 27, 158, -0.17, 0.15},
                     {3, 28, 115, -0.04, 0.12},
                     {11, 22, 55, 0.12, 0.15},
                     {17, 14, -2, 0.22, 0.2},
                     {14, 6, -50, 0.26, 0.21}}},
                   false);
    for (size_t i = 0; i < p.size(); ++i) {
      // The free hand balances the cut: back on the wind-up, forward on the blow.
      const double fwd = std::max(0.0, p[i].lean) * 20;
      p[i].hand_back = QPointF(-7 + fwd * 0.3, 5 - fwd * 0.2);
      p[i].foot_front = QPointF(8, 0);
      p[i].foot_back = QPointF(-8 + fwd * 0.1, p[i].foot_back.y());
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
    } else if (pose == "herbalist") {  // crouched, drawing the sickle through the herbs
      // One cut a loop: the blade reaches out, hooks the stems and draws them in,
      // the body rocking forward into the reach and back with the pull.
      const double s = std::sin(ph), c = std::cos(ph);
      p.crouch = 0.62 + 0.08 * c;
      p.lean = 0.4 + 0.1 * s;
      p.bob = -0.6 * c;
      p.tool = Tool::Sickle;
      p.hand_front = QPointF(15 + 6 * s, -3 + 3 * c);
      p.tool_angle = (-10 + 40 * c) * DEG;
      p.hand_back = QPointF(11 + 3 * s, -6 + 2 * std::sin(ph + 1));
      p.foot_front = QPointF(7, 0);
      p.foot_back = QPointF(-5, 0);
      p.head_tilt = 0.18 + 0.08 * s;
    } else if (pose == "cook") {  // stirring the pot round and round, leaning into it
      const double s = std::sin(ph), c = std::cos(ph);
      p.lean = 0.14 + 0.05 * c;
      p.bob = 0.4 * std::sin(2 * ph);
      p.foot_front = QPointF(4, 0);
      p.foot_back = QPointF(-4, 0);
      p.tool = Tool::Ladle;
      p.hand_front = QPointF(13 + 4.5 * c, 13 + 2 * s);
      p.tool_angle = (-62 + 9 * c) * DEG;
      p.hand_back = QPointF(9 + 1.5 * c, 6 + 0.8 * s);
      p.head_tilt = 0.12 + 0.04 * s;
    } else if (pose == "alchemist") {  // swirling the flask, raising it to the eye to read it
      const double s = std::sin(ph), c = std::cos(ph);
      const double lift = 0.5 - 0.5 * c;  // 0 at frame 0, 1 at frame 4
      p.lean = 0.12 - 0.1 * lift;
      p.bob = 0.5 * lift;
      p.foot_front = QPointF(4, 0);
      p.foot_back = QPointF(-4, lift * 1.2);
      p.tool = Tool::Flask;
      p.hand_front = QPointF(13 + 2.5 * std::cos(2 * ph), 12 + 9 * lift + 1.5 * std::sin(2 * ph));
      p.tool_angle = 14 * s * DEG;
      p.hand_back = QPointF(9 - 2 * lift, 7 + 2 * s);
      p.head_tilt = 0.2 - 0.35 * lift;
    } else if (pose == "fisher") {  // holding the rod still, winding the reel
      p.tool = Tool::Rod;
      p.two_hands = false;
      p.tool_angle = 52 * DEG;
      // The body breathes and sways while the rod's tip stays where the line hangs.
      p.bob = 0.7 * std::sin(ph);
      p.crouch = 0.05 + 0.05 * std::sin(ph);
      const double rise = p.bob - p.crouch * 9;
      p.lean = 0.05 + 0.05 * std::sin(ph + 0.8);
      p.hand_front = QPointF(9, 9 - rise);
      p.reel = ph;
      const QPointF reel = p.hand_front + QPointF(3 * std::cos(52 * DEG) + 2.5 * std::sin(52 * DEG),
                                                  3 * std::sin(52 * DEG) - 2.5 * std::cos(52 * DEG));
      p.hand_back = reel + QPointF(std::cos(ph), -std::sin(ph)) * 3.2;
      p.head_tilt = -0.14 + 0.1 * std::sin(ph);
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
