// The body is made once per language: the title, a place for the loading, error and
// missing states, and the bill's parts. Each part keeps what it last showed and touches
// its widgets only when that changed; the state card, the lines table and the rows of the
// totals are made again when their shape changes, the action buttons are made when first
// offered and laid out again when the offer changes. Live changes arrive together (a sale
// moves the bill, the parties and the profit), so one refresh follows them after the event
// loop turns. After every wait (a question, a read, a repository call, the preview) the
// page acts only while it is still there.
#include "features/documents/bill_screen.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/dashboard_providers.h"
#include "app/live/document_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/sharing/saved_bill_printing.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/flow_layout.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/pending_open.h"
#include "core/ui/widgets/retire_later.h"
#include "data/sync/lost_refund.h"
#include "features/documents/bill_actions.h"
#include "features/documents/bill_history.h"
#include "features/documents/bill_tile_model.h"
#include "features/documents/bill_versions.h"
#include "features/documents/cancel_money.h"
#include "features/documents/document_lookups.h"
#include "features/documents/document_widgets.h"
#include "features/documents/order_bill_button.h"
#include "features/invoices/margin_providers.h"
#include "features/parties/page_column.h"
#include "features/parties/payment_providers.h"
#include "features/staff/salesman.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The order button has no key of its own in the row; it is kept under this one.
constexpr const char* kOrderButton = "order-bill";

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

// The key decides the side the text sits on, so a heading lines up with the figures below it when
// both are made with the same key. A heading over a pair passes an empty key and is centred by its
// caller afterwards.
QLabel* cellLabel(QWidget* parent, const std::string& text, const std::string& key, bool bold) {
  auto* label = new QLabel(q(text), parent);
  label->setAlignment((LinesTable::endAligned(key) ? Qt::AlignRight : Qt::AlignLeft) |
                      Qt::AlignVCenter);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  return label;
}

QFrame* rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  return line;
}

// The grid of one drawing of the lines table: the shaded header row, then one row per
// goods line, separated by rules. Each part of a paired column (a tax's rate and amount)
// has a grid column of its own under the pair's heading, so every cell takes the width its
// text needs in the font it is drawn in: a figure is never cut, headings and names wrap.
QWidget* linesGrid(const LinesTable& table, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(12);
  // Maps each table column to its first grid column. Columns with 1, 1 and 2 keys start at 0, 1
  // and 2 and give 4 grid columns in all.
  std::vector<int> firstColumn;
  int columns = 0;
  for (const LinesTable::Column& column : table.columns) {
    firstColumn.push_back(columns);
    columns += std::max(1, static_cast<int>(column.keys.size()));
  }
  auto* header = new QWidget(box);
  header->setAutoFillBackground(true);
  header->setBackgroundRole(QPalette::AlternateBase);
  // The shaded widget spans both heading rows and is created before the labels, so it lies behind
  // them. Created later, it would cover them.
  grid->addWidget(header, 0, 0, 2, std::max(1, columns));
  for (std::size_t col = 0; col < table.columns.size(); ++col) {
    const LinesTable::Column& column = table.columns[col];
    const int at = firstColumn[col];
    // A column without sub-headings fills both heading rows with one label. A paired column puts
    // its heading in row 0 across its parts and the sub-headings in row 1.
    if (column.subHeadings.empty()) {
      auto* heading = cellLabel(box, column.heading, column.keys.front(), true);
      heading->setWordWrap(true);
      grid->addWidget(heading, 0, at, 2, 1);
      continue;
    }
    auto* head = cellLabel(box, column.heading, "", true);
    head->setAlignment(Qt::AlignCenter);
    head->setWordWrap(true);
    grid->addWidget(head, 0, at, 1, static_cast<int>(column.keys.size()));
    for (std::size_t k = 0; k < column.keys.size() && k < column.subHeadings.size(); ++k)
      grid->addWidget(cellLabel(box, column.subHeadings[k], column.keys[k], true), 1,
                      at + static_cast<int>(k));
  }
  // Rows 0 and 1 belong to the headings. Each goods line then takes two grid rows, one for the
  // rule and one for the cells: the first uses 2 and 3, the second 4 and 5.
  int rowIndex = 2;
  for (const LinesTable::Row& row : table.rows) {
    grid->addWidget(rule(box), rowIndex++, 0, 1, std::max(1, columns));
    for (std::size_t col = 0; col < table.columns.size(); ++col) {
      const LinesTable::Column& column = table.columns[col];
      // Cells are matched to columns by position, so a row must hold one cell list for each table
      // column, in the same order.
      const std::vector<std::string>& cells = row.cells[col];
      const int at = firstColumn[col];
      if (column.keys.size() == 1 && column.keys.front() == "name") {
        auto* name = cellLabel(box, cells.front(), "name", false);
        name->setWordWrap(true);
        name->setMaximumWidth(260);
        // The extras go in smaller type under the name, which needs rich text. Name and extras are
        // therefore escaped first, or a name holding a character such as < would be read as
        // markup.
        if (!row.extras.empty()) {
          QStringList extras;
          for (const auto& extra : row.extras) extras << q(extra).toHtmlEscaped();
          name->setTextFormat(Qt::RichText);
          name->setText(q(cells.front()).toHtmlEscaped() + QStringLiteral("<br><small>") +
                        extras.join(QStringLiteral("<br>")) + QStringLiteral("</small>"));
        }
        grid->addWidget(name, rowIndex, at);
        // Spare width goes to the name's grid column, since no other column is given a stretch.
        grid->setColumnStretch(at, 1);
        continue;
      }
      for (std::size_t k = 0; k < column.keys.size() && k < cells.size(); ++k)
        grid->addWidget(cellLabel(box, cells[k], column.keys[k], false), rowIndex,
                        at + static_cast<int>(k));
    }
    ++rowIndex;
  }
  return box;
}

