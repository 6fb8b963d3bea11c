// The page is made once; each change of the godowns, firms, rights or the counter choice
// sets its cards, the empty state and the counter's drop-down in place, so a change from
// another counter keeps a focused pencil or the open drop-down and the scroll.
#include "features/godowns/godowns_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/spinner.h"
#include "features/godowns/godown_dropdown.h"
#include "features/godowns/godown_form.h"
#include "features/godowns/godown_page_parts.h"
#include "features/godowns/godowns.h"
#include "features/godowns/godowns_page_model.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The icon theme is asked first; the style's standard icon stands in when the theme has no icon of
// that name.
QIcon placeIcon(const QWidget* w, bool van) {
  return van ? QIcon::fromTheme(QStringLiteral("vehicle"),
                                w->style()->standardIcon(QStyle::SP_DriveNetIcon))
             : QIcon::fromTheme(QStringLiteral("warehouse"),
                                w->style()->standardIcon(QStyle::SP_DirHomeIcon));
}

// Gives an empty T when there is no value, so a list that failed to load is shown like an empty
// one.
template <class T>
T valueOr(const AsyncValue<T>& v) {
  const auto* value = v.valueOrNull();
  return value ? *value : T{};
}

}  // namespace

// One card of the list: a picture, the name over its line, the "Main" tag of a main
// godown and the pencil of a godown the person may edit. Made once per godown and set in
// place; a tap runs the screen's tap of the card's key.
class GodownCard : public GodownTapCard {
 public:
  GodownCard(std::function<void()> onTap, std::function<void()> onEdit, QWidget* parent)
      : GodownTapCard(std::move(onTap), parent) {
    auto* row = new QHBoxLayout(this);
    picture_ = new QLabel(this);
    row->addWidget(picture_);
    auto* texts = new QVBoxLayout();
    heading_ = new QLabel(this);
    heading_->setProperty("textStyle", QStringLiteral("titleMedium"));
    texts->addWidget(heading_);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("godown-card-line"));
    line_->setWordWrap(true);
    texts->addWidget(line_);
    row->addLayout(texts, 1);
    tag_ = new QLabel(this);
    tag_->setProperty("chip", true);
    row->addWidget(tag_);
    pencil_ = new QToolButton(this);
    pencil_->setObjectName(QStringLiteral("godown-edit"));
    pencil_->setAutoRaise(true);
    pencil_->setIcon(QIcon::fromTheme(QStringLiteral("document-edit"),
                                      style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    // Connected even when onEdit is empty, as it is for the main godown cards. Calling an empty
    // std::function throws, so the pencil of such a card must stay hidden; showBody passes
    // editable as false for them.
    connect(pencil_, &QToolButton::clicked, this, std::move(onEdit));
    row->addWidget(pencil_);
  }

  // Called on each refresh for new and kept cards alike, so it must set everything that can
  // change, including hiding what an earlier call showed.
  void set(const std::string& key, const QIcon& icon, const std::string& title,
           const std::string& line, const QString& tag, const QString& editTip, bool editable) {
    setObjectName(q(key));
    // The picture is drawn again only when the icon's cache key differs from the one last shown.
    if (icon.cacheKey() != iconKey_) {
      picture_->setPixmap(icon.pixmap(24, 24));
      iconKey_ = icon.cacheKey();
    }
    heading_->setText(q(title));
    line_->setText(q(line));
    // A hidden label takes no room in the layout, so a card without a line has no gap under its
    // name.
    line_->setVisible(!line.empty());
    tag_->setText(tag);
    tag_->setVisible(!tag.isEmpty());
    pencil_->setToolTip(editTip);
    pencil_->setVisible(editable);
  }

 private:
  QLabel* picture_;
  QLabel* heading_;
  QLabel* line_;
  QLabel* tag_;
  QToolButton* pencil_;
  qint64 iconKey_ = 0;
};

// Building needs the texts of a TextScope. If none can be found yet, the widget stays empty and
// event tries again when its parent changes.
GodownsScreen::GodownsScreen(ProviderContainer& container, Open open, QWidget* parent)
    : QWidget(parent), container_(container), open_(std::move(open)) {
  setObjectName(QStringLiteral("godowns-screen"));
  ensureBuilt();
}

bool GodownsScreen::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

// Defined here, where KeptWidgets and GodownCard are complete; the header only declares them, and
// the unique_ptr cannot delete an incomplete type.
GodownsScreen::~GodownsScreen() = default;

void GodownsScreen::ensureBuilt() {
  if (built_ || !TextScope::find(this)) return;
  // Set before any widget is made, so a further call, such as one from a later parent change,
  // cannot add a second layout and second listeners.
  built_ = true;
  const auto& t = TextScope::of(this);
  auto* page = new QVBoxLayout(this);
  auto* bar = godownTopBar(this, page, q(t.manageGodowns()));
  auto* transfers = godownTextButton(this, "open-transfers", q(t.transferStock()));
  transfers->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  bar->addWidget(transfers);
  add_ = new QPushButton(q(t.addGodown()), this);
  add_->setObjectName(QStringLiteral("godown-add"));
  add_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  bar->addWidget(add_);
  column_ = godownPageColumn(this, page);
  buildBody();

  connect(transfers, &QPushButton::clicked, this, [this] {
    if (open_) open_("/transfers");
  });
  connect(add_, &QPushButton::clicked, this,
          [this] { showGodownForm(this, container_, std::nullopt); });

  // The listeners are added after buildBody because showBody uses the widgets made there. The
  // subscriptions sit in watches_, the last member, so they are destroyed before the other members
  // that a refresh reads.
  auto refresh = [this] { showBody(); };
  watches_.push_back(container_.listen(allGodownsProvider, refresh));
  watches_.push_back(container_.listen(allFirmsProvider, refresh));
  watches_.push_back(container_.listen(editRightsProvider, refresh));
  watches_.push_back(container_.listen(canWriteProvider, refresh));
  watches_.push_back(container_.listen(counterGodownProvider, refresh));
  // The first fill is done by hand, so the page does not depend on a listener being called for
  // values that are already there.
  showBody();
}

// Makes the spinner, the card area, the empty state and the counter section once, in their order
// from top to bottom. Nothing is chosen here: showBody decides which of them are visible.
void GodownsScreen::buildBody() {
  const auto& t = TextScope::of(this);
  QWidget* body = column_->parentWidget();
  spinner_ = new Spinner(body);
  column_->addWidget(spinner_);
  auto* cards = new QVBoxLayout();
  cards->setContentsMargins(0, 0, 0, 0);
  column_->addLayout(cards);
  cards_ = std::make_unique<KeptWidgets<GodownCard>>(cards);

  empty_ = new QWidget(body);
  auto* inner = new QVBoxLayout(empty_);
  auto* icon = new QLabel(empty_);
  icon->setPixmap(placeIcon(this, false).pixmap(56, 56));
  inner->addWidget(icon, 0, Qt::AlignHCenter);
  auto* text = new QLabel(q(t.godownListEmpty()), empty_);
  text->setObjectName(QStringLiteral("godown-empty"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  inner->addWidget(text);
  addFirst_ = new QPushButton(q(t.addFirstGodown()), empty_);
  addFirst_->setObjectName(QStringLiteral("godown-add-first"));
  connect(addFirst_, &QPushButton::clicked, this,
          [this] { showGodownForm(this, container_, std::nullopt); });
  inner->addWidget(addFirst_, 0, Qt::AlignHCenter);
  column_->addWidget(empty_);

  counter_ = new QWidget(body);
  auto* counter = new QVBoxLayout(counter_);
  counter->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(q(t.godownThisCounter()), counter_);
  heading->setProperty("textStyle", QStringLiteral("titleSmall"));
  counter->addWidget(heading);
  counter->addWidget(new QLabel(q(t.godownThisCounterHint()), counter_));
  const auto stored = container_.read(counterGodownProvider);
  // Two kinds of none become one: no value yet, and a value saying that the shop is chosen. The
  // drop-down starts with the same choice, so the first showBody sets it again only if it has
  // changed.
  shownCounter_ = stored.valueOrNull() ? *stored.valueOrNull() : std::nullopt;
  dropdown_ = new GodownDropdown(
      container_, t, GodownChoice{shownCounter_},
      [this](const std::optional<std::string>& id) {
        // The drop-down only stores the choice. The notifier publishes it, and the listener on
        // counterGodownProvider brings it back through showBody, the same way as a change made
        // elsewhere.
        container_.notifier(counterGodownProvider).set(id);
      },
      counter_);
  dropdown_->setObjectName(QStringLiteral("counter-godown"));
  counter->addWidget(dropdown_);
  column_->addWidget(counter_);
}

// Reads everything afresh, whichever provider changed, and applies it to the existing widgets. The
// rights come first because the add button is set even while the lists are loading.
void GodownsScreen::showBody() {
  const auto& t = TextScope::of(this);
  const bool canEdit =
      canEditGodowns(container_.read(editRightsProvider), container_.read(canWriteProvider));
  add_->setVisible(canEdit);
  const auto godownsValue = container_.read(allGodownsProvider);
  const auto firmsValue = container_.read(allFirmsProvider);
  // Both lists are awaited: without the firms, the number of main cards and the firm names under
  // the godowns would be wrong for a moment.
  const bool loading = godownsValue.isLoading() || firmsValue.isLoading();
  spinner_->setVisible(loading);
  if (loading) {
    cards_->show({}, [](const std::string&) -> GodownCard* { return nullptr; });
    empty_->hide();
    counter_->hide();
    return;
  }
  // Kept as a member because edit looks up the tapped godown in it later.
  godowns_ = valueOr(godownsValue);
  const auto firms = valueOr(firmsValue);
  const auto mains = mainGodownCards(t, firms);
  std::vector<std::string> keys;
  for (const auto& card : mains) keys.push_back(card.key);
  // The prefix keeps godown keys apart from main card keys, which start with "godown-main-". With
  // firms f1 and f2 and a godown g7 the keys are "godown-main-f1", "godown-main-f2" and "id:g7".
  for (const auto& g : godowns_) keys.push_back("id:" + g.id);
  // Runs for a key that needs a new card. It captures the id and not the godown, so a kept card
  // never holds old data: "id:g7" without its first three characters is "g7". A main card gets
  // empty functions.
  const auto shown = cards_->show(keys, [this](const std::string& key) {
    const bool main = !key.starts_with("id:");
    const std::string id = main ? std::string() : key.substr(3);
    std::function<void()> tap;
    if (!main) tap = [this, id] { edit(id); };
    return new GodownCard(tap, tap, column_->parentWidget());
  });
  // The cards are addressed by position in the order of keys, main cards first. With two main
  // cards, the third godown is at index 2 + 2 = 4, so keys and these two loops must change
  // together.
  for (std::size_t i = 0; i < mains.size(); ++i)
    shown[i]->set(mains[i].key, placeIcon(this, false), mains[i].title, mains[i].subtitle,
                  q(t.godownMainTag()), {}, false);
  for (std::size_t i = 0; i < godowns_.size(); ++i) {
    const Godown& g = godowns_[i];
    // The object name follows the godown's name, while the card is kept under its id. A rename
    // therefore updates the same card instead of replacing it.
    shown[mains.size() + i]->set("godown-" + g.name, placeIcon(this, g.kind == "van"), g.name,
                                 godownCardLine(t, g, firms), {}, q(t.edit()), canEdit);
  }
  // Main godown cards do not count: with no godowns the empty state shows below them, and the
  // counter section is hidden because only the shop could be chosen.
  empty_->setVisible(godowns_.empty());
  addFirst_->setVisible(canEdit);
  counter_->setVisible(!godowns_.empty());
  const auto stored = container_.read(counterGodownProvider);
  const auto counter = stored.valueOrNull() ? *stored.valueOrNull() : std::nullopt;
  // The drop-down is touched only when the choice differs, so a refresh for another reason, such
  // as a renamed firm, does not reset it.
  if (counter != shownCounter_) {
    shownCounter_ = counter;
    dropdown_->setChoice(GodownChoice{counter});
  }
}

// The godown is read when its card is tapped: the list may have changed since the card
// was made. Only a person who may edit godowns opens the form.
void GodownsScreen::edit(const std::string& godownId) {
  // Checked again here because a card's tap stays connected when the right is missing; showBody
  // hides only the pencil.
  if (!canEditGodowns(container_.read(editRightsProvider), container_.read(canWriteProvider)))
    return;
  for (const Godown& g : godowns_)
    if (g.id == godownId) showGodownForm(this, container_, g);
}

}  // namespace morvane
