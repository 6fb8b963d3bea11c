// The page draws the lists as the providers hold them; a restore is one repository write
// and the row leaves when its list comes back without it. A failed restore is shown with
// showError and the row stays. The lists are made once, so a live change (every sale
// re-reads the deleted bills) keeps the scroll, the current row and the focus.
#include "features/settings/recycle_bin_screen.h"

#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/router/router_provider.h"
#include "data/repositories/billing_repository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/face_list.h"
#include "features/settings/settings_write.h"
#include "features/settings/upkeep_page.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A provider that throws or has no value counts as an empty list, so trouble with one list does
// not keep the others from being drawn.
template <class T>
std::vector<T> valueOf(ProviderContainer& c, const StreamProvider<std::vector<T>>& provider) {
  try {
    const auto value = c.read(provider);
    if (const auto* list = value.valueOrNull()) return *list;
  } catch (...) {
  }
  return {};
}

// A card of the bin: its title over its subtitle's lines, and Restore when offered.
RowFace cardFace(const std::string& id, const std::string& title, const std::string& subtitle,
                 bool opens, bool restores, const AppLocalizations& t) {
  RowFace face;
  face.key = id;
  face.title = q(title);
  // Splitting an empty text would give one empty line, so it is skipped. A bill's subtitle with a
  // line break becomes two lines.
  if (!subtitle.empty()) {
    for (const QString& line : q(subtitle).split(QChar('\n'))) face.lines.push_back(line);
  }
  if (restores) face.buttons.push_back({"binRestore", q(t.binRestore()), 0, {}});
  face.card = true;
  face.opens = opens;
  return face;
}

// The result points into the list passed in, so it holds only until that list is changed or
// replaced. Null means the id is not there.
template <class T, class Id>
const T* findBy(const std::vector<T>& list, const std::string& id, Id idOf) {
  for (const T& entry : list)
    if (idOf(entry) == id) return &entry;
  return nullptr;
}

}  // namespace

const StreamProvider<std::vector<Item>> deletedItemsProvider = liveStream<std::vector<Item>>(
    "deletedItemsProvider", [](Ref&, const Queries& q) { return q.deletedItems(); });
const StreamProvider<std::vector<Party>> deletedPartiesProvider = liveStream<std::vector<Party>>(
    "deletedPartiesProvider", [](Ref&, const Queries& q) { return q.deletedParties(); });
const StreamProvider<std::vector<StaffMember>> deletedStaffProvider =
    liveStream<std::vector<StaffMember>>("deletedStaffProvider",
                                         [](Ref&, const Queries& q) { return q.deletedStaff(); });
const StreamProvider<std::vector<BillSummary>> deletedBillsProvider =
    liveStream<std::vector<BillSummary>>("deletedBillsProvider",
                                         [](Ref&, const Queries& q) { return q.deletedBills(); });
const StreamProvider<std::vector<PaymentSummary>> deletedPaymentsProvider =
    liveStream<std::vector<PaymentSummary>>(
        "deletedPaymentsProvider", [](Ref&, const Queries& q) { return q.deletedPayments(); });

// build() has to run first, since refresh() writes to the labels and sections it makes. The
// closing refresh() gives the first drawing without waiting for a change in a provider.
RecycleBinScreen::RecycleBinScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("RecycleBinScreen"));
  build();
  auto redraw = [this] { refresh(); };
  watches_.push_back(container_.listen(deletedItemsProvider, redraw));
  watches_.push_back(container_.listen(deletedPartiesProvider, redraw));
  watches_.push_back(container_.listen(deletedStaffProvider, redraw));
  watches_.push_back(container_.listen(deletedBillsProvider, redraw));
  watches_.push_back(container_.listen(deletedPaymentsProvider, redraw));
  // The rights, the grid and the write flag are watched as well as the lists, because a change in
  // them alone can show or hide cards and Restore buttons.
  watches_.push_back(container_.listen(rightsProvider, redraw));
  watches_.push_back(container_.listen(baseGridProvider, redraw));
  watches_.push_back(container_.listen(canWriteProvider, redraw));
  refresh();
}

