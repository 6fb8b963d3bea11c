// The widgets of the theme page and the look cards' miniature pages.
#include "features/settings/theme_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/widgets/segmented_switch.h"
#include "core/ui/widgets/tap_once.h"
#include "features/settings/look_summary.h"
#include "features/settings/theme_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kMaxWidth = 820;
constexpr int kCardWidth = 168;
// The picture, then room for a name of two lines at 115 % text.
constexpr int kCardHeight = 152;
// Below this page width the size controls move under their words and the mode segments lose their
// signs.
constexpr int kNarrow = 600;

AppTheme themeOf(AppLook look, bool dark) {
  return dark ? AppTheme::dark(look) : AppTheme::light(look);
}

// One look as a small page in the brightness now on screen, its name under it.
class LookCard : public QWidget {
 public:
  LookCard(AppLook look, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), look_(look), onTap_(std::move(onTap)) {
    // The name is the card's identity: redraw finds the look a card stands for by comparing this
    // name with each look's key.
    setObjectName(q("look-" + std::string(look.key())));
    // The same height at every text size, so that nothing below moves when the text grows.
    setFixedSize(kCardWidth, kCardHeight);
    setCursor(Qt::PointingHandCursor);
    tapOncePerDoubleClick(this);
  }

  // Stores all that paintEvent needs and asks for a repaint. The border and tick take their
  // colours from the look in use, while the miniature page is painted in the card's own look.
  void present(const std::string& name, bool selected, bool dark, const AppTheme& current) {
    name_ = QString::fromStdString(name);
    // The name takes two lines under the picture when one is too short for it; only a name
    // too long for both is painted cut with "…" and read whole on a hover.
    QFont font = this->font();
    // The same weight as in paintEvent; measured in a lighter one, a name could pass here and
    // still be cut off when painted.
    font.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(font);
    // The height of 10000 lets the name wrap freely, so the result is the room it really needs. It
    // has 168 - 34 = 134 across and 152 - 98 - 4 = 50 down; a single word wider than 134 cannot be
    // broken and fails on the width.
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, int(kNameWidth), 10000), Qt::TextWordWrap, name_);
    wraps_ = wrapped.width() <= int(kNameWidth) && wrapped.height() <= kCardHeight - kNameTop - 4;
    setToolTip(wraps_ ? QString() : name_);
    selected_ = selected;
    dark_ = dark;
    border_ = selected ? current.colors.primary : current.colors.outlineVariant;
    check_ = current.colors.primary;
    update();
  }
  bool selected() const { return selected_; }
  // The look's theme that the picture shows.
  bool dark() const { return dark_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme theme = themeOf(look_, dark_);
    const auto& c = theme.colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double width = selected_ ? 2.5 : 1.0;
    // A pen is centred on its path, so the frame is moved in by half its width, 1.25 for the
    // selected card; otherwise the outer half would be clipped at the widget's edge.
    const QRectF outer = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.setPen(QPen(border_, width));
    // Taken from the palette and not from the card's look, so the card blends with the page around
    // it and only the miniature shows the other theme.
    p.setBrush(palette().window());
    p.drawRoundedRect(outer, 12, 12);

    // The miniature is 168 - 20 = 148 wide and ends at 10 + 84 = 94, 4 above the name at kNameTop.
    const QRectF page(10, 10, width_ - 20, 84);
    p.setPen(Qt::NoPen);
    p.setBrush(c.surface);
    p.drawRoundedRect(page, 6, 6);
    p.setBrush(c.primary);
    p.drawRect(QRectF(page.left(), page.top(), page.width(), 10));
    QColor line = c.onSurface;
    line.setAlphaF(0.7);
    p.setBrush(line);
    p.drawRect(QRectF(page.left() + 8, page.top() + 18, page.width() * 0.6, 4));
    p.setBrush(c.surfaceContainerLowest);
    p.drawRoundedRect(QRectF(page.left() + 8, page.top() + 30, page.width() * 0.55, 40), 4, 4);
    // A theme without a visible button background, unset or fully transparent, falls back to
    // primaryContainer and then to primary, so the small square is always painted in some colour
    // of the theme.
    QColor action = theme.fabBackground.isValid() && theme.fabBackground.alpha() > 0
                        ? theme.fabBackground
                        : (c.primaryContainer.isValid() ? c.primaryContainer : c.primary);
    p.setBrush(action);
    // Offset 26 with size 18 leaves a margin of 8 to the right and bottom edges of the miniature.
    p.drawRoundedRect(QRectF(page.right() - 26, page.bottom() - 26, 18, 18), 4, 4);

    QFont font = this->font();
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(palette().color(QPalette::WindowText));
    // The same box that present measured against; change both together or wraps_ no longer tells
    // whether the name fits.
    const QRectF text(10, kNameTop, kNameWidth, height() - kNameTop - 4);
    if (wraps_) {
      p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name_);
    } else {
      p.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                 p.fontMetrics().elidedText(name_, Qt::ElideRight, int(text.width())));
    }
    if (selected_) {
      p.setPen(check_);
      p.drawText(QRectF(width_ - 26, kNameTop, 18, p.fontMetrics().height()), Qt::AlignCenter,
                 QStringLiteral("\u2713"));
    }
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (onTap_) onTap_();
  }

 private:
  static constexpr double width_ = kCardWidth;
  static constexpr double kNameWidth = width_ - 34;
  static constexpr int kNameTop = 98;
  AppLook look_;
  std::function<void()> onTap_;
  QString name_;
  bool selected_ = false;
  bool dark_ = false;
  bool wraps_ = true;
  QColor border_, check_;
};

}  // namespace

