// The search field, the title, the filter chips, the summary and the list of bills are made
// once; after every change of the list, the filters or the viewer's rights the chips take
// their texts and states in place and the bills follow by id, so typing never loses the
// field or a focused chip and a live change keeps the list's scroll and current row. Switching
// between the unfiltered and the filtered list follows the other provider, so the list shows its
// spinner again then.
#include "features/documents/documents_screen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/chip_bar.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/face_list.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/floating_button.h"
#include "features/documents/bill_tile_model.h"
#include "features/documents/bills_from_orders.h"
#include "features/documents/document_widgets.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_providers.h"
#include "features/reports/report_dates.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QDate dayOf(const std::string& ymd) { return QDate::fromString(q(ymd), Qt::ISODate); }
std::string ymdOf(const QDate& day) { return day.toString(Qt::ISODate).toStdString(); }

// A saved document's row as its tile shows it: who it is for, the walk-in line, the number
// and date with the due mark (red when overdue), the total and the status in its colour.
RowFace billFace(const BillTileModel& model, const AppLocalizations& t) {
  RowFace face;
  face.key = model.bill().invoice.id;
  face.card = true;
  face.title = q(model.title(t));
  if (model.walkInLine()) face.lines.push_back(q(t.walkIn()));
  QString numberAndDate = q(model.numberAndDate());
  // Either kind of mark gets the separator, but an overdue one goes into the accent with its own
  // tone and weight, while any other is joined to the line's text.
  if (const auto mark = model.dueMark(t)) {
    numberAndDate += QStringLiteral(" · ");
    if (mark->overdue) {
      face.accent = q(mark->text);
      face.accentTone = FaceTone::loss;
      face.accentBold = true;
    } else {
      numberAndDate += q(mark->text);
    }
  }
  face.lines.push_back(numberAndDate);
  face.figure = q(model.total());
  face.figureBold = true;
  face.figureStruck = model.struckThrough();
  face.caption = q(model.status(t));
  switch (model.statusColour()) {
    case StatusColour::outline:
      face.captionTone = FaceTone::muted;
      break;
    case StatusColour::settled:
      face.captionTone = FaceTone::gain;
      break;
    case StatusColour::due:
      face.captionTone = FaceTone::loss;
      break;
  }
  return face;
}

}  // namespace

// Most widgets are made here once and filled by redraw(). Provider changes call live_.request(),
// which leads to redraw(), while a filter change goes through follow(), which picks the provider
// again and redraws directly. follow() comes last because it draws at once and needs the widgets
// above it.
DocumentsScreen::DocumentsScreen(ProviderContainer& container, std::string type, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::move(type)),
      live_(*this, [this] { redraw(); }) {
  setObjectName(QStringLiteral("documents-screen"));
  auto* page = new QVBoxLayout(this);
  auto* header = new QHBoxLayout();
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("docs-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  header->addWidget(title_, 1);
  repeat_ = new QToolButton(this);
  repeat_->setObjectName(QStringLiteral("open-repeat-bills"));
  repeat_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  connect(repeat_, &QToolButton::clicked, this,
          [this] { container_.read(routerProvider)->push("/repeat-bills"); });
  header->addWidget(repeat_);
  page->addLayout(header);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("docs-search"));
  search_->setClearButtonEnabled(true);
  // Each change of the text goes through follow(), as the search is part of the filtered query and
  // may also switch the list between its two providers.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filters_.search = text.toStdString();
    follow();
  });
  page->addWidget(search_);
  auto* holder = new QWidget(this);
  QVBoxLayout* body = narrowPageColumn(holder);
  // body_ takes what stands above the list: the orders button at index 0, chips, summary and
  // state_. bills_ is added to body after it, so inserting into body_ does not disturb the list.
  body_ = new QVBoxLayout();
  body->addLayout(body_);
  chips_ = new ChipBar(body->parentWidget());
  chips_->setObjectName(QStringLiteral("docs-filters"));
  body_->addWidget(chips_);
  summary_ = new QLabel(body->parentWidget());
  summary_->setObjectName(QStringLiteral("filter-summary"));
  summary_->setProperty("textStyle", QStringLiteral("titleSmall"));
  QFont bold = summary_->font();
  bold.setWeight(QFont::DemiBold);
  summary_->setFont(bold);
  summary_->hide();
  body_->addWidget(summary_);
  state_ = new QVBoxLayout();
  body_->addLayout(state_);
  partyIcon_ = style()->standardIcon(QStyle::SP_DirHomeIcon);
  datesIcon_ = style()->standardIcon(QStyle::SP_FileDialogInfoView);
  dueIcon_ = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  bills_ = new FaceList(body->parentWidget());
  bills_->setObjectName(QStringLiteral("docs-list"));
  connect(bills_, &FaceList::opened, this,
          [this](const std::string& id) { container_.read(routerProvider)->push("/bill/" + id); });
  bills_->hide();
  body->addWidget(bills_);
  body->addSpacing(88);  // room under the last bill for the floating button
  body->addStretch(1);
  page->addWidget(holder, 1);

  // The handlers ask live_ for a redraw rather than drawing themselves. The returned subscriptions
  // are stored in watches_ so that listening goes on after the constructor.
  auto again = [this] { live_.request(); };
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  // Kept loaded so that a picked party's name can be looked up at once.
  watches_.push_back(container_.listen(partiesProvider(std::string()), [] {}));
  follow();
}

void DocumentsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The texts are first drawn in the constructor, and the language found at show time may differ
  // from the one used then or at a later redraw; redraw() notes which it used.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void DocumentsScreen::setFilters(DocumentFilters filters) {
  filters_ = std::move(filters);
  follow();
}

AsyncValue<std::vector<BillSummary>> DocumentsScreen::documents() const {
  // Must name the same provider follow() is listening to. Both are worked out from filters_ and
  // followingFiltered_, so a change to filters_ has to go through follow() before anything is
  // drawn.
  if (followingFiltered_) return container_.read(filteredDocumentsProvider(model_.query(filters_)));
  return container_.read(documentsProvider(model_.type()));
}

void DocumentsScreen::follow() {
  // Due only counts as filtered although query() leaves it out, so ticking that chip alone follows
  // the filtered provider with just the type set.
  followingFiltered_ = DocumentsModel::filtered(filters_);
  auto again = [this] { live_.request(); };
  // Assigning over list_ replaces the earlier subscription, so one list at a time can ask for a
  // redraw. The new one is made before the old is let go.
  list_ = followingFiltered_
              ? container_.listen(filteredDocumentsProvider(model_.query(filters_)), again)
              : container_.listen(documentsProvider(model_.type()), again);
  redraw();
}

void DocumentsScreen::redrawControls() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const auto rights = container_.read(rightsProvider);
  const bool canWrite = container_.read(canWriteProvider);
  title_->setText(q(model_.title(t)));
  repeat_->setToolTip(q(t.repeatBills()));
  repeat_->setVisible(model_.repeatBills(rights));
  search_->setPlaceholderText(q(t.docsSearch()));

  // Stands until the business row is loaded; newDocument treats it like any mode other than
  // regular.
  std::string gstMode = "none";
  const auto business = container_.read(businessProvider);
  // Two checks: row is null while no value has arrived, and *row is empty when there is no
  // business row.
  if (const auto* row = business.valueOrNull(); row && *row) gstMode = (*row)->gstMode;
  const auto newDocument = model_.newDocument(t, rights, canWrite, gstMode);
  // The button is made the first time it is needed and afterwards shown, hidden and relabelled.
  // Its handler reads newPath_ at the click, so a changed path needs no new connection.
  if (newDocument && !add_) {
    add_ = new FloatingButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), {}, this);
    add_->setObjectName(QStringLiteral("new-document"));
    connect(add_, &QPushButton::clicked, this,
            [this] { container_.read(routerProvider)->push(newPath_); });
  }
  if (add_) {
    add_->setVisible(newDocument.has_value());
    if (newDocument) {
      add_->setText(q(newDocument->label));
      newPath_ = newDocument->path;
    }
  }
}