// Makes the title, the hint and five pairs of heading and list, all without texts; refresh() fills
// them. The empty state is not made here but when it is first needed.
void RecycleBinScreen::build() {
  QVBoxLayout* page = addScrollingColumn(this);
  auto* body = new QWidget(page->parentWidget());
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  page->insertWidget(0, body);
  title_ = new QLabel(body);
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  column_->addWidget(title_);
  hint_ = new QLabel(body);
  hint_->setObjectName(QStringLiteral("binHint"));
  hint_->setWordWrap(true);
  column_->addWidget(hint_);
  // In the order of Kind, because the loop index is cast to Kind below and refresh() finds a
  // section by the same number. A new kind needs its place in both and a higher loop count.
  const char* names[] = {"binPayments", "binBills", "binItems", "binParties", "binStaff"};
  for (int i = 0; i < 5; ++i) {
    Section section;
    section.heading = new QLabel(body);
    section.heading->setObjectName(QStringLiteral("binHeading"));
    section.heading->setProperty("textStyle", QStringLiteral("titleSmall"));
    column_->addWidget(section.heading);
    section.rows = new FaceList(body);
    section.rows->setObjectName(QLatin1String(names[i]));
    section.rows->setIcons({style()->standardIcon(QStyle::SP_BrowserReload)});
    const auto kind = static_cast<Kind>(i);
    connect(section.rows, &FaceList::opened, this, [this, kind](const std::string& id) {
      // Two routes are enough, as refresh() makes only payment and bill cards with opens set.
      const std::string route = (kind == Kind::payment ? "/payment/" : "/bill/") + id;
      if (auto router = container_.read(routerProvider)) router->push(route);
    });
    // The name of the button is ignored, since a card has no button but Restore.
    connect(section.rows, &FaceList::pressed, this,
            [this, kind](const std::string& id, const std::string&) { pressed(kind, id); });
    column_->addWidget(section.rows);
    sections_.push_back(section);
  }
}

// Starts from no rights, an empty grid and no writing, and keeps whatever was read before a
// provider threw. The write flag is read last, so a failure in any of the three leaves the Restore
// buttons hidden.
RecycleBinModel RecycleBinScreen::model() const {
  std::vector<std::string> rights;
  UserGrid grid;
  bool canWrite = false;
  try {
    rights = container_.read(rightsProvider);
    grid = container_.read(baseGridProvider);
    canWrite = container_.read(canWriteProvider);
  } catch (...) {
  }
  return RecycleBinModel(std::move(rights), std::move(grid), canWrite);
}

RecycleBinLists RecycleBinScreen::lists() const {
  // The values are matched by position, so they must follow the member order of RecycleBinLists.
  return {valueOf(container_, deletedPaymentsProvider), valueOf(container_, deletedBillsProvider),
          valueOf(container_, deletedItemsProvider), valueOf(container_, deletedPartiesProvider),
          valueOf(container_, deletedStaffProvider)};
}

