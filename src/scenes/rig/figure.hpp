#pragma once
// The one jointed figure every villager is drawn from: a pose (joint angles, hand
// targets, the held tool) and a look (outfit by class and age, sex, skin, hair).
// Rig space is measured in rig units from the foot point, x forward (the figure
// faces right) and y up; a standing figure is about 80 units tall.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

namespace tarrowen::Rig {

/// The tools of the nine jobs (and the opponent's club).
enum class Tool { None, Axe, Pick, Rod, Sickle, Hammer, Flask, Hoe, Ladle, Sword, Club };

/// Headgear of a look.
enum class Hat {
  None,
  Helmet,
  Hood,
  Wizard,
  Cap,
  Feather,
  Crest,
  Laurel,
  Beret,
  TopHat,
  HardHat,
  Visor,
  Headset,
  Space,
  Headdress,
  Goggles
};

/// The worn sign of a class, carried on the back or at the side in every age.
enum class Badge {
  None,
  Shield,   ///< slung on the back: round, kite or riot panel by period
  Quiver,   ///< arrows over the shoulder, later a pack with a bedroll
  Orb,      ///< a glowing orb floating at the shoulder
  Satchel,  ///< a tool bag at the hip with a handle sticking out
  Lute      ///< a stringed instrument on the back, its neck over the shoulder
};

/// Hair silhouettes: the long ones show under or out of any hat.
enum class Hair { Short, Long, Ponytail, Bun, Bald, Braid, Cropped, Quiff };

/// A man's facial hair.
enum class Facial { None, Beard, Moustache, Goatee, LongBeard, Stubble };

/// How one figure looks: colours and pieces of its outfit.
struct Look {
  QColor skin, hair, top, trim, legs, boots, hat_col, hat_trim, glow;
  QColor sleeve;  ///< arms; the top's colour when invalid
  QColor cuff;    ///< a wide cuff at the wrist; none when invalid
  QColor lips;    ///< a filled mouth; a plain smile line when invalid
  Badge badge = Badge::None;
  QColor badge_col, badge_trim;
  double build = 0;        ///< extra shoulder width (units): broad or slight figures
  double hips = 0;         ///< extra hip width against a narrower waist (units)
  double stature = 0;      ///< how much lower the head and shoulders sit (units)
  double hem = 0;          ///< a tunic's or skirt's length below the hip (units); 0 for none
  double hem_flare = 0;    ///< how much wider the hem is than the hip (units)
  double belt = 2.5;       ///< the belt's height above the hip (units)
  bool bare_arms = false;  ///< sleeves rolled up over bare forearms
  bool female = false;
  Hair hair_style = Hair::Short;
  Facial facial = Facial::None;
  Hat hat = Hat::None;
  bool robe = false;   ///< a long skirt or robe down to the shins
  bool cape = false;   ///< a cape behind the back
  bool apron = false;  ///< an apron over the front
  bool hide = false;   ///< ragged hide hem (stone age)
  bool neon = false;   ///< glowing trims (cyber)
  bool orc = false;    ///< the opponent: green skin, tusks
  int period = 0;      ///< 0..3: wood, iron, steel, light tools
  QColor tool_metal, tool_wood;
};

/// One frame's pose.
struct Pose {
  double bob = 0;                              ///< the hip's rise above its standing height (units)
  double shift = 0;                            ///< the hip's shift forward over the feet: the weight (units)
  double lean = 0;                             ///< torso lean forward (radians, positive leans forward)
  double crouch = 0;                           ///< 0 standing .. 1 deep knee bend
  double head_tilt = 0;                        ///< head turned down (+) or up (-), radians
  QPointF foot_front{3, 0}, foot_back{-3, 0};  ///< foot targets (units from the foot point)
  QPointF hand_front, hand_back;               ///< hand targets relative to the hip (units)
  Tool tool = Tool::None;
  double tool_angle = 0;   ///< direction of the tool from the grip (radians, 0 forward, pi/2 up)
  bool two_hands = false;  ///< the back hand holds the tool too (behind the front hand)
  bool eyes_closed = false;
  double reel = 0;     ///< fisher's reel handle angle
  bool lying = false;  ///< the sleep pose: the whole figure turned to lie on its back
};

/// Key points of a posed figure (rig units), for bounds and contact points.
struct Joints {
  QPointF hip, neck, head, shoulder_front, shoulder_back, elbow_front, elbow_back, hand_front, hand_back;
  QPointF knee_front, knee_back, foot_front, foot_back;
  QPointF tool_tip;   ///< the working end of the tool (axe edge, pick point, rod tip...)
  QPointF tool_grip;  ///< where the front hand holds it
  double head_r = 15;
};

/// Lengths of the rig (units).
inline constexpr double THIGH = 13, SHIN = 12.5, TORSO = 21, UPPER_ARM = 10.5, FORE_ARM = 10, HEAD_R = 15;

/// The joints of a pose.
Joints solve(const Pose& pose);
/// The parts of one look that only move from frame to frame of a strip (the head with
/// its hair, face and hat, open- or closed-eyed, the boots and the hands): each is painted
/// once into a small image and stamped onto every frame at the nearest whole pixel, so
/// a strip pays for them once instead of once a frame. Holds one look only.
class Stamps {
 public:
  /// One painted part: its image, the pixel of the image its anchor falls on, and the
  /// painter scale it was painted at.
  struct Part {
    QImage img;
    QPoint anchor;
    double sx = 0, sy = 0;
  };
  enum Key { HEAD, HEAD_CLOSED, BOOT_BACK, BOOT_FRONT, HAND_BACK, HAND_FRONT, COUNT };
  std::array<Part, COUNT> parts;
};

/// Paints the figure in rig space (the painter already maps rig units to pixels, y up).
/// With `stamps`, the parts they hold are stamped instead of painted (only under a
/// painter that neither rotates nor shears; otherwise everything is painted). The
/// painter's clip, if any, is taken to be a rectangle.
void paint(QPainter& p, const Pose& pose, const Look& look, Stamps* stamps = nullptr);
/// The bounding box of a pose in rig units (head, hat room, limbs and tool).
QRectF bounds(const Pose& pose);

}  // namespace tarrowen::Rig