void DocumentsScreen::redraw() {
  redrawControls();
  // Cleared before any return below, so a spinner, error or empty notice from the last draw cannot
  // stay beside the new state.
  clearColumn(state_);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  QWidget* holder = state_->parentWidget();
  const bool fromOrders = model_.billsFromOrders(container_.read(editRightsProvider),
                                                 container_.read(canWriteProvider));
  if (fromOrders && !fromOrders_) {
    fromOrders_ = actionButton(holder, QStringLiteral("bills-from-orders"), t.billsFromOrders(),
                               QStyle::SP_FileIcon, "outlined");
    connect(fromOrders_, &QPushButton::clicked, this,
            [this] { billsFromOrders(this, container_); });
    body_->insertWidget(0, fromOrders_, 0, Qt::AlignLeft);
  }
  if (fromOrders_) {
    fromOrders_->setText(q(t.billsFromOrders()));
    fromOrders_->setVisible(fromOrders);
  }
  const auto value = documents();
  const auto* all = value.valueOrNull();
  chips_->setVisible(!value.hasError());
  // An error hides the chips, summary and rows and returns before showFilters, so the chips keep
  // their last texts until a later draw succeeds.
  if (value.hasError()) {
    summary_->hide();
    bills_->hide();
    state_->addWidget(new ErrorView(value.error(), {}, holder));
    return;
  }
  const std::vector<BillSummary> kept =
      all ? DocumentsModel::kept(*all, filters_) : std::vector<BillSummary>();
  // Called before the loading check so that the chips answer to the new filters while kept is
  // still empty.
  showFilters(kept, !all);
  if (!all) {
    // While another list loads, the rows of the last one stay where they are.
    if (bills_->faces()->rowCount() > 0) return;
    // Reached when no rows are held, on the first load or after an empty list; then the spinner
    // stands in their place.
    bills_->hide();
    state_->addWidget(new Spinner(holder), 0, Qt::AlignCenter);
    return;
  }
  // There is no return here: the code below then sets an empty list of faces, which removes the
  // old rows, and hides the list.
  if (kept.empty()) {
    const bool filtered = DocumentsModel::filtered(filters_);
    auto* empty = new EmptyState(q(filtered ? t.noResults() : t.noEntries()),
                                 style()->standardIcon(QStyle::SP_FileIcon), nullptr, holder);
    empty->setObjectName(QStringLiteral("docs-empty"));
    state_->addWidget(empty);
  }
  std::optional<std::string> settings;
  const auto business = container_.read(businessProvider);
  if (const auto* row = business.valueOrNull(); row && *row) settings = (*row)->transactionSettings;
  // Read once, so every tile judges its due mark against the same day.
  const std::string today = businessToday(container_);
  std::vector<RowFace> faces;
  faces.reserve(kept.size());
  for (const auto& bill : kept) faces.push_back(billFace(BillTileModel(bill, settings, today), t));
  bills_->setFaces(std::move(faces));
  bills_->setVisible(!kept.empty());
}

