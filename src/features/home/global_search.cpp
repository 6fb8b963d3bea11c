// Every list change and every bill answer hands the model's rows to the section lists,
// which follow them by key; a bill answer for an older query is dropped by the model, so
// the rows always belong to the latest text.
#include "features/home/global_search.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/list_scope.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/face_list.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The values index the faces built in rebuild(), and so must keep the order of lists_, headings_,
// the object names and icons in the constructor, and the titles in rebuild().
enum Section { bills, parties, items, serials };

// The first `most` rows of a live list (none while it loads): a short query matches
// thousands of parties or products, of which a section shows a handful.
template <class T>
std::vector<T> valuesOf(const AsyncValue<std::vector<T>>& value,
                        std::size_t most = std::numeric_limits<std::size_t>::max()) {
  const auto* v = value.valueOrNull();
  if (!v) return {};
  // Only the rows that are returned get copied. With a limit of 5, a list of 3000 gives 5 rows and
  // a list of 3 gives 3, since the smaller number sets the end.
  return std::vector<T>(v->begin(),
                        v->begin() + static_cast<std::ptrdiff_t>(std::min(most, v->size())));
}

bool mayOpenProducts(ProviderContainer& c) {
  if (!c.read(canWriteProvider)) return false;
  for (const auto& right : c.read(rightsProvider))
    if (right == "items" || right == "stock") return true;
  return false;
}

}  // namespace

// Builds the field and, inside one scroll area, four hidden pairs of heading and list that live as
// long as the dialog; later changes only fill, show or hide them. The parent also supplies the
// texts, so it must sit below the text scope.
SearchDialog::SearchDialog(ProviderContainer& container, QWidget* parent,
                           std::function<void(const std::string&)> pushPage)
    : QDialog(parent), container_(container), pushPage_(std::move(pushPage)) {
  setObjectName(QStringLiteral("search-dialog"));
  const auto& texts = TextScope::of(parent);
  auto* column = new QVBoxLayout(this);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("search-field"));
  field_->setPlaceholderText(q(texts.searchAnything()));
  // The style's own icon stands in where the platform has no icon theme with that name.
  field_->addAction(QIcon::fromTheme(QStringLiteral("edit-find"),
                                     style()->standardIcon(QStyle::SP_FileDialogContentsView)),
                    QLineEdit::LeadingPosition);
  column->addWidget(field_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* results = new QWidget(scroll);
  auto* list = new QVBoxLayout(results);
  list->setContentsMargins(0, 0, 0, 0);
  nothing_ = new QLabel(results);
  nothing_->setObjectName(QStringLiteral("search-nothing"));
  nothing_->hide();
  list->addWidget(nothing_);
  const char* names[] = {"search-bills", "search-parties", "search-items", "search-serials"};
  const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DirHomeIcon,
                                          QStyle::SP_DriveHDIcon, QStyle::SP_FileDialogInfoView};
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    auto* heading = new QLabel(results);
    heading->setProperty("textStyle", QStringLiteral("titleMedium"));
    heading->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: 500;"));
    heading->hide();
    list->addWidget(heading);
    auto* rows = new FaceList(results);
    rows->setObjectName(QLatin1String(names[i]));
    // Each list gets a single icon, which is why rebuild() gives each row the icon index 0.
    rows->setIcons({style()->standardIcon(icons[i])});
    rows->hide();
    // Rows without a route, such as products the person may not open, are missing from routes_, so
    // opening one does nothing. The path is copied because openPath() closes the dialog before it
    // uses the path, and a rebuild clears the map.
    connect(rows, &FaceList::opened, this, [this](const std::string& key) {
      const auto route = routes_.find(key);
      if (route != routes_.end()) openPath(std::string(route->second));
    });
    list->addWidget(rows);
    headings_[i] = heading;
    lists_[i] = rows;
  }
  list->addStretch(1);
  scroll->setWidget(results);
  column->addWidget(scroll, 1);
  setMaximumSize(560, 560);
  resize(560, 560);
  connect(field_, &QLineEdit::textChanged, this, &SearchDialog::onTextChanged);
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (const auto target = model_.enterTarget()) openPath(*target);
  });
  // These two watches are set once and kept for the dialog's life, unlike the list watches, which
  // are replaced with each query.
  rightsWatch_ = container_.listen(billSightProvider, [this] { readLists(); });
  gridWatch_ = container_.listen(gridProvider, [this] { readLists(); });
  model_.setMayOpenProducts(mayOpenProducts(container_));
  // The query is still empty here, so this first pass sets the titles and leaves all four sections
  // hidden.
  rebuild();
  field_->setFocus();
}

