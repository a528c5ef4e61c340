/*
 * Builds a row once, from an OptionRow: icon or picture on the left, a column of text lines in the
 * middle, a value or tick on the right. make_option_row() picks between that and a plain heading.
 * Parts the OptionRow leaves empty get no widget, and nothing here updates a row later, so a
 * changed option needs a new row.
 */
#include "ui/choice_row.hpp"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/style_box.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

constexpr int PIC_W = 44, PIC_H = 52;

// A panel-coloured box with a 2 px border in the row's frame colour, corners 10.
class PictureFrame : public QWidget {
 public:
  explicit PictureFrame(QColor colour) : colour_(colour) {}

 protected:
  // The panel colour is read at each paint, while the border keeps the colour given at
  // construction.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    StyleBox box;
    box.fill = UiTheme::P.panel;
    box.border = colour_;
    box.set_border(2);
    box.set_corners(10);
    paint_box(p, QRectF(rect()), box);
  }

 private:
  QColor colour_;
};

// The row's picture: 44 × 52, aspect kept and centred; in a frame when the row gives its colour.
QWidget* picture(const OptionRow& r) {
  auto* pic = new QLabel();
  pic->setFixedSize(PIC_W, PIC_H);
  pic->setAlignment(Qt::AlignCenter);
  // The fit is done in device pixels: a texture of ratio 2 is scaled into 88 × 104 and still shows
  // as 44 × 52 at most.
  pic->setPixmap(r.texture.scaled(QSize(PIC_W, PIC_H) * r.texture.devicePixelRatio(), Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation));
  pic->setAccessibleName(r.text);
  if (!r.frame.isValid()) return pic;
  auto* frame = new PictureFrame(r.frame);
  auto* l = new QVBoxLayout(frame);
  l->setContentsMargins(4, 4, 4, 4);  // the 2 px border and a 2 px margin inside it
  l->addWidget(pic);
  frame->setFixedSize(PIC_W + 8, PIC_H + 8);
  return frame;
}

}  // namespace

ChoiceRow::ChoiceRow(const OptionRow& r, QWidget* parent)
    : RowButton(r.selected ? QStringLiteral("NavButton") : QString(), MIN_HEIGHT, 0, parent) {
  setObjectName(QStringLiteral("choice_row"));
  setAccessibleName(r.text);
  // Only the chosen row is made checkable here, so the others gain no checked state.
  if (r.selected) {
    setCheckable(true);
    setChecked(true);
  }
  setEnabled(!r.disabled);
  QHBoxLayout* line = inner();
  line->setContentsMargins(12, 8, 12, 8);
  line->setSpacing(10);
  // An icon wins over a texture when both are given.
  if (!r.icon.isEmpty()) {
    IconView* icon = Icons::rect(r.icon, 32);
    if (r.icon_dim) {
      auto* fx = new QGraphicsOpacityEffect(icon);
      fx->setOpacity(0.3);
      icon->setGraphicsEffect(fx);
    }
    line->addWidget(icon, 0, Qt::AlignVCenter);
  } else if (!r.texture.isNull()) {
    line->addWidget(picture(r), 0, Qt::AlignVCenter);
  }
  auto* lines = new QVBoxLayout();
  lines->setSpacing(0);
  // Stretch on both sides keeps a short text block centred in a row held at its minimum height.
  lines->addStretch(1);
  Label* main = Kit::para(r.text, 17);
  if (r.color.isValid()) main->set_fixed_colour(r.color);
  lines->addWidget(main);
  const QColor lit = UiTheme::P.text;
  if (!r.sub.isEmpty()) {
    Label* sub = Kit::para(r.sub, 13, !r.selected);
    if (r.selected) sub->set_fixed_colour(lit);
    lines->addWidget(sub);
  }
  // Tests that a bar is present, not its value, so progress 0 still gets its bar.
  if (r.bar) {
    lines->addSpacing(6);
    auto* bar = new ThinBar(6);
    bar->set_value(*r.bar);
    bar->setAccessibleName(QStringLiteral("%1 progress").arg(r.text));
    lines->addWidget(bar);
  }
  if (!r.tags.empty()) {
    lines->addSpacing(4);
    lines->addWidget(Kit::chips(r.tags, 12));
  }
  if (!r.flavor.isEmpty()) {
    Label* f = Kit::para(r.flavor, 13);
    f->set_fixed_colour(r.selected ? lit : UiTheme::P.accent_light);
    lines->addWidget(f);
  }
  lines->addStretch(1);
  line->addLayout(lines, 1);
  // A value takes the place of the tick, so a chosen row with a value shows no tick.
  if (!r.value.isEmpty()) {
    line->addWidget(Kit::chip(r.value, QString(), 14), 0, Qt::AlignVCenter);
  } else if (r.selected) {
    line->addWidget(Icons::rect(QStringLiteral("check"), 22), 0, Qt::AlignVCenter);
  }
  // Presses must land on the row, not on its labels. This sweep comes last because the widgets in
  // `lines` get a parent only when addLayout() takes the column in; findChildren() reaches nested
  // ones too.
  for (QWidget* c : findChildren<QWidget*>()) c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

QWidget* make_option_row(const OptionRow& r) {
  if (!r.is_header()) return new ChoiceRow(r);
  auto* row = new QWidget();
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(6);
  Label* l = Kit::para(r.header.toUpper(), 12, true);
  l->setMinimumHeight(30);
  l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  // Stretch 1 pushes the info button to the right edge.
  h->addWidget(l, 1, Qt::AlignBottom);
  if (r.info) h->addWidget(Kit::info(r.info->first, r.info->second), 0, Qt::AlignBottom);
  return row;
}

}  // namespace tarrowen