// Keeps the lines table whole: its scroll area as tall as every row of its grid at the
// width it has, and the page's column at least as wide as the grid's narrowest form
// (headings and names wrapped), so that no figure hides past the right edge. Names wrap,
// so the height is known only once the grid is laid out, and changes with the width.
class FitsTable : public QObject {
 public:
  // The grid is the parent, so this object is destroyed along with the grid it measures. The first
  // fit runs here because the filter is installed only after construction.
  FitsTable(QWidget* grid, QScrollArea* area) : QObject(grid), grid_(grid), area_(area) { fit(); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) fit();
    // The event is watched, not consumed: the grid must still handle its own resize and layout.
    return false;
  }

 private:
  void fit() {
    const int least = grid_->minimumSizeHint().width();
    // A new minimum can bring another layout and so another call of fit. Sizes are written only
    // where they differ, which lets the repeated passes settle.
    if (area_->minimumWidth() != least) area_->setMinimumWidth(least);
    widenColumnTo(least);
    // Until it shows, the grid has no width of its own to wrap at.
    const bool laidOut = grid_->isVisible() && grid_->hasHeightForWidth();
    const int rows = laidOut ? grid_->heightForWidth(grid_->width()) : grid_->sizeHint().height();
    // Room for the horizontal bar is added whether or not it shows, so that it does not cover the
    // last row. Rows 200 high with a bar of 15 give 219.
    const int height = rows + area_->horizontalScrollBar()->sizeHint().height() + 4;
    if (area_->minimumHeight() != height) area_->setMinimumHeight(height);
  }

  // The page's column keeps its usual most width unless the table needs more.
  void widenColumnTo(int least) {
    // Climbs to the nearest Narrow around the table and leaves every width alone if there is none.
    for (QWidget* at = area_->parentWidget(); at; at = at->parentWidget()) {
      auto* narrow = dynamic_cast<Narrow*>(at);
      if (!narrow) continue;
      QWidget* column = narrow->child();
      // The table's left offset inside the column is counted for both sides. With an offset of 16
      // and a table needing 900, the column may grow to 932 where the usual most is 720; a table
      // needing 500 leaves it at 720.
      const int sides = 2 * area_->mapTo(column, QPoint(0, 0)).x();
      const int most = std::max(narrow->maxWidth(), least + sides);
      if (column->maximumWidth() != most) column->setMaximumWidth(most);
      return;
    }
  }

  QWidget* grid_;
  QScrollArea* area_;
};

void setStrong(QLabel* label) {
  label->setProperty("textStyle", QStringLiteral("titleLarge"));
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
}

}  // namespace

BillScreen::BillScreen(ProviderContainer& container, std::string billId, bool shareOnce,
                       QWidget* parent)
    : QWidget(parent),
      container_(container),
      billId_(std::move(billId)),
      shareOnce_(shareOnce),
      live_(*this, [this] { scheduleRefresh(); }) {
  setObjectName(QStringLiteral("bill-screen"));
  setFocusPolicy(Qt::StrongFocus);
  content_ = narrowPageColumn(this);
  // These are the providers that refresh and its helpers read. A provider newly read there has to
  // be listened to here as well, or the page keeps showing the old value until something else
  // changes.
  auto again = [this] { live_.request(); };
  watches_.push_back(container_.listen(billProvider(billId_), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(canWriteProvider, again));
  watches_.push_back(container_.listen(baseGridProvider, again));
  watches_.push_back(container_.listen(businessProvider, again));
  watches_.push_back(container_.listen(seesCostProvider, again));
  watches_.push_back(container_.listen(allStaffProvider, again));
  watches_.push_back(container_.listen(partiesProvider(std::string()), again));
  watches_.push_back(container_.listen(billProfitProvider(billId_), again));
  watches_.push_back(container_.listen(renumberedFromProvider(billId_), again));
  watches_.push_back(container_.listen(rejectionsProvider, again));
  // Draws at once with what the providers hold now, so the page has its title and a state before
  // the first change arrives.
  refresh();
}

void BillScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The shortcuts are handled in keyPressEvent, which gets keys only when the focus is on the page
  // or on a child that passes them up.
  setFocus();
  // The constructor has already drawn the page, perhaps before it was placed under the scope that
  // sets its language. If the language found now differs, refresh builds the body again.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) refresh();
}