// The model must take the text first, because watchLists() and readLists() both ask it for the
// trimmed query. Each edit gets a new ticket, even one that only adds a trailing space, so the
// bill rows are emptied and read again. An empty query has no ticket and starts no read.
void SearchDialog::onTextChanged(const QString& text) {
  const auto ticket = model_.setQuery(text.toStdString());
  watchLists();
  readLists();
  if (!ticket) return;
  auto queries = container_.read(queriesProvider);
  // The background task gets its own copies of the query and the sight: the model stays with the
  // UI thread and may already hold a newer text when the task runs.
  const std::string query = model_.query();
  const BillSight sight = container_.read(billSightProvider);
  // The dialog is deleted on close, perhaps before the bills arrive; the answer then finds a null
  // pointer and stops.
  QPointer<SearchDialog> self(this);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([queries, query, sight] { return queries->findBills(query, sight); },
                        [self, ticket = *ticket](BackgroundResult<std::vector<BillSummary>>& r) {
                          if (!self) return;
                          if (self->model_.billsAnswered(ticket, r.value())) self->rebuild();
                        });
}

// Moves the three list watches to the current query. The old ones are dropped before the empty
// check, so that clearing the field leaves no list followed.
void SearchDialog::watchLists() {
  partiesWatch_ = {};
  itemsWatch_ = {};
  serialsWatch_ = {};
  if (model_.query().empty()) return;
  const std::string query = model_.query();
  partiesWatch_ = container_.listen(partiesProvider(query), [this] { readLists(); });
  itemsWatch_ = container_.listen(itemsProvider(query), [this] { readLists(); });
  serialsWatch_ = container_.listen(serialHistoryProvider(SerialHistoryFilter{std::nullopt, query}),
                                    [this] { readLists(); });
}

// Brings the model up to date from the providers, whichever watch fired, then redraws. The bill
// rows are not read here; setSight() only takes out those no longer allowed.
void SearchDialog::readLists() {
  model_.setMayOpenProducts(mayOpenProducts(container_));
  const UserGrid grid = container_.read(gridProvider);
  // The sight has to be set before the serial moves are handed over, since setSerials() filters by
  // the sight the model holds at that moment.
  model_.setSight(container_.read(billSightProvider), grid.can("party_balance", "view"),
                  grid.can("item_sale_price", "view"));
  const std::string query = model_.query();
  if (!query.empty()) {
    model_.setParties(
        valuesOf(container_.read(partiesProvider(query)), GlobalSearchModel::kPartyRows));
    model_.setItems(valuesOf(container_.read(itemsProvider(query)), GlobalSearchModel::kItemRows));
    // Serial moves are passed without a limit: the model still has to filter them by sight and
    // group them, so a cut here could drop moves from the middle of a group.
    model_.setSerials(
        valuesOf(container_.read(serialHistoryProvider(SerialHistoryFilter{std::nullopt, query}))));
  } else {
    model_.setParties({});
    model_.setItems({});
    model_.setSerials({});
  }
  rebuild();
}