// Passes the full set of chips under fixed keys on each call, with shown false for the ones not
// wanted, so the set and its order do not change between draws. loading says that kept is empty
// because nothing has arrived, not because nothing matched.
void DocumentsScreen::showFilters(const std::vector<BillSummary>& kept, bool loading) {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // The name has to go with the id: partyChip looks at the name first and would go on showing it.
  const auto clearParty = [this](bool) {
    filters_.partyId.reset();
    filters_.partyName.reset();
    follow();
  };
  const auto clearDates = [this](bool) {
    filters_.from.reset();
    filters_.to.reset();
    follow();
  };
  const QString remove = QStringLiteral("×");
  using Look = FilterChip::Look;
  std::vector<FilterChip> chips;
  chips.push_back({.key = QStringLiteral("filter-party"),
                   .text = q(model_.partyChip(filters_, t)),
                   .checked = filters_.partyId.has_value(),
                   .icon = partyIcon_,
                   .onClick = [this](bool) { pickParty(); }});
  chips.push_back({.key = QStringLiteral("filter-party-clear"),
                   .text = remove,
                   .shown = filters_.partyId.has_value(),
                   .look = Look::mark,
                   .onClick = clearParty});
  chips.push_back({.key = QStringLiteral("filter-dates"),
                   .text = q(DocumentsModel::datesChip(filters_, t)),
                   .checked = filters_.from.has_value(),
                   .icon = datesIcon_,
                   .onClick = [this](bool) { pickRange(); }});
  chips.push_back({.key = QStringLiteral("filter-dates-clear"),
                   .text = remove,
                   .shown = filters_.from.has_value(),
                   .look = Look::mark,
                   .onClick = clearDates});
  // Passed for every type, yet visible for sale and purchase lists alone, the ones where
  // carriesMoney() is true. A ticked chip drops its own icon.
  chips.push_back({.key = QStringLiteral("filter-due"),
                   .text = q(t.filterDueOnly()),
                   .checked = filters_.dueOnly,
                   .shown = model_.carriesMoney(),
                   .icon = filters_.dueOnly ? QIcon() : dueIcon_,
                   .onClick = [this](bool on) {
                     filters_.dueOnly = on;
                     follow();
                   }});
  chips_->setChips(std::move(chips));

  const bool filtered = DocumentsModel::filtered(filters_);
  // While a filtered list loads, the summary of the last one stays.
  if (filtered && !loading) summary_->setText(q(DocumentsModel::summary(kept, t)));
  // During a filtered load the label stays visible only if it holds an earlier summary.
  summary_->setVisible(filtered && (!loading || !summary_->text().isEmpty()));
  // Emptied without filters, so that the next filtered load does not bring back the summary of an
  // old filter.
  if (!filtered) summary_->clear();
}

// The picker answers through a callback, so the page is held by a QPointer, and an answer without
// an id changes nothing. The third argument is true for lists that are not on the supplier side.
void DocumentsScreen::pickParty() {
  QPointer<DocumentsScreen> page(this);
  container_.read(pickPartyProvider)(
      container_, this, !model_.supplierSide(), [page](std::optional<std::string> id) {
        if (!page || !id) return;
        // The name stays unset if the parties are not loaded or the id is not among them. The
        // filter still works by id then, and the chip shows its general text.
        std::optional<std::string> name;
        const auto value = page->container_.read(partiesProvider(std::string()));
        if (const auto* parties = value.valueOrNull()) {
          for (const auto& p : *parties)
            if (p.party.id == *id) name = p.party.name;
        }
        page->filters_.partyId = *id;
        page->filters_.partyName = name;
        page->follow();
      });
}

void DocumentsScreen::pickRange() {
  const std::string today = businessToday(container_);
  DayRange initial;
  if (filters_.from && filters_.to) {
    initial = {dayOf(*filters_.from), dayOf(*filters_.to)};
  } else {
    // Without a range the picker starts at the month so far: today 2024-05-17 gives 2024-05-01 to
    // 2024-05-17.
    const QDate now = dayOf(today);
    initial = {QDate(now.year(), now.month(), 1), now};
  }
  QPointer<DocumentsScreen> page(this);
  showDateRangePicker(this, dayOf(ReportDates::first()), dayOf(ReportDates::last(today)), initial,
                      [page](std::optional<DayRange> range) {
                        if (!page || !range) return;
                        page->filters_.from = ymdOf(range->start);
                        page->filters_.to = ymdOf(range->end);
                        page->follow();
                      });
}

}  // namespace morvane