void BillScreen::keyPressEvent(QKeyEvent* event) {
  const QKeySequence keys(event->keyCombination());
  // The bill is read from the provider at the key press, and the same BillActions that decide the
  // buttons decide the shortcuts. A shortcut that is not offered is still accepted, so it does not
  // travel on to a parent; without a loaded bill both keys take the usual way.
  const std::optional<BillDetail> detail = loaded();
  if (detail && keys == QKeySequence(Qt::CTRL | Qt::Key_P)) {
    if (actionsFor(*detail).print()) print();
    return event->accept();
  }
  if (detail && keys == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)) {
    if (actionsFor(*detail).share()) share();
    return event->accept();
  }
  QWidget::keyPressEvent(event);
}

std::optional<BillDetail> BillScreen::loaded() const {
  const auto value = container_.read(billProvider(billId_));
  // There are two ways to have no bill: a null pointer when the provider has no value, and an
  // empty optional when it has a value but no bill. Both give nullopt here, while refresh tells
  // them apart.
  const auto* detail = value.valueOrNull();
  if (!detail || !*detail) return std::nullopt;
  return **detail;
}

BillActions BillScreen::actionsFor(const BillDetail& detail) const {
  // The viewer is put together anew on each call, so a change of rights or of the closing date
  // counts from the next call. While the business row is absent, booksClosedUntil stays as
  // BillViewer sets it.
  BillViewer viewer;
  viewer.rights = container_.read(rightsProvider);
  viewer.grid = container_.read(baseGridProvider);
  viewer.canWrite = container_.read(canWriteProvider);
  const auto business = container_.read(businessProvider);
  if (const auto* row = business.valueOrNull(); row && *row)
    viewer.booksClosedUntil = (*row)->booksClosedUntil;
  return BillActions(detail.summary, std::move(viewer));
}

void BillScreen::scheduleRefresh() {
  // Requests that come before the timer fires share one refresh. The flag is lowered before
  // refresh runs, so a change raised during the drawing queues another instead of being lost. With
  // the page as the timer's context, a destroyed page is not refreshed.
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshQueued_ = false;
    refresh();
  });
}

void BillScreen::refresh() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // No title yet means the body was never built. A change of language also rebuilds it, because
  // labels and headings are otherwise kept from one refresh to the next.
  if (!title_ || t.localeCode() != drawnLanguage_) {
    drawnLanguage_ = t.localeCode();
    buildBody();
  }
  const auto value = container_.read(billProvider(billId_));
  if (value.hasError()) {
    title_->setText(q(t.bill()));
    // Buttons and callbacks look at shown_, so it is emptied whenever the bill is not on view.
    // What the parts last drew is left alone, and when the bill comes back only the differences
    // are drawn.
    shown_.reset();
    return showStatus(Status::failed, new ErrorView(value.error(), {}, content_->parentWidget()));
  }
  const auto* detail = value.valueOrNull();
  if (!detail || !*detail) {
    title_->setText(q(t.bill()));
    shown_.reset();
    if (!detail) {
      // A spinner already turning is left in place; a new one on each live change would start
      // over. The missing state below is kept in the same way.
      if (status_ != Status::loading)
        showStatus(Status::loading, new Spinner(content_->parentWidget()));
      return;
    }
    if (status_ != Status::missing) {
      auto* empty =
          new EmptyState(q(t.somethingWrong()), style()->standardIcon(QStyle::SP_DirOpenIcon),
                         nullptr, content_->parentWidget());
      empty->setObjectName(QStringLiteral("bill-missing"));
      showStatus(Status::missing, empty);
    }
    return;
  }
  // Set before the parts are drawn, since the handlers connected there read shown_ when they are
  // clicked.
  shown_ = **detail;
  const BillActions actions = actionsFor(*shown_);
  const BillScreenModel model(*shown_, lookupsFor(*shown_, t));
  title_->setText(q(model.title(t)));
  showStateCard(model, actions, t);
  showParty(model, t);
  showLines(model, t);
  showTotals(model, t);
  std::optional<ProfitLine> profit;
  // Profit needs a sale that is not closed, the reports right and sight of the cost. When all hold
  // but the profit row has not arrived, the line stays empty and its label hidden; the listener on
  // billProfitProvider brings the next refresh.
  const bool profitShown = model.invoice().type == "sale" && !actions.closed() &&
                           holds(container_.read(rightsProvider), "reports") &&
                           container_.read(seesCostProvider);
  if (profitShown) {
    const auto found = container_.read(billProfitProvider(billId_));
    if (const auto* row = found.valueOrNull(); row && *row)
      profit = BillScreenModel::profitLine(**row, t);
  }
  showProfit(profit);
  showActions(*shown_, actions, t);
  showStatus(Status::shown, nullptr);
  // Comes last, when the body is filled and visible.
  shareOnceLoaded(*shown_);
}

void BillScreen::showStatus(Status status, QWidget* view) {
  status_ = status;
  // Under the title, above the body.
  replaceInColumn(content_, 1, statusView_, view,
                  status == Status::loading ? Qt::AlignCenter : Qt::Alignment());
  // The body is hidden and not destroyed in the other states, so its widgets and the record of
  // what they show stay in step.
  body_->setVisible(status == Status::shown);
}

