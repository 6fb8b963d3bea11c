// One layout (faceLayout) places a row's parts for painting and for finding the button
// under the mouse, so what is drawn and what is pressed agree. A row's height follows its
// lines; the view sums the heights, which costs arithmetic only, no widget.
#include "core/ui/views/face_list.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <utility>

#include "core/ui/format/money_tone.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/views/page_list.h"
#include "core/ui/views/row_activation.h"
#include "core/ui/views/row_delegate.h"

namespace morvane {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 8;
// Taken off a card's row above and below, so two neighbouring cards stand 4 + 4 = 8 pixels apart
// from this alone.
constexpr int kCardInset = 4;
constexpr int kAvatar = 40;
constexpr int kIcon = 24;
constexpr int kButtonHeight = 32;
constexpr int kButtonPadding = 12;
constexpr int kButtonIcon = 16;
constexpr int kMenuArrow = 12;
constexpr double kSmall = 0.85;

QFont boldOf(QFont font) {
  font.setWeight(QFont::DemiBold);
  return font;
}

QFont smallOf(const QFont& font) { return scaledFont(font, kSmall); }

// A button without text is a 32-pixel square, plus 12 for the arrow when it has choices. With an
// icon and a text 60 wide it takes 60 + 2 * 12 + 20 = 104. The font must be the one paintButton
// draws with.
int buttonWidth(const RowButton& button, const QFont& font) {
  const int arrow = button.choices.empty() ? 0 : kMenuArrow;
  if (button.text.isEmpty()) return kButtonHeight + arrow;
  const int icon = button.icon >= 0 ? kButtonIcon + 4 : 0;
  return QFontMetrics(font).horizontalAdvance(button.text) + 2 * kButtonPadding + icon + arrow;
}

// An icon wins over an avatar when a face has both; paintLead chooses in the same order. Icon
// numbers start at 0, and a negative one means no icon.
int leadSize(const RowFace& face) {
  if (face.icon >= 0) return kIcon;
  return face.avatar.isEmpty() ? 0 : kAvatar;
}

// The figure stands above its caption, so the wider of the two decides. The result is 0 when both
// are empty, and faceLayout then reserves nothing.
int figureWidth(const RowFace& face, const QFont& font) {
  const QFont caption = face.captionLarge ? font : smallOf(font);
  const int figure =
      QFontMetrics(face.figureBold ? boldOf(font) : font).horizontalAdvance(face.figure);
  return std::max(figure, QFontMetrics(caption).horizontalAdvance(face.caption));
}

// The tallest part decides. With a font 16 high, a small font 14 high, two lines and an avatar,
// the words take 16 + 2 * 14 = 44, more than the avatar's 40; the margins make it 60, and a card
// 68.
int rowHeight(const RowFace& face, const QFont& font) {
  const int big = QFontMetrics(font).height();
  const int small = QFontMetrics(smallOf(font)).height();
  const int words = big + static_cast<int>(face.lines.size()) * small;
  const int figures =
      face.figure.isEmpty() || face.caption.isEmpty() || face.captionLarge ? big : big + small;
  int inner = std::max({words, figures, leadSize(face)});
  if (!face.buttons.empty()) inner = std::max(inner, kButtonHeight);
  return inner + 2 * kMargin + (face.card ? 2 * kCardInset : 0);
}

// The places of a row's parts, in the coordinates of the rectangle given to faceLayout. A lead or
// figures the face lacks stay empty rectangles, which the painting code takes as nothing to draw.
struct FaceLayout {
  QRect card;
  QRect lead;
  QRect words;
  QRect figures;
  std::vector<QRect> buttons;  // in the face's order
};

// Shares out a row's width: buttons from the right edge, then the figures, then the lead from the
// left. The words get what remains, so a long title is cut and moves no other part.
FaceLayout faceLayout(const QRect& rect, const RowFace& face, const QFont& font) {
  FaceLayout at;
  at.card = face.card ? rect.adjusted(0, kCardInset, 0, -kCardInset) : rect;
  const QRect box = at.card.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const int middle = box.center().y();
  int right = box.right();
  at.buttons.resize(face.buttons.size());
  // Runs from the last button to the first, so that they read left to right in the face's order.
  // Testing before the decrement keeps the unsigned index from wrapping and passes over an empty
  // list.
  for (std::size_t i = face.buttons.size(); i-- > 0;) {
    const int width = buttonWidth(face.buttons[i], font);
    // right is the last pixel still free, hence the + 1: a button 40 wide ending at 99 starts at
    // 60. Then right becomes 55, which leaves pixels 56 to 59 as the gap to the next button.
    at.buttons[i] = QRect(right - width + 1, middle - kButtonHeight / 2, width, kButtonHeight);
    right -= width + kGap / 2;
  }
  // Buttons stand 4 apart; the other half of the gap makes it 8 between them and what comes
  // before.
  if (!face.buttons.empty()) right -= kGap / 2;
  if (const int width = figureWidth(face, font); width > 0) {
    at.figures = QRect(right - width + 1, box.top(), width, box.height());
    right -= width + kGap;
  }
  int left = box.left();
  if (const int size = leadSize(face); size > 0) {
    at.lead = QRect(left, middle - size / 2, size, size);
    // With an avatar text the space before the words grows from 8 to 12.
    left += size + kGap + (face.avatar.isEmpty() ? 0 : kGap / 2);
  }
  // When the other parts use up a narrow row, the words get a width of 0 and not a negative one.
  at.words = QRect(left, box.top(), std::max(0, right - left + 1), box.height());
  return at;
}

// The whole of a row's words when the room the layout gives them cuts its title or one of
// its lines to "…" (as paintWords draws them), else empty.
QString cutWords(const RowFace& face, const QRect& words, const QFont& font) {
  const QFont small = smallOf(font);
  bool cut = QFontMetrics(font).horizontalAdvance(face.title) > words.width();
  for (std::size_t i = 0; i < face.lines.size() && !cut; ++i) {
    int room = words.width();
    // The accent follows the last line and is never shortened, so that line has only the rest: in
    // 200 pixels with an accent of 60, a text wider than 140 counts as cut.
    if (i + 1 == face.lines.size() && !face.accent.isEmpty()) {
      QFont accentFont = small;
      if (face.accentBold) accentFont.setWeight(QFont::DemiBold);
      room -= QFontMetrics(accentFont).horizontalAdvance(face.accent);
    }
    cut = QFontMetrics(small).horizontalAdvance(face.lines[i]) > std::max(0, room);
  }
  if (!cut) return {};
  QStringList whole{face.title};
  for (const QString& line : face.lines) whole << line;
  // The list starts with the title, so there is a last entry even for a face without lines.
  if (!face.accent.isEmpty()) whole.back() += face.accent;
  return whole.join(QLatin1Char('\n'));
}

// Muted and plain text follow the palette; gain and loss take their colours from the money tones
// whatever the palette is.
QColor colourOf(FaceTone tone, const QPalette& palette) {
  switch (tone) {
    case FaceTone::muted:
      return palette.color(QPalette::Dark);
    case FaceTone::gain:
      return moneyToneColor(MoneyTone::gain);
    case FaceTone::loss:
      return moneyToneColor(MoneyTone::loss);
    case FaceTone::text:
      break;
  }
  return palette.color(QPalette::Text);
}

// Draws a row straight from its RowFace, which it fetches through the list and not through the
// model's roles. The indexes it gets must therefore belong to that list's own model.
class FaceDelegate : public RowDelegate {
 public:
  explicit FaceDelegate(FaceList* list) : RowDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const RowFace& face = list_->faces()->face(index);
    const FaceLayout at = faceLayout(option.rect, face, option.font);
    painter->save();
    // The card goes down before paintBackground, so that what that call draws lies on the card and
    // not under it.
    if (face.card) {
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
      painter->setBrush(option.palette.color(QPalette::Base));
      painter->drawRoundedRect(QRectF(at.card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    painter->restore();
    QStyleOptionViewItem inner = option;
    // The background is confined to the card, which leaves the space between cards free of it.
    inner.rect = at.card;
    const QStyleOptionViewItem opt = paintBackground(painter, inner, index);
    painter->save();
    paintLead(painter, opt, face, at.lead);
    paintWords(painter, opt, face, at.words);
    paintFigures(painter, opt, face, at.figures);
    for (std::size_t i = 0; i < face.buttons.size(); ++i)
      paintButton(painter, opt, face.buttons[i], at.buttons[i]);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // fitHeight adds up the same rowHeight. The two must keep using one measure, or the list's
    // fixed height would not match its rows.
    return {option.rect.width(), rowHeight(list_->faces()->face(index), option.font)};
  }

 private:
  // A number outside the list gives a null icon, so faces may be set before their icons. The
  // layout keeps the room for it either way.
  QIcon iconOf(int number) const {
    const auto& icons = list_->icons();
    return number >= 0 && number < static_cast<int>(icons.size())
               ? icons[static_cast<std::size_t>(number)]
               : QIcon();
  }

  void paintLead(QPainter* painter, const QStyleOptionViewItem& opt, const RowFace& face,
                 const QRect& box) const {
    if (box.isEmpty()) return;
    if (face.icon >= 0) {
      iconOf(face.icon).paint(painter, box);
      return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(opt.palette.color(QPalette::Midlight));
    painter->drawEllipse(box);
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(box, Qt::AlignCenter, face.avatar);
  }

  static void paintWords(QPainter* painter, const QStyleOptionViewItem& opt, const RowFace& face,
                         const QRect& box) {
    const QFont small = smallOf(opt.font);
    const QFontMetrics big(opt.font);
    const QFontMetrics fm(small);
    const int height = big.height() + static_cast<int>(face.lines.size()) * fm.height();
    // Centres the block of title and lines: in a box 48 high, a title of 16 and one line of 14
    // take 30, so the text starts 9 below the top.
    int y = box.top() + (box.height() - height) / 2;
    painter->setPen(opt.palette.color(QPalette::Text));
    QFont title = opt.font;
    title.setStrikeOut(face.titleStruck);
    painter->setFont(title);
    painter->drawText(QRect(box.left(), y, box.width(), big.height()), Qt::AlignLeft,
                      big.elidedText(face.title, Qt::ElideRight, box.width()));
    y += big.height();
    painter->setFont(small);
    for (std::size_t i = 0; i < face.lines.size(); ++i) {
      const bool last = i + 1 == face.lines.size();
      QRect line(box.left(), y, box.width(), fm.height());
      y += fm.height();
      if (!last || face.accent.isEmpty()) {
        painter->drawText(line, Qt::AlignLeft,
                          fm.elidedText(face.lines[i], Qt::ElideRight, line.width()));
        continue;
      }
      QFont accentFont = small;
      if (face.accentBold) accentFont.setWeight(QFont::DemiBold);
      const int accentWidth = QFontMetrics(accentFont).horizontalAdvance(face.accent);
      // The line's own text is shortened first, to leave the accent its full width. cutWords
      // repeats this sum, so a change here belongs there too.
      const QString plain =
          fm.elidedText(face.lines[i], Qt::ElideRight, std::max(0, line.width() - accentWidth));
      painter->drawText(line, Qt::AlignLeft, plain);
      // The accent starts where the text ends as shown, after any shortening.
      line.setLeft(line.left() + fm.horizontalAdvance(plain));
      painter->save();
      painter->setFont(accentFont);
      painter->setPen(colourOf(face.accentTone, opt.palette));
      painter->drawText(line, Qt::AlignLeft, face.accent);
      painter->restore();
    }
  }

  static void paintFigures(QPainter* painter, const QStyleOptionViewItem& opt, const RowFace& face,
                           const QRect& box) {
    if (box.isEmpty()) return;
    QFont figure = face.figureBold ? boldOf(opt.font) : opt.font;
    figure.setStrikeOut(face.figureStruck);
    const QFont caption = face.captionLarge ? opt.font : smallOf(opt.font);
    const int top = QFontMetrics(figure).height();
    const int below = face.caption.isEmpty() ? 0 : QFontMetrics(caption).height();
    const bool both = !face.figure.isEmpty() && !face.caption.isEmpty();
    int y = box.top() + (box.height() - (both ? top + below : std::max(top, below))) / 2;
    if (!face.figure.isEmpty()) {
      painter->setFont(figure);
      painter->setPen(colourOf(face.figureTone, opt.palette));
      painter->drawText(QRect(box.left(), y, box.width(), top), Qt::AlignRight, face.figure);
      // Only a drawn figure moves y down, so a caption alone takes the figure's place.
      y += top;
    }
    if (!face.caption.isEmpty()) {
      painter->setFont(caption);
      painter->setPen(colourOf(face.captionTone, opt.palette));
      painter->drawText(QRect(box.left(), y, box.width(), below), Qt::AlignRight, face.caption);
    }
  }

  // The style draws the picture of a push button, but there is no widget behind it: clicks and
  // tooltips find it through buttonAt.
  void paintButton(QPainter* painter, const QStyleOptionViewItem& opt, const RowButton& button,
                   const QRect& box) const {
    QStyleOptionButton b;
    b.rect = box;
    b.text = button.text;
    b.icon = iconOf(button.icon);
    b.iconSize = QSize(kButtonIcon, kButtonIcon);
    b.palette = opt.palette;
    b.fontMetrics = QFontMetrics(opt.font);
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    // Makes the style draw the menu arrow, for which buttonWidth has added room.
    if (!button.choices.empty()) b.features |= QStyleOptionButton::HasMenu;
    painter->setFont(opt.font);
    styleOf(opt)->drawControl(QStyle::CE_PushButton, &b, painter, opt.widget);
  }

  const FaceList* list_;
};

// Leaves out the title, which data already gives as the accessible text. Empty parts are skipped,
// so no stray commas appear.
QString accessibleDescription(const RowFace& face) {
  QStringList parts;
  for (const QString& line : face.lines) parts << line;
  if (!face.accent.isEmpty()) parts << face.accent;
  if (!face.figure.isEmpty()) parts << face.figure;
  if (!face.caption.isEmpty()) parts << face.caption;
  return parts.join(QStringLiteral(", "));
}

}  // namespace

FaceRows::FaceRows(QObject* parent) : KeyedRows(parent) {}

// The key is what tells rows apart in the merge, so each face needs its own.
void FaceRows::setFaces(std::vector<RowFace> faces) {
  mergeRows(std::move(faces), [](const RowFace& face) -> const std::string& { return face.key; });
}

QModelIndex FaceRows::indexOf(const std::string& key) const {
  const auto found = std::find_if(rows().begin(), rows().end(),
                                  [&](const RowFace& face) { return face.key == key; });
  return found == rows().end() ? QModelIndex() : index(static_cast<int>(found - rows().begin()));
}

// Does no range check: the index must be valid and within the rows. The reference holds only until
// the rows next change.
const RowFace& FaceRows::face(const QModelIndex& index) const {
  return rows()[static_cast<std::size_t>(index.row())];
}

QVariant FaceRows::data(const QModelIndex& index, int role) const {
  // The row test catches an index kept from before the list became shorter.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RowFace& row = face(index);
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row.title;
  if (role == Qt::AccessibleDescriptionRole) return accessibleDescription(row);
  return {};
}

FaceList::FaceList(QWidget* parent) : QListView(parent), faces_(new FaceRows(this)) {
  setModel(faces_);
  setItemDelegate(new FaceDelegate(this));
  setUpPageList(this);
  viewport()->setAutoFillBackground(false);
  onRowActivated(this, [this](const QModelIndex& index) {
    if (!index.isValid() || index.row() >= faces_->rowCount()) return;
    const RowFace& face = faces_->face(index);
    // A face that does not open is ignored here, though its buttons still work.
    if (face.opens) emit opened(face.key);
  });
  // A merge reports each row it changed; the height is fitted once after it.
  const auto refit = [this] {
    if (!merging_) fitHeight();
  };
  // Rows changed on the model without going through FaceList::setFaces get their height fitted
  // through these signals.
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(faces_, signal, this, refit);
  connect(faces_, &QAbstractItemModel::modelReset, this, refit);
  connect(faces_, &QAbstractItemModel::dataChanged, this, refit);
  fitHeight();
}

void FaceList::setFaces(std::vector<RowFace> faces) {
  {
    // The inner block ends before fitHeight is called. The flag then has its earlier value again,
    // also when the merge throws.
    const QScopedValueRollback<bool> merging(merging_, true);
    faces_->setFaces(std::move(faces));
  }
  fitHeight();
}

// A repaint is enough, since an icon's room has a fixed size and no row height depends on the
// picture.
void FaceList::setIcons(std::vector<QIcon> icons) {
  icons_ = std::move(icons);
  viewport()->update();
}

std::string FaceList::currentKey() const {
  const QModelIndex at = currentIndex();
  return at.isValid() ? faces_->face(at).key : std::string();
}

// Works in viewport coordinates and lays the row out again as painting does. The view's font has
// to match the one in the paint option, or presses would miss the drawn buttons. An unknown key
// gives an empty rectangle, which contains no point.
QRect FaceList::buttonRect(const QModelIndex& index, const std::string& button) const {
  if (!index.isValid()) return {};
  const RowFace& face = faces_->face(index);
  const FaceLayout at = faceLayout(visualRect(index), face, font());
  for (std::size_t i = 0; i < face.buttons.size(); ++i)
    if (face.buttons[i].key == button) return at.buttons[i];
  return {};
}

// Sets *row even when no button is hit, so row must not be null. An empty answer means no button,
// which is why a button needs a key that is not empty.
std::string FaceList::buttonAt(const QPoint& pos, QModelIndex* row) const {
  *row = indexAt(pos);
  if (!row->isValid()) return {};
  for (const RowButton& button : faces_->face(*row).buttons)
    if (buttonRect(*row, button.key).contains(pos)) return button.key;
  return {};
}

void FaceList::mousePressEvent(QMouseEvent* event) {
  QModelIndex row;
  const std::string button = buttonAt(event->position().toPoint(), &row);
  // Each press starts afresh, so a press whose release never came cannot pair with a later one.
  pressedButton_.clear();
  if (button.empty()) {
    QListView::mousePressEvent(event);
    return;
  }
  // A row's button is not the row: it neither opens the row nor makes it current.
  if (event->button() == Qt::LeftButton) {
    pressedButton_ = button;
    pressedRow_ = row;
  }
  event->accept();
}

void FaceList::mouseReleaseEvent(QMouseEvent* event) {
  QModelIndex row;
  const std::string button = buttonAt(event->position().toPoint(), &row);
  // Takes the remembered button and clears it in one step, so every way out of this method leaves
  // nothing pressed.
  const std::string pressed = std::exchange(pressedButton_, std::string());
  // The base view hears of the release only when neither end was on a button. Dragging from a
  // button onto its row therefore does not open the row.
  if (button.empty() && pressed.empty()) {
    QListView::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  // Press and release must meet on the same button of the same row; sliding off before letting go
  // cancels the press.
  if (event->button() != Qt::LeftButton || button != pressed || row != pressedRow_) return;
  const RowFace& face = faces_->face(row);
  const auto held = std::find_if(face.buttons.begin(), face.buttons.end(),
                                 [&](const RowButton& b) { return b.key == button; });
  // A button with choices reports nothing itself: it opens its menu at its lower left corner, and
  // the choice taken there is reported.
  if (held != face.buttons.end() && !held->choices.empty()) {
    const QRect at = buttonRect(row, button);
    offer(face, {*held}, viewport()->mapToGlobal(at.bottomLeft()));
    return;
  }
  emit this->pressed(face.key, button);
}

void FaceList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the pair has pressed the button already; the release that ends
  // the double click presses nothing.
  pressedButton_.clear();
  QModelIndex row;
  // Kept from the base view, which would otherwise take it for a double click on the row.
  if (!buttonAt(event->position().toPoint(), &row).empty()) {
    event->accept();
    return;
  }
  QListView::mouseDoubleClickEvent(event);
}

void FaceList::contextMenuEvent(QContextMenuEvent* event) {
  // A menu asked for by keyboard has no useful mouse position, so it belongs to the current row
  // and opens at that row's centre.
  const QModelIndex row =
      event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
  if (!row.isValid() || faces_->face(row).buttons.empty()) return;
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : viewport()->mapToGlobal(visualRect(row).center());
  const RowFace& face = faces_->face(row);
  offer(face, face.buttons, at);
}

// Shows the actions as a menu and waits for the answer. Closing the menu without a choice emits
// nothing.
void FaceList::offer(const RowFace& face, const std::vector<RowButton>& buttons, const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("row-actions"));
  const auto add = [&](const std::string& key, const QString& text) {
    // A menu reads "&" as the mark of a shortcut letter, so it is taken out: "Save &as" becomes
    // "Save as".
    QAction* action = menu.addAction(QString(text).remove('&'));
    action->setObjectName(QString::fromStdString(key));
    action->setData(QString::fromStdString(key));
  };
  for (const RowButton& button : buttons) {
    // A button with choices is not listed itself, its choices stand in its place. One with only an
    // icon is named by its tooltip.
    if (button.choices.empty())
      add(button.key, button.text.isEmpty() ? button.toolTip : button.text);
    for (const RowChoice& choice : button.choices) add(choice.key, choice.text);
  }
  // The rows may change while the menu is open: what was chosen is reported by key.
  const std::string key = face.key;
  QPointer<FaceList> self(this);
  // exec runs an event loop of its own, so face and buttons may refer to rows that are gone once
  // it returns. From here on only the copied key and the action's data may be read.
  if (QAction* chosen = menu.exec(at); chosen && self)
    emit pressed(key, chosen->data().toString().toStdString());
}

bool FaceList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex row;
    const std::string key = buttonAt(help->pos(), &row);
    if (!key.empty()) {
      for (const RowButton& button : faces_->face(row).buttons) {
        // A button without a tooltip falls through to the check for cut words below.
        if (button.key != key || button.toolTip.isEmpty()) continue;
        QToolTip::showText(help->globalPos(), button.toolTip, viewport(), buttonRect(row, key));
        return true;
      }
    }
    // Words cut to "…" by the row's width show whole under the pointer, as plain text.
    if (const QModelIndex at = indexAt(help->pos()); at.isValid()) {
      const RowFace& face = faces_->face(at);
      const QRect rect = visualRect(at);
      // Laying the row out again gives the very width the words were painted in, so the tooltip
      // appears just when something was cut.
      const QString whole = cutWords(face, faceLayout(rect, face, font()).words, font());
      if (!whole.isEmpty()) {
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(whole), viewport(), rect);
        return true;
      }
    }
  }
  return QListView::viewportEvent(event);
}

void FaceList::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // Row heights come from font metrics, so the sum is out of date after either change.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitHeight();
}

void FaceList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (!current.isValid()) return;
  // The page scrolls, not the list: bring the row into the page's view.
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    // The nearest scroll area that has content is used, and the search stops there.
    if (!area || !area->widget()) continue;
    const QRect row = visualRect(current);
    const QPoint top = viewport()->mapTo(area->widget(), row.topLeft());
    // Asks for the row's middle with half its height and 1 more around it, which covers the whole
    // row: one 60 high at 300 asks for 330 with a margin of 31, so 299 to 361.
    area->ensureVisible(top.x(), top.y() + row.height() / 2, 0, row.height() / 2 + 1);
    return;
  }
}

// Makes the list exactly as tall as its rows, which leaves the scrolling to the page. Without rows
// only the frame's height remains.
void FaceList::fitHeight() {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  int height = 0;
  for (const RowFace& face : faces_->rows()) height += rowHeight(face, option.font);
  setFixedHeight(height + 2 * frameWidth());
}

}  // namespace morvane
