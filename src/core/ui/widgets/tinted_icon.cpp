/*
 * Wraps a base icon in an engine that tints it with a colour fetched from a function at each
 * rendering. The free functions differ in the base and the colour function they pass, and all end
 * in the first tintedIcon. Both paint and pixmap go through scaledPixmap, so the tint is made in
 * one place.
 */
#include "core/ui/widgets/tinted_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>

#include <utility>

namespace morvane {
namespace {

class TintEngine : public QIconEngine {
 public:
  TintEngine(QIcon base, std::function<QColor()> colour)
      : base_(std::move(base)), colour_(std::move(colour)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // Asked for as Normal whatever the mode, because the tint would paint over the base's own
    // greying; the mode's look is put on after it.
    QPixmap pixmap = base_.pixmap(size, scale, QIcon::Normal, state);
    if (pixmap.isNull()) return pixmap;
    {
      QPainter painter(&pixmap);
      // SourceIn keeps each pixel's opacity and replaces its colour: under red, a half-clear black
      // edge turns half-clear red, and clear pixels stay clear. The painter's block ends before
      // the pixmap is handed on.
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(QRect(QPoint(), pixmap.size()), colour_());
    }
    if (mode == QIcon::Normal) return pixmap;
    // Greyed or highlighted the way the style does it for any icon.
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return base_.actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return base_.availableSizes(mode, state);
  }
  // QIcon clones its engine when a shared icon has to detach; the colour function goes along, so
  // the copy still follows it.
  QIconEngine* clone() const override { return new TintEngine(base_, colour_); }
  QString key() const override { return QStringLiteral("morvane-tint"); }

 private:
  QIcon base_;
  std::function<QColor()> colour_;
};

}  // namespace

QIcon tintedIcon(const QIcon& base, std::function<QColor()> colour) {
  return QIcon(new TintEngine(base, std::move(colour)));
}

QIcon tintedIcon(const QStyle* style, QStyle::StandardPixmap which, const QColor& colour) {
  return tintedIcon(style->standardIcon(which), [colour] { return colour; });
}

QIcon toneIcon(const QStyle* style, QStyle::StandardPixmap which, MoneyTone tone) {
  return tintedIcon(style->standardIcon(which), [tone] { return moneyToneColor(tone); });
}

QIcon paletteIcon(const QIcon& base, QPalette::ColorRole role) {
  // The palette is read inside the function, not when the icon is made, so a later palette shows
  // at the next rendering.
  return tintedIcon(base, [role] { return QApplication::palette().color(role); });
}

IconLabel::IconLabel(QIcon icon, int size, QWidget* parent)
    : QLabel(parent), icon_(std::move(icon)), size_(size) {
  draw();
}

// The look's colours are in place by the time its style reaches the label.
void IconLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) draw();
}

// The label keeps only the rendered pixmap, so icon_ is held to render from again.
void IconLabel::draw() { setPixmap(icon_.pixmap(QSize(size_, size_), devicePixelRatioF())); }

}  // namespace morvane