// Redraws the page from the current providers, and is the one path for first display, live changes
// and a change of language.
void RecycleBinScreen::refresh() {
  const auto t = TextScope::ofOrEnglish(this);
  const auto rules = model();
  // Kept in a member because pressed() later looks up the record among the cards drawn last.
  shown_ = rules.visible(lists());
  title_->setText(q(t.binTitle()));
  hint_->setText(q(t.binHint()));
  const bool empty = RecycleBinModel::empty(shown_);
  // The empty state gets its text when it is made, so it is made again when the language has
  // changed since. As long as the bin has something in it, an outdated one is just hidden.
  if (empty && (!none_ || noneLanguage_ != t.localeCode())) {
    delete none_;
    none_ = new EmptyState(q(t.binEmpty()), style()->standardIcon(QStyle::SP_TrashIcon), nullptr,
                           title_->parentWidget());
    none_->setObjectName(QStringLiteral("binEmpty"));
    noneLanguage_ = t.localeCode();
    // Position 1 is right below the title, before the hint, which is hidden while the bin is
    // empty.
    column_->insertWidget(1, none_);
  }
  if (none_) none_->setVisible(empty);
  hint_->setVisible(!empty);

  const bool restores = rules.showsRestore();
  // A section without cards disappears together with its heading. Whether there are faces is asked
  // before they are moved into the list; after the move the answer would not be reliable.
  auto show = [&](Kind kind, const std::string& headingText, std::vector<RowFace> faces) {
    const Section& section = sections_[static_cast<std::size_t>(kind)];
    section.heading->setText(q(headingText));
    section.heading->setVisible(!faces.empty());
    section.rows->setVisible(!faces.empty());
    section.rows->setFaces(std::move(faces));
  };
  std::vector<RowFace> faces;
  for (const auto& p : shown_.payments)
    faces.push_back(cardFace(p.payment.id, RecycleBinModel::paymentTitle(t, p),
                             RecycleBinModel::paymentSubtitle(p), true, restores, t));
  show(Kind::payment, t.binMoney(), std::move(faces));
  // The vector was moved from, so it is given a known empty state before the bills are added.
  faces = {};
  for (const auto& b : shown_.bills)
    faces.push_back(cardFace(b.invoice.id, RecycleBinModel::billTitle(t, b),
                             RecycleBinModel::billSubtitle(t, b), true, restores, t));
  show(Kind::bill, t.billsLabel(), std::move(faces));
  // Serves items, parties and staff, whose records all have id, name and deletedAt. Their cards do
  // not open, and one without a deletion time has a title only.
  auto records = [&](Kind kind, const auto& list, const std::string& headingText) {
    std::vector<RowFace> made;
    for (const auto& record : list)
      made.push_back(cardFace(record.id, record.name,
                              RecycleBinModel::deletedOn(t, record.deletedAt), false, restores, t));
    show(kind, headingText, std::move(made));
  };
  records(Kind::item, shown_.items, t.items());
  records(Kind::party, shown_.parties, t.parties());
  records(Kind::staff, shown_.staff, t.binStaff());
}

// Asks for the write flag again, as it may have changed since the button was drawn. An id no
// longer among the drawn records does nothing.
void RecycleBinScreen::pressed(Kind kind, const std::string& id) {
  if (!model().showsRestore()) return;
  const auto t = TextScope::ofOrEnglish(this);
  auto byId = [](const auto& record) -> const std::string& { return record.id; };
  auto record = [&](const char* entity, const auto& list) {
    const auto* found = findBy(list, id, byId);
    if (!found) return;
    // The name goes into the success message, and the work gets its own copies of the entity and
    // id, so neither relies on the list staying as it is.
    const std::string name = found->name;
    restore([entity = std::string(entity), id](BillingRepository& r) { r.restore(entity, id); },
            t.binRestored(name));
  };
  switch (kind) {
    case Kind::payment:
      // The record is looked up only to see that it is still shown; the message for a payment
      // names no record.
      if (findBy(shown_.payments, id, [](const PaymentSummary& p) { return p.payment.id; }))
        restore([id](BillingRepository& r) { r.restorePayment(id); }, t.paymentRestored());
      return;
    case Kind::bill:
      if (const auto* bill =
              findBy(shown_.bills, id, [](const BillSummary& b) { return b.invoice.id; }))
        restore([id](BillingRepository& r) { r.restoreBill(id); }, t.binRestored(bill->number));
      return;
    case Kind::item:
      return record("item", shown_.items);
    case Kind::party:
      return record("party", shown_.parties);
    case Kind::staff:
      return record("staff", shown_.staff);
  }
}

void RecycleBinScreen::restore(std::function<void(BillingRepository&)> work, std::string done) {
  // The page may be gone by the time the write is done. The guarded pointer is then null and the
  // message is dropped, where a plain captured this would dangle.
  QPointer<RecycleBinScreen> alive(this);
  runSettingsWrite(container_, this, std::move(work), [alive, done] {
    if (alive) showMessage(alive.data(), q(done));
  });
}

// The texts are set in refresh() and not bound to the language, so a change of language needs a
// full redraw.
void RecycleBinScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace morvane