// Turns the model's rows into faces and hands all four sections to the lists, including the empty
// ones, so that rows of an earlier query disappear. The routes are rebuilt in the same pass and
// therefore match the rows shown.
void SearchDialog::rebuild() {
  const auto& texts = TextScope::of(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
  const bool asked = !model_.query().empty();
  nothing_->setText(q(texts.noResults()));
  nothing_->setVisible(asked && model_.empty());
  std::array<std::vector<RowFace>, 4> faces;
  routes_.clear();
  // Makes one row. The key identifies the row across rebuilds and also finds its route, so it has
  // to be unique within the dialog; the prefix for each section keeps a bill and a party with the
  // same id apart. The route is stored before the face is moved away, as it needs the face's key.
  const auto add = [&](Section section, std::string key, std::string title,
                       std::vector<std::string> lines, std::string figure,
                       std::optional<std::string> route) {
    RowFace face;
    face.key = std::move(key);
    face.icon = 0;
    face.title = q(title);
    for (const auto& line : lines)
      if (!line.empty()) face.lines.push_back(q(line));
    face.figure = q(figure);
    face.opens = route.has_value();
    if (route) routes_[face.key] = std::move(*route);
    faces[section].push_back(std::move(face));
  };
  if (asked) {
    for (const auto& bill : model_.bills()) {
      add(bills, "search-bill-" + bill.invoice.id,
          bill.number + "  " + bill.partyName.value_or(texts.walkIn()), {bill.invoice.invoiceDate},
          Money(bill.invoice.totalPaise).format(), GlobalSearchModel::billRoute(bill));
    }
    for (const auto& party : model_.parties()) {
      add(parties, "search-party-" + party.party.id, party.party.name,
          {party.party.phone.value_or("")},
          model_.showsBalances() ? Money(party.balancePaise).format() : std::string(),
          GlobalSearchModel::partyRoute(party));
    }
    // Products are listed even for a person who may not open them; such a row gets no route and is
    // for reading only.
    for (const auto& item : model_.items()) {
      add(items, "search-item-" + item.item.id, item.item.name, {},
          model_.showsSalePrices() ? Money(item.item.salePricePaise).format() : std::string(),
          model_.mayOpenProducts() ? std::optional(GlobalSearchModel::itemRoute(item))
                                   : std::nullopt);
    }
    const std::string today = businessToday(container_);
    std::set<std::string> serialsSeen;
    for (const auto& group : model_.serials()) {
      std::vector<std::string> lines;
      for (const auto& move : group.moves) lines.push_back(serialMoveText(texts, move, today));
      // The same serial on a second product is a row of its own.
      std::string key = "search-serial-" + group.serial;
      // Serial A1 on products 7 and 9 gives the keys search-serial-A1 and search-serial-A1@9. With
      // one shared key the second row would take over the first one's route.
      if (!serialsSeen.insert(group.serial).second) key += "@" + group.itemId;
      // Reading the first move is valid because serialGroups() creates a group only together with
      // a move.
      add(serials, std::move(key), group.serial + "  \u00b7  " + group.moves.front().itemName,
          std::move(lines), "", serialRoute(group.moves));
    }
  }
  const std::string titles[] = {texts.billsLabel(), texts.parties(), texts.items(),
                                texts.psSerials()};
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    // Taken before the faces are moved into the list, after which the vector can no longer tell.
    const bool shown = !faces[i].empty();
    headings_[i]->setText(q(titles[i]));
    lists_[i]->setFaces(std::move(faces[i]));
    // Compares with isHidden(), the widget's own flag. isVisible() would be false for every
    // section until the dialog itself is on screen, as in the constructor's rebuild. Sections
    // already in the right state are left alone.
    if (headings_[i]->isHidden() == shown) headings_[i]->setVisible(shown);
    if (lists_[i]->isHidden() == shown) lists_[i]->setVisible(shown);
  }
}

// Places the dialog at each show. Over a window at x 100 that is 1200 wide, a dialog of 560 lands
// at 100 + (1200 - 560) / 2 = 420, and 48 below the window's top. Without a parent the default
// position stays.
void SearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  if (!over) return;
  const QRect area = over->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + 48);
}

void SearchDialog::openPath(const std::string& path) {
  // The function and the container are taken out first, because closing starts the deletion of a
  // dialog made by openSearch(); nothing after accept() touches a member.
  auto push = pushPage_;
  ProviderContainer* c = &container_;
  accept();
  if (push) {
    push(path);
  } else {
    c->read(routerProvider)->push(path);
  }
}

SearchDialog* openSearch(QWidget* context, ProviderContainer& container) {
  // Parented to the page area, not the window: the window sits above the text scope.
  auto* dialog = new SearchDialog(container, context);
  // The dialog deletes itself when closed, and open() returns without waiting for that, so a
  // caller that keeps the returned pointer must guard it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace morvane
