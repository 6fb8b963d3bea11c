// The word mark is painted by hand so that the initial can stand on the text's
// baseline like a capital and both runs keep their colours at every scale.
#include "core/ui/brand/brand_mark.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <functional>

namespace morvane {

namespace {

constexpr const char* kProductName = "Morvane";
// The runs leave out the initial, which BrandLetterPainter draws in paintEvent; together the three
// parts must spell kProductName.
constexpr const char* kNavyRun = "orv";
constexpr const char* kGoldRun = "ane";

// Tells the widget whether the page behind it is dark (its palette's window colour, which
// the look sets on every page) now and whenever its palette changes.
class PageBrightness : public QObject {
 public:
  // The widget becomes the parent and so deletes this object with itself. setOnDark is called once
  // before the constructor returns, so whatever it touches must already exist.
  PageBrightness(QWidget& widget, std::function<void(bool)> setOnDark)
      : QObject(&widget), setOnDark_(std::move(setOnDark)) {
    widget.installEventFilter(this);
    tell(widget);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The cast holds because the filter is installed only on the QWidget given to the constructor.
    if (event->type() == QEvent::PaletteChange) tell(*static_cast<QWidget*>(watched));
    // False passes the event on, so the widget still handles its own palette change.
    return false;
  }

 private:
  void tell(const QWidget& widget) {
    setOnDark_(widget.palette().color(QPalette::Window).lightnessF() < 0.5);
  }

  std::function<void(bool)> setOnDark_;
};

}  // namespace

BrandMark::BrandMark(int size, bool onDark, QWidget* parent)
    : QWidget(parent), size_(size), painter_(onDark) {
  setFixedSize(size, size);
  setAccessibleName(kProductName);
}

void BrandMark::setOnDark(bool onDark) {
  const BrandMarkPainter next(onDark);
  // The painter decides whether the new setting looks different from the current one; if not, no
  // repaint is scheduled.
  if (!next.shouldRepaint(painter_)) return;
  painter_ = next;
  update();
}

void BrandMark::followPage() {
  // Not a leak: the widget owns the object as its child. Each call adds another one, so call this
  // once per widget.
  new PageBrightness(*this, [this](bool onDark) { setOnDark(onDark); });
}

void BrandMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, QRectF(rect()));
}

BrandWordMark::BrandWordMark(int badgeSize, bool onDark, QWidget* parent)
    : QWidget(parent), fontSize_(0.62 * badgeSize), onDark_(onDark) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BrandWordMark::setOnDark(bool onDark) {
  if (onDark == onDark_) return;
  onDark_ = onDark;
  update();
}

// Hides QWidget::font(), which has to be called by its qualified name here to avoid endless
// recursion. Measuring and painting both use this font, so widths agree.
QFont BrandWordMark::font() const {
  QFont f = QWidget::font();
  // Qt accepts only pixel sizes above zero, hence the lower bound of 1. A badge of 40 gives 24.8,
  // rounded to 25.
  f.setPixelSize(std::max(1, qRound(fontSize_)));
  f.setWeight(QFont::ExtraBold);
  f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
  return f;
}

QSize BrandWordMark::sizeHint() const {
  const qreal c = capHeight();
  const QFontMetricsF metrics(font());
  const qreal width =
      c + 0.04 * c + metrics.horizontalAdvance(kNavyRun) + metrics.horizontalAdvance(kGoldRun) + 2;
  return {qCeil(width), qCeil(fontSize_ + 0.1 * c)};
}

qreal BrandWordMark::scale() const {
  const int natural = sizeHint().width();
  if (natural <= 0) return 1;
  // Shrinks to fit but never enlarges: a natural width of 100 in a widget 80 wide gives 0.8, and
  // in one 200 wide gives 1.
  return std::min<qreal>(1, qreal(width()) / natural);
}

void BrandWordMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const qreal s = scale();
  const QSize natural = sizeHint();
  // Left-aligned and centred vertically in the space given.
  painter.translate(0, (height() - natural.height() * s) / 2);
  // Scaling after the translation leaves the offset in widget pixels; everything drawn below uses
  // natural-size coordinates.
  painter.scale(s, s);

  const qreal c = capHeight();
  const QFont f = font();
  const QFontMetricsF metrics(f);
  // The same 0.1 * c that sizeHint adds to the height, kept free above the line.
  const qreal top = 0.1 * c;
  // Line height 1.0: the baseline sits at the ascent's share of the font size.
  const qreal baseline =
      top + fontSize_ * metrics.ascent() / (metrics.ascent() + metrics.descent());
  BrandLetterPainter(!onDark_).paint(painter, QRectF(0, baseline - c, c, c));

  painter.setFont(f);
  qreal x = c + 0.04 * c;
  painter.setPen(onDark_ ? QColor(Qt::white) : brand::kWordNavy);
  painter.drawText(QPointF(x, baseline), kNavyRun);
  // The gold run starts where the navy one ends, measured with the font that draws it, letter
  // spacing included.
  x += metrics.horizontalAdvance(kNavyRun);
  painter.setPen(brand::kWordGold);
  painter.drawText(QPointF(x, baseline), kGoldRun);
}

BrandLogo::BrandLogo(int size, bool onDark, QWidget* parent)
    : QWidget(parent),
      mark_(new BrandMark(size, onDark, this)),
      word_(new BrandWordMark(size, onDark, this)) {
  setObjectName("brand-logo");
  setAccessibleName(kProductName);
  // BrandMark names itself in its constructor; clearing that leaves the product name on the logo
  // as a whole, so it is not announced twice.
  mark_->setAccessibleName({});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(qRound(0.3 * size));
  row->addWidget(mark_, 0, Qt::AlignVCenter);
  // Only the word mark stretches, so it takes up any change in width and scales its text down when
  // space is short, while the badge stays fixed.
  row->addWidget(word_, 1, Qt::AlignVCenter);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void BrandLogo::setOnDark(bool onDark) {
  mark_->setOnDark(onDark);
  word_->setOnDark(onDark);
}

void BrandLogo::followPage() {
  // One follower on the logo switches both children together through setOnDark, so they need none
  // of their own.
  new PageBrightness(*this, [this](bool onDark) { setOnDark(onDark); });
}

}  // namespace morvane