void BillScreen::buildBody() {
  clearColumn(content_);
  status_ = Status::none;
  statusView_ = nullptr;
  // The widgets these records describe have just been cleared away. If linesShown_ were kept, for
  // example, showLines would find an equal table, return early and leave the new scroll area
  // empty. The maps and lists of pointers would likewise point at widgets that are gone.
  stateShown_.reset();
  linesShown_.reset();
  totalsShown_.clear();
  totalMoney_.clear();
  actionWidgets_.clear();
  actionsShown_.clear();
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  const TitledBody made = titledBody(content_, q(t.bill()), QStringLiteral("bill-title"));
  title_ = made.title;
  body_ = made.body;
  stateBox_ = made.top;
  QVBoxLayout* column = made.column;

  // A title that opens nothing (a walk-in's name) is plain text, not a greyed button.
  partyButton_ = new QPushButton(body_);
  partyButton_->setFlat(true);
  // Connected once for the life of the button, so the party is looked up in shown_ at the click
  // and not captured now.
  connect(partyButton_, &QPushButton::clicked, this, [this] {
    if (shown_ && shown_->summary.invoice.partyId) go("/party/" + *shown_->summary.invoice.partyId);
  });
  partyTitle_ = new QLabel(body_);
  // Both forms of the party's name sit in the column under the same object name and start hidden;
  // showParty then shows one of the two.
  for (QWidget* party : {static_cast<QWidget*>(partyButton_), static_cast<QWidget*>(partyTitle_)}) {
    party->setObjectName(QStringLiteral("bill-party"));
    party->setProperty("textStyle", QStringLiteral("titleLarge"));
    party->hide();
    column->addWidget(party, 0, Qt::AlignLeft);
  }
  partyLines_ = new QLabel(body_);
  partyLines_->setObjectName(QStringLiteral("bill-party-lines"));
  partyLines_->setWordWrap(true);
  column->addWidget(partyLines_);

  column->addWidget(rule(body_));
  lines_ = new QScrollArea(body_);
  lines_->setObjectName(QStringLiteral("bill-products"));
  lines_->setWidgetResizable(true);
  lines_->setFrameShape(QFrame::NoFrame);
  // FitsTable makes the area as tall as its rows, so scrolling up and down is left to the page
  // around it. The area itself scrolls only sideways.
  lines_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(lines_);
  column->addWidget(rule(body_));

  totals_ = new QWidget(body_);
  totals_->setObjectName(QStringLiteral("bill-totals"));
  (new QVBoxLayout(totals_))->setContentsMargins(0, 0, 0, 0);
  column->addWidget(totals_);

  profit_ = new QLabel(body_);
  profit_->setObjectName(QStringLiteral("bill-profit"));
  profit_->hide();
  column->addWidget(profit_);

  column->addSpacing(24);
  actionRow_ = new QWidget(body_);
  actionFlow_ = new FlowLayout(actionRow_, 12, 12);
  column->addWidget(actionRow_);
}

BillLookups BillScreen::lookupsFor(const BillDetail& detail, const AppLocalizations& t) const {
  const Invoice& inv = detail.summary.invoice;
  // A provider that has no value yet leaves its lookup at the default. The constructor listens to
  // each of them, so the gap is filled by a later refresh.
  BillLookups lookups;
  const auto business = container_.read(businessProvider);
  const auto* row = business.valueOrNull();
  // A copy held in a local, because shownBillNumber is given just a view of the text and the view
  // must have something to point at during the call.
  const std::optional<std::string> settings =
      row && *row ? (*row)->transactionSettings : std::nullopt;
  lookups.shownNumber = shownBillNumber(
      detail.summary, settings ? std::optional<std::string_view>(*settings) : std::nullopt);
  lookups.seesCost = container_.read(seesCostProvider);
  lookups.languageCode = t.localeCode();
  if (inv.referrerId) {
    // The name stays empty when the party list has not arrived or does not hold the referrer.
    std::string name;
    const auto parties = container_.read(partiesProvider(std::string()));
    if (const auto* list = parties.valueOrNull()) {
      for (const auto& p : *list)
        if (p.party.id == *inv.referrerId) name = p.party.name;
    }
    lookups.referrerName = name;
  }
  if (inv.salesmanId) {
    const auto staff = container_.read(allStaffProvider);
    if (const auto* members = staff.valueOrNull())
      lookups.salesmanName = salesmanName(*members, *inv.salesmanId);
  }
  const auto renumbered = container_.read(renumberedFromProvider(billId_));
  if (const auto* earlier = renumbered.valueOrNull()) lookups.renumberedFrom = *earlier;
  const auto kept = container_.read(rejectionsProvider);
  if (const auto* rejections = kept.valueOrNull()) {
    lookups.givenBackElsewherePaise = refundStandingOnBill(*rejections, billId_);
  }
  return lookups;
}

