#include "pages/ages/chronicle_card.hpp"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "pages/common/portrait.hpp"
#include "pages/hud.hpp"
#include "scenes/art.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/tappable.hpp"

namespace tarrowen {

namespace {

QPixmap sprite(const std::string& name) {
  const QImage img = Art::tex(name);
  if (img.isNull()) return {};
  QPixmap pm = QPixmap::fromImage(img);
  pm.setDevicePixelRatio(std::max(1.0, std::max(img.width(), img.height()) / 24.0));
  return pm;
}

QString icon_of(const std::string& kind) {
  if (kind == "achievement" || kind == "achievements") return QStringLiteral("star");
  if (kind == "milestone") return QStringLiteral("gold");
  if (kind == "return") return QStringLiteral("moon");
  if (kind == "codex") return QStringLiteral("tab_skills");
  return {};
}

}  // namespace

QPixmap chronicle_seal(const GameState& s, const ChronicleEntry& e) {
  const std::string era = e.era.empty() ? std::string(Eras::id(s)) : e.era;
  if (e.who) return portrait(era, *e.who);
  QPixmap pm;
  if (e.e == "building") {
    if (e.id && !e.id->empty()) pm = sprite(era + "_" + *e.id);
  } else if (const QString icon = icon_of(e.e); !icon.isEmpty()) {
    pm = Icons::tex(icon, 24);
  }
  if (pm.isNull()) pm = sprite(era + "_shrine");
  return pm;
}

ChronicleCard::ChronicleCard(GameManager& gm, Hud& hud, QWidget* parent)
    : Panel(QStringLiteral("Card"), parent), gm_(gm), hud_(hud), box_(Kit::vbox(6)) {
  auto* col = new QVBoxLayout(this);
  col->addWidget(box_);
}

void ChronicleCard::refresh(const GameState& s) {
  // The count alone misses an imported game with as many lines as this one: the newest line and the
  // game's serial tell them apart.
  QString key = QString::number(Chronicle::count(s)) + QLatin1Char('|') + QString::number(s.serial.value());
  if (!s.chronicle.empty()) {
    const Json& last = s.chronicle.back();
    key += QLatin1Char('|') + QString::number(Js::num(last, "t"), 'f', 3) + QLatin1Char('|') +
           QString::fromStdString(Js::text(last, "text"));
  }
  if (key == key_) return;
  key_ = key;
  const std::vector<ChronicleEntry> all = Chronicle::entries(s);
  const int n = std::min<int>(SHOWN, static_cast<int>(all.size()));
  const auto entry = [&](int k) -> const ChronicleEntry& {
    return all[all.size() - 1 - static_cast<size_t>(k)];
  };
  // A new line shifts the others down: rows of the same kinds take their new lines in place,
  // and at the same heights the page keeps its layout.
  bool same = n > 0 && static_cast<int>(lines_.size()) == n;
  for (int k = 0; same && k < n; ++k)
    same = lines_[static_cast<size_t>(k)].villager == entry(k).who.has_value();
  if (same) {
    for (int k = 0; k < n; ++k) fill(lines_[static_cast<size_t>(k)], s, entry(k));
    return;
  }
  ++builds_;
  lines_.clear();
  QLayout* lay = box_->layout();
  while (QLayoutItem* item = lay->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();  // a tap may still be running in one of its rows
    }
    delete item;
  }
  box_->add(Kit::kicker(QStringLiteral("Village chronicle")));
  box_->add(Kit::divider());
  if (all.empty()) {
    box_->add(Kit::para(QStringLiteral("Nothing has happened yet. Every story starts somewhere."), 14, true));
    return;
  }
  for (int k = 0; k < n; ++k) {
    const ChronicleEntry& e = entry(k);
    if (k > 0) box_->add(Kit::divider());
    Line line;
    line.villager = e.who.has_value();
    if (line.villager) {
      line.tap = new Tappable;
      // A finger-sized row.
      line.tap->setMinimumHeight(44);
      line.row = line.tap;
    } else {
      line.row = new QWidget;
    }
    auto* h = new QHBoxLayout(line.row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    line.seal = picture_view(QPixmap(), 24, 24);
    h->addWidget(line.seal, 0, Qt::AlignTop);
    line.text = Kit::para(QString(), 14, k > 0);
    h->addWidget(new Steady(line.text), 1);
    fill(line, s, e);
    box_->add(line.row);
    lines_.push_back(line);
  }
}

void ChronicleCard::fill(const Line& line, const GameState& s, const ChronicleEntry& e) {
  line.seal->set_pixmap(chronicle_seal(s, e));
  line.text->setText(QString::fromStdString(e.text));
  if (line.tap && e.who) {
    const std::string name = e.who->name, cls = e.who->cls;
    line.tap->on_tap = [this, name, cls] { open_villager(name, cls); };
    // A screen reader names the row by the villager it opens.
    line.tap->setAccessibleName(QStringLiteral("%1, open the villager").arg(QString::fromStdString(name)));
  }
}

void ChronicleCard::open_villager(const std::string& name, const std::string& cls) {
  const auto& vs = gm_.state.villagers;
  for (size_t i = 0; i < vs.size(); ++i) {
    if (vs[i].name != name || vs[i].cls != cls) continue;
    Sound::play("click");
    const int index = static_cast<int>(i);
    // The sheet opens after this tap, so the row is never freed under it.
    QTimer::singleShot(0, this, [this, index] { hud_.open_villager(index); });
    return;
  }
}

}  // namespace tarrowen