ThemeScreen::ThemeScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName("ThemeScreen");
  // A change that arrives before the page is built ends at redraw's first check; the first show
  // then reads the settings as they are.
  watch_ = container_.listen(lookProvider, [this] { redraw(); });
}

// Building waits for the show because the texts come from a TextScope looked up from this widget.
// Redrawing on every show also picks up a change in the computer's dark preference made while the
// page was hidden.
void ThemeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  build();
  redraw();
}

void ThemeScreen::build() {
  // Without a scope built_ stays false, so a later show tries again; once built, the widgets are
  // never made a second time.
  if (built_ || !TextScope::find(this)) return;
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* outer = new QVBoxLayout(this);
  auto* title = new QLabel(q(t.theme()), this);
  title->setProperty("role", "headline");
  outer->addWidget(title);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll, 1);
  auto* holder = new QWidget(scroll);
  auto* centre = new QHBoxLayout(holder);
  auto* tile = new QWidget(holder);
  tile->setObjectName("LookTile");
  tile->setMaximumWidth(kMaxWidth);
  tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Once the tile reaches its maximum of 820, the two outer stretches share what is left and keep
  // it in the middle; up to then it takes the whole width.
  centre->addStretch(0);
  centre->addWidget(tile, 1, Qt::AlignTop);
  centre->addStretch(0);
  scroll->setWidget(holder);
  auto* column = new QVBoxLayout(tile);

  auto* head = new QLabel(QStringLiteral("\U0001F3A8 ") + q(t.look()), tile);
  head->setProperty("role", "title");
  column->addWidget(head);
  cards_ = new QWidget(tile);
  auto* flow = new FlowLayout(cards_, 12, 12);
  for (const AppLook& look : AppLook::values()) {
    // A tap only writes the setting. The cards change when the provider's notice comes back
    // through watch_ to redraw, so a change made elsewhere shows in the same way.
    flow->addWidget(new LookCard(
        look, [this, look] { container_.notifier(lookProvider).setLook(look); }, cards_));
  }
  column->addWidget(cards_);

  modes_ = new SegmentedSwitch(tile);
  modes_->setObjectName("themeMode");
  // The order system, light, dark is repeated in the handler below and in redraw's index, segments
  // and icons, and must stay the same in all of them. The second argument is the name by which
  // redraw finds the segment.
  modes_->addSegment(q(t.modeSystem()), "modeSystem");
  modes_->addSegment(q(t.modeLight()), "modeLight");
  modes_->addSegment(q(t.modeDark()), "modeDark");
  connect(modes_, &SegmentedSwitch::changed, this, [this](int index) {
    // Indexed directly by the segment's position, so a further segment needs an entry here as
    // well.
    const ThemeMode modes[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};
    container_.notifier(lookProvider).setMode(modes[index]);
  });
  column->addWidget(modes_);

  auto* sizeBox = new QWidget(tile);
  auto* sizeColumn = new QVBoxLayout(sizeBox);
  sizeColumn->setContentsMargins(0, 0, 0, 0);
  sizeRow_ = new QHBoxLayout();
  auto* words = new QVBoxLayout();
  words->addWidget(new QLabel(q(t.textSize()), sizeBox));
  auto* hint = new QLabel(q(t.textSizeHint()), sizeBox);
  hint->setObjectName("textSizeHint");
  hint->setProperty("role", "small");
  words->addWidget(hint);
  sizeRow_->addWidget(new QLabel(QStringLiteral("Aa"), sizeBox));
  sizeRow_->addLayout(words, 1);
  sizeColumn->addLayout(sizeRow_);
  // The second place for the size controls, used on a narrow page and empty on a wide one;
  // placeSizeControls moves them between this line and sizeRow_.
  sizeBelow_ = new QHBoxLayout();
  sizeBelow_->setContentsMargins(40, 0, 0, 0);
  sizeColumn->addLayout(sizeBelow_);

  sizeControls_ = new QWidget(sizeBox);
  auto* controls = new QHBoxLayout(sizeControls_);
  controls->setContentsMargins(0, 0, 0, 0);
  smaller_ = new QToolButton(sizeControls_);
  smaller_->setObjectName("textSmaller");
  smaller_->setText(QStringLiteral("A\u2212"));
  smaller_->setToolTip(q(t.textSmaller()));
  connect(smaller_, &QToolButton::clicked, this,
          [this] { container_.notifier(lookProvider).stepText(-1); });
  controls->addWidget(smaller_);
  percent_ = new QLabel(sizeControls_);
  percent_->setObjectName("textPercent");
  controls->addWidget(percent_);
  bigger_ = new QToolButton(sizeControls_);
  bigger_->setObjectName("textBigger");
  bigger_->setText(QStringLiteral("A+"));
  bigger_->setToolTip(q(t.textBigger()));
  connect(bigger_, &QToolButton::clicked, this,
          [this] { container_.notifier(lookProvider).stepText(+1); });
  normal_ = new QPushButton(q(t.textNormal()), sizeControls_);
  normal_->setObjectName("textNormal");
  connect(normal_, &QPushButton::clicked, this,
          [this] { container_.notifier(lookProvider).setTextScale(1.0); });
  // "Normal" before A+, which keeps the row's right end: as the text grows, the buttons
  // grow in place, and the next press of A+ or A− finds its button under the pointer.
  controls->insertWidget(0, normal_);
  controls->addWidget(bigger_);
  column->addWidget(sizeBox);
  column->addStretch(1);
  // Until now the controls are in no layout, and resize events that came before the build were
  // ignored, so they must be placed once here.
  placeSizeControls();
}

void ThemeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (built_) {
    placeSizeControls();
    // The signs on the mode segments depend on the same width limit, so they are refreshed along
    // with the placement.
    redraw();
  }
}

// Moves one set of controls instead of keeping two, so the buttons and their connections stay the
// same. A width of 600 counts as wide, 599 as narrow. It runs on each resize; adding the widget
// where it already is leaves a single entry, since Qt first takes it out of its old place.
void ThemeScreen::placeSizeControls() {
  const bool wide = width() >= kNarrow;
  if (wide) {
    sizeBelow_->removeWidget(sizeControls_);
    sizeRow_->addWidget(sizeControls_);
  } else {
    sizeRow_->removeWidget(sizeControls_);
    sizeBelow_->addWidget(sizeControls_);
  }
}

// Brings every changing part in line with the stored settings and the present width. It keeps
// nothing from the previous call, so it can run at any time and any number of times.
void ThemeScreen::redraw() {
  if (!built_) return;
  const auto& t = TextScope::of(this);
  const LookSettings settings = lookOrDefault(container_.read(lookProvider));
  const ThemeControls controls = ThemeControls::of(settings, platformPrefersDark());
  // The theme of the look in use, handed to all cards for their frames and ticks; each card works
  // out its own look's theme when it paints.
  const AppTheme current = themeOf(settings.look, controls.darkCards);
  for (auto* card : cards_->findChildren<LookCard*>()) {
    for (const AppLook& look : AppLook::values()) {
      if (card->objectName() == q("look-" + std::string(look.key()))) {
        card->present(lookTitle(t, look), look == settings.look, controls.darkCards, current);
      }
    }
  }
  // Follows the order in which build adds the segments; a mode that is neither system nor light
  // counts as dark.
  const int index = settings.mode == ThemeMode::system  ? 0
                    : settings.mode == ThemeMode::light ? 1
                                                        : 2;
  modes_->setCurrent(index);
  const bool wide = width() >= kNarrow;
  const std::pair<const char*, std::string> segments[] = {
      {"modeSystem", t.modeSystem()}, {"modeLight", t.modeLight()}, {"modeDark", t.modeDark()}};
  const QString icons[] = {QStringLiteral("\u25D0 "), QStringLiteral("\u2600 "),
                           QStringLiteral("\u263E ")};
  for (int i = 0; i < 3; ++i) {
    auto* segment = modes_->findChild<QPushButton*>(segments[i].first);
    if (!segment) continue;
    QString text = q(segments[i].second);
    // On a wide page the tick takes the place of the chosen segment's own sign: with light chosen
    // the signs are ◐, ✓ and ☾. The text starts from the plain label each time, so signs do not
    // pile up, and a narrow page shows the words alone.
    if (wide) text = (i == index ? QStringLiteral("\u2713 ") : icons[i]) + text;
    segment->setText(text);
  }
  percent_->setText(q(controls.percent));
  smaller_->setEnabled(controls.smaller);
  bigger_->setEnabled(controls.bigger);
  normal_->setEnabled(controls.normal);
}

}  // namespace morvane