void BillScreen::showStateCard(const BillScreenModel& model, const BillActions& actions,
                               const AppLocalizations& t) {
  // What the card says, and whether it offers Restore: made again only when that changes.
  std::vector<std::string> says;
  // The bin comes before cancellation, here and in the drawing below: a cancelled bill in the bin
  // shows the bin card. Anything new that the card displays must also go into this list, or a
  // change of it would not be drawn.
  if (actions.binned()) {
    says = {"binned", model.binnedText(t).value_or(std::string()), actions.restore() ? "1" : ""};
  } else if (actions.cancelled()) {
    says = {"cancelled", model.invoice().cancelReason.value_or(std::string())};
  }
  // For a bill in neither state the list is empty. It still differs from the last card's list, so
  // the old card is cleared once, and later refreshes stop here. After buildBody the record is
  // unset, which differs even from an empty list.
  if (stateShown_ == says) return;
  stateShown_ = says;
  clearColumn(stateBox_);
  if (actions.binned()) {
    auto* card = stateCard(body_, QStringLiteral("bill-binned"), QStyle::SP_TrashIcon,
                           t.billInBin(), model.binnedText(t));
    if (actions.restore()) {
      auto* button = actionButton(card, QStringLiteral("bill-restore"), t.binRestore(),
                                  QStyle::SP_BrowserReload, nullptr);
      connect(button, &QPushButton::clicked, this, [this] { restore(); });
      card->layout()->addWidget(button);
    }
    stateBox_->addWidget(card);
  } else if (actions.cancelled()) {
    stateBox_->addWidget(stateCard(body_, QStringLiteral("bill-cancelled"), QStyle::SP_BrowserStop,
                                   t.cancelled(), model.invoice().cancelReason));
  }
}

void BillScreen::showParty(const BillScreenModel& model, const AppLocalizations& t) {
  const bool tappable = model.partyTappable();
  QWidget* shown = tappable ? static_cast<QWidget*>(partyButton_) : partyTitle_;
  QWidget* other = tappable ? static_cast<QWidget*>(partyTitle_) : partyButton_;
  // Both widgets get the new title, so a switch between button and plain text never brings up an
  // older name.
  const QString title = q(model.partyTitle(t));
  partyButton_->setText(title);
  partyTitle_->setText(title);
  other->hide();
  shown->show();
  QStringList lines;
  for (const auto& line : model.partyLines(t)) lines << q(line);
  partyLines_->setText(lines.join(QLatin1Char('\n')));
}

void BillScreen::showLines(const BillScreenModel& model, const AppLocalizations& t) {
  LinesTable table = model.linesTable(t);
  // An equal table keeps its grid, and with it the sideways scroll position. Any difference, even
  // in a single cell, draws the whole grid again.
  if (linesShown_ == table) return;
  QWidget* grid = linesGrid(table, lines_);
  linesShown_ = std::move(table);
  // takeWidget hands the old grid back to the caller, so the scroll area will no longer delete it.
  // It has to be retired here, before setWidget brings in the new one.
  if (QWidget* old = lines_->takeWidget()) retireLater(old, *lines_);
  lines_->setWidget(grid);
  // Made after setWidget, so that the first fit measures the grid in its place inside the scroll
  // area.
  grid->installEventFilter(new FitsTable(grid, lines_));
}

void BillScreen::showTotals(const BillScreenModel& model, const AppLocalizations& t) {
  std::vector<TotalRow> rows = model.totals(t);
  // The shape is the labels and their weight, not the amounts. If just the total goes from 11800
  // to 17700 paise, the labels stay and one text changes. The sizes are compared first because
  // std::equal here takes its length from rows and would otherwise read past a shorter
  // totalsShown_.
  const bool sameShape = rows.size() == totalsShown_.size() &&
                         std::equal(rows.begin(), rows.end(), totalsShown_.begin(),
                                    [](const TotalRow& a, const TotalRow& b) {
                                      return a.label == b.label && a.strong == b.strong;
                                    });
  if (!sameShape) {
    auto* layout = static_cast<QVBoxLayout*>(totals_->layout());
    clearColumn(layout);
    totalMoney_.clear();
    for (const TotalRow& r : rows) {
      auto* line = new QWidget(totals_);
      auto* parts = new QHBoxLayout(line);
      parts->setContentsMargins(0, 0, 0, 0);
      auto* label = new QLabel(q(r.label), line);
      auto* money = new QLabel(line);
      if (r.strong) {
        setStrong(label);
        setStrong(money);
      }
      parts->addWidget(label, 1);
      parts->addWidget(money);
      layout->addWidget(line);
      // One amount label per row, in row order: the loop below finds each by the row's index.
      totalMoney_.push_back(money);
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    totalMoney_[i]->setText(q(Money(rows[i].paise).format()));
  // Moved away only now, as the loop above still reads the amounts.
  totalsShown_ = std::move(rows);
}

void BillScreen::showProfit(const std::optional<ProfitLine>& line) {
  profit_->setVisible(line.has_value());
  if (!line) return;
  profit_->setText(q(line->text));
  // A loss drops the muted colour left by an earlier profit, and a profit after a loss gets it
  // back along with the plain tone.
  profit_->setStyleSheet(line->loss ? QString() : QStringLiteral("color: palette(dark);"));
  setMoneyTone(*profit_, line->loss ? MoneyTone::loss : MoneyTone::plain);
}

// The callback is connected only when the button is made; for a button already kept, run is thrown
// away. A callback must therefore read shown_ when clicked, because a value captured from the
// current bill would stay as it was at the first offer.
QPushButton* BillScreen::actionFor(const char* key, QStyle::StandardPixmap icon, const char* look,
                                   std::function<void()> run) {
  if (auto found = actionWidgets_.find(key); found != actionWidgets_.end())
    return static_cast<QPushButton*>(found->second);
  auto* button = actionButton(actionRow_, QLatin1String(key), std::string(), icon, look);
  connect(button, &QPushButton::clicked, this, std::move(run));
  actionWidgets_.emplace(key, button);
  return button;
}

void BillScreen::showActions(const BillDetail& detail, const BillActions& actions,
                             const AppLocalizations& t) {
  const Invoice& inv = detail.summary.invoice;
  // The order of the offers below is the order of the buttons in the row.
  std::vector<QWidget*> offered;
  const auto offer = [&](const char* key, const std::string& text, QStyle::StandardPixmap icon,
                         const char* look, std::function<void()> run) {
    QPushButton* button = actionFor(key, icon, look, std::move(run));
    // The text is set on every refresh, also on kept buttons, so a changed count or label shows
    // without a new layout.
    button->setText(q(text));
    offered.push_back(button);
    return button;
  };
  const auto inRed = [](QPushButton* button) {
    // Kept buttons pass through here on every refresh; one that already carries the property is
    // not toned again.
    if (!button->property("money").isValid()) setMoneyTone(*button, MoneyTone::loss);
  };
  if (actions.share())
    offer("bill-share", t.share(), QStyle::SP_DialogSaveButton, nullptr, [this] { share(); });
  if (actions.print())
    offer("bill-print", t.print(), QStyle::SP_DialogApplyButton, "outlined", [this] { print(); });
  offer("bill-preview", t.bgPreview(), QStyle::SP_FileDialogContentsView, "outlined",
        [this] { preview(); });
  if (actions.edit()) {
    offer("edit-bill", t.edit(), QStyle::SP_FileDialogDetailedView, "outlined",
          [this] { go("/bill/" + billId_ + "/edit"); });
  } else if (actions.editLocked()) {
    // Where Edit would be, the lock of the closed books: nobody types changes that Save
    // would refuse.
    std::string until;
    const auto business = container_.read(businessProvider);
    // Shows the closing date in the reader's form, or the stored text when it cannot be read as a
    // date. Without a business row the text is empty.
    if (const auto* row = business.valueOrNull(); row && *row && (*row)->booksClosedUntil) {
      const auto date = businessDateToQDate(*(*row)->booksClosedUntil);
      until = date ? mediumDate(*date, q(t.localeCode())).toStdString() : *(*row)->booksClosedUntil;
    }
    QPushButton* lock = offer("bill-locked", t.closeYearClosed(until),
                              QStyle::SP_MessageBoxInformation, "outlined", [] {});
    // The lock takes a place in the row like the other actions but cannot be pressed, and its
    // callback is empty.
    lock->setEnabled(false);
  }
  const auto rejections = container_.read(rejectionsProvider);
  const auto* refused = rejections.valueOrNull();
  // Until the refusals have loaded, none are counted, so the button then depends on the bill's
  // version alone.
  const std::size_t lost = refused ? lostChangesOf(billId_, *refused) : 0;
  if (const auto history = billHistoryButton(t, inv.version, lost)) {
    offer("bill-versions", *history, QStyle::SP_FileDialogBack, "text",
          [this] { showBillVersions(this, container_, billId_); });
  }
  if (actions.orderButton()) {
    // The reference creates an empty entry on first use, which the next line fills. This button is
    // not given its text through offer, so it bypasses actionFor, but it is laid out and retired
    // with the rest.
    auto& order = actionWidgets_[kOrderButton];
    if (!order) order = new OrderBillButton(container_, billId_, actionRow_);
    offered.push_back(order);
  }
  if (actions.makeBill()) {
    const bool supplier = inv.type == "purchase_order";
    offer("make-bill", supplier ? t.makeSupplierBill() : t.makeBill(), QStyle::SP_FileIcon, "tonal",
          [this] {
            // Worked out again at the click: the variable above served the label for this refresh,
            // whereas the callback lives as long as the button.
            const bool toSupplier = shown_ && shown_->summary.invoice.type == "purchase_order";
            go((toSupplier ? "/purchase/new?from=" : "/bill/new?from=") + billId_);
          });
  }
  if (actions.makeSaleOrder()) {
    offer("make-sale-order", t.makeSaleOrder(), QStyle::SP_FileIcon, "outlined",
          [this] { go("/sale-order/new?from=" + billId_); });
  }
  if (actions.goodsReturn()) {
    offer("customer-return", actions.purchase() ? t.returnToSupplier() : t.customerReturn(),
          QStyle::SP_ArrowBack, "outlined", [this] { go("/return/" + billId_); });
  }
  if (actions.sourceBill()) {
    offer("bill-source", detail.summary.sourceNumber.value_or(t.bill()), QStyle::SP_FileIcon,
          "text", [this] {
            if (shown_ && shown_->summary.invoice.sourceDocumentId)
              go("/bill/" + *shown_->summary.invoice.sourceDocumentId);
          });
  }
  if (actions.payment()) {
    offer("bill-payment", actions.purchase() ? t.payOut() : t.receivePayment(),
          QStyle::SP_DialogYesButton, "outlined", [this] {
            if (!shown_ || !shown_->summary.invoice.partyId) return;
            // Money comes in for every type but a purchase, where it goes out to the supplier. The
            // bill's id goes along with the party, so the payment starts from this bill.
            const bool isIn = shown_->summary.invoice.type != "purchase";
            container_.read(recordPaymentProvider)(container_, this, isIn,
                                                   *shown_->summary.invoice.partyId, billId_);
          });
  }
  if (actions.cancel()) {
    inRed(offer("cancel-bill", t.cancelBill(), QStyle::SP_BrowserStop, "text",
                [this] { askCancel(); }));
  }
  if (actions.remove()) {
    inRed(offer("delete-bill", t.deleteBill(), QStyle::SP_TrashIcon, "text",
                [this] { askDelete(); }));
  }
  // Compares the widgets and their order. When both are the same the row needs no new layout,
  // because the texts were already set above.
  if (offered == actionsShown_) return;
  // The row is laid out again from the buttons kept; one no longer offered goes.
  while (QLayoutItem* old = actionFlow_->takeAt(0)) delete old;
  // Deleting the layout items above did not delete the buttons. Those no longer offered are
  // retired here and leave the map too, so that a later offer makes a new button instead of
  // finding a dead pointer.
  for (auto it = actionWidgets_.begin(); it != actionWidgets_.end();) {
    if (std::find(offered.begin(), offered.end(), it->second) != offered.end()) {
      ++it;
      continue;
    }
    retireLater(it->second);
    it = actionWidgets_.erase(it);
  }
  for (QWidget* widget : offered) {
    actionFlow_->addWidget(widget);
    // A child created when its parent is already on screen starts hidden, so a newly offered
    // button has to be shown.
    widget->show();
  }
  // Replaces the old list, which may still name the buttons just retired.
  actionsShown_ = std::move(offered);
}

void BillScreen::shareOnceLoaded(const BillDetail& detail) {
  if (!shareOnce_ || shareHandled_) return;
  // Marked before the timer starts, so further refreshes cannot queue a second share. It stays set
  // even if sharing is not offered at this first load.
  shareHandled_ = true;
  const std::string number = detail.summary.number;
  const bool offered = actionsFor(detail).share();
  QPointer<BillScreen> page(this);
  // The constructor can come this far through its own refresh, before its caller has placed the
  // page. Waiting for the event loop lets that finish first. The saved message appears either way;
  // sharing follows only where it is offered.
  QTimer::singleShot(0, this, [page, number, offered] {
    if (!page) return;
    showMessage(page, q(TextScope::ofOrEnglish(page).billSaved(number)));
    if (offered) page->share();
  });
}

void BillScreen::share() { shareSavedBill(container_, pageContextOf(this), billId_); }

void BillScreen::print() { printSavedBill(container_, pageContextOf(this), billId_); }

void BillScreen::preview() {
  if (!shown_) return;
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Captures the texts by value, because the buttons may be made after this method has returned.
  const PreviewActions buttons = [t](QWidget*) {
    return std::vector<PreviewButton>{
        {q(t.close()), QStringLiteral("bill-preview-close"), QVariant()},
        {q(t.share()), QStringLiteral("bill-preview-share"), QStringLiteral("share")},
        {q(t.print()), QStringLiteral("bill-preview-print"), QStringLiteral("print")}};
  };
  QPointer<BillScreen> page(this);
  previewSavedBill(container_, pageContextOf(this), billId_, buttons, q(shown_->summary.number), {},
                   [page](std::optional<QVariant> result) {
                     // Close carries an invalid QVariant and ends here, as does a preview that
                     // returns nothing. Share and Print carry their names and go on to the page's
                     // own methods.
                     if (!page || !result || !result->isValid()) return;
                     const QString chosen = result->toString();
                     if (chosen == QLatin1String("share")) page->share();
                     if (chosen == QLatin1String("print")) page->print();
                   });
}

void BillScreen::askCancel() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  // Read once, so the choices offered and the answer worked out below rest on the same amounts
  // even if the bill changes while the question is open.
  const CancelMoney money = shown_ ? cancelMoneyOf(shown_->summary) : CancelMoney{};
  auto* fields = new QWidget();
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  auto* reason = new QLineEdit(fields);
  reason->setObjectName(QStringLiteral("cancel-reason"));
  reason->setPlaceholderText(q(t.cancelReason()));
  column->addWidget(reason);
  const std::string paid = Money(money.paidPaise).format();
  // Stays null when there is no choice to make, which the answer below takes as given back. The
  // pointer also turns null if the fields are destroyed.
  QPointer<QRadioButton> givenBack;
  // There are three cases: a choice between giving back and keeping as an advance, a plain note
  // when money was paid but there is no choice, and nothing when no money was paid.
  if (money.choice) {
    givenBack = new QRadioButton(q(t.cancelPaidGivenBack(paid)), fields);
    givenBack->setObjectName(QStringLiteral("cancel-money-back"));
    givenBack->setChecked(true);
    // The two buttons share a parent, so Qt lets one be checked at a time. Looking at givenBack
    // alone is enough to know the answer.
    auto* advance = new QRadioButton(q(t.cancelPaidAsAdvance()), fields);
    advance->setObjectName(QStringLiteral("cancel-money-advance"));
    column->addWidget(givenBack);
    column->addWidget(advance);
  } else if (money.paidPaise > 0) {
    auto* told = new QLabel(q(t.cancelPaidWalkIn(paid)), fields);
    told->setObjectName(QStringLiteral("cancel-money-told"));
    told->setTextFormat(Qt::PlainText);
    told->setWordWrap(true);
    column->addWidget(told);
  }
  QPointer<QLineEdit> field(reason);
  askBillQuestion(
      this, t.cancelBill(), t.cancelConfirm(), std::nullopt, fields, t.keepBill(), t.cancelBill(),
      QStringLiteral("cancel-bill-confirm"),
      [this, field, givenBack, money, id = billId_](bool yes) {
        if (!yes) return;
        // A blank or vanished field gives an empty reason, which does not hold up the
        // cancellation.
        const std::string text = field ? field->text().trimmed().toStdString() : "";
        // Passes true when there were no radio buttons or the first is checked, and false only
        // when the advance was chosen.
        const MoneyBack back = money.back(!givenBack || givenBack->isChecked());
        runChange(this, container_,
                  [id, text, back](BillingRepository& r) { r.cancelBill(id, text, back); }, {});
      });
}

void BillScreen::askDelete() {
  if (!shown_) return;
  // Copied now because the check and the question both take time, and shown_ may be emptied or
  // replaced meanwhile.
  const std::string id = billId_;
  const std::string number = shown_->summary.number;
  // For a date written year first with dashes, the first seven characters are the year and month.
  // They must have the same form as the period column they are compared with.
  const std::string period = shown_->summary.invoice.invoiceDate.substr(0, 7);
  // Without a mark nothing is started. The result callback holds a copy of it, so the mark lasts
  // until that callback is gone and not just until this method returns.
  auto mark = pendingOpenOf(*this, "delete-bill").begin();
  if (!mark) return;
  QPointer<BillScreen> page(this);
  try {
    // The background work gets the database and the period by value and does not touch the page,
    // which may be gone before the query ends.
    auto database = container_.read(databaseProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [database, period] {
              return !database
                          ->select(database->gstFilings(),
                                   "WHERE deleted_at IS NULL AND period = ?", {period})
                          .empty();
            },
            [page, id, number, mark](BackgroundResult<bool>& filed) {
              if (!page) return;
              // If the filings could not be read, the error is shown and the question is not
              // asked, so nothing is deleted without knowing whether the month was filed.
              if (!filed.ok()) return showError(page, filed.error());
              // Looked up again after the wait, so the question uses the page's language at this
              // moment.
              const AppLocalizations t = TextScope::ofOrEnglish(page);
              // A filed month adds a warning to the question but does not prevent the deletion.
              askBillQuestion(
                  page, t.deleteBillTitle(number), t.deleteBillHint(),
                  filed.value() ? std::optional<std::string>(t.deleteBillFiled()) : std::nullopt,
                  nullptr, t.keepBill(), t.deleteBill(), QStringLiteral("delete-bill-confirm"),
                  [page, id, number](bool yes) {
                    // The page is checked a second time, as it can close while the question is
                    // open.
                    if (!yes || !page) return;
                    runChange(
                        page, page->container_, [id](BillingRepository& r) { r.deleteBill(id); },
                        [page, number] {
                          showMessage(page, q(TextScope::ofOrEnglish(page).billDeleted(number)));
                        });
                  });
            },
            this);
  } catch (...) {
    // Catches what is thrown while the check is being set up; a failure of the query itself
    // arrives through filed.
    showError(this, std::current_exception());
  }
}

// Unlike cancelling and deleting, this asks nothing first. The id and number are copied so that
// the change and its message do not depend on shown_, which live changes can replace.
void BillScreen::restore() {
  if (!shown_) return;
  const std::string id = billId_;
  const std::string number = shown_->summary.number;
  QPointer<BillScreen> page(this);
  runChange(
      this, container_, [id](BillingRepository& r) { r.restoreBill(id); },
      [page, number] { showMessage(page, q(TextScope::ofOrEnglish(page).binRestored(number))); });
}

void BillScreen::go(const std::string& path) { container_.read(routerProvider)->push(path); }

}  // namespace morvane
