// A list still loading or failed counts as empty here; only the CSV's writing and sharing
// can fail, and that shows on the page under the dialog.
#include "features/parties/party_prices_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/face_list.h"
#include "features/parties/party_page_rights.h"
#include "features/parties/party_prices_dialog_model.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Reads a provider's value without waiting: with no value yet, the caller gets an empty T, so a
// list still on its way reads as no lines.
template <class T>
T valueOr(const AsyncValue<T>& value) {
  const T* v = value.valueOrNull();
  return v ? *v : T{};
}

// The entries as runs: the headings that stand over each run of lines.
struct Run {
  std::vector<std::string> headings;
  std::vector<LastPrice> lines;
};

// Cuts the flat entries where a heading follows a line, so neighbouring headings share one run.
// Two own lines, one sale and one purchase give three runs: one heading over two lines, two
// headings ("last prices", "bills") over one line, one heading over one line.
std::vector<Run> runsOf(const std::vector<PartyPricesEntry>& entries) {
  std::vector<Run> runs;
  for (const PartyPricesEntry& entry : entries) {
    // The first entry opens a run even when it is a line, since a list of sale prices alone comes
    // without a heading; that run keeps its headings empty.
    if (runs.empty() || (entry.heading && !runs.back().lines.empty())) runs.emplace_back();
    if (entry.heading) {
      runs.back().headings.push_back(*entry.heading);
    } else {
      runs.back().lines.push_back(*entry.line);
    }
  }
  return runs;
}

}  // namespace

// open() returns at once, while the dialog is showing, so the returned pointer must not be used
// after the dialog has closed. The context becomes the parent, from which redraw() takes its
// texts.
QDialog* showPartyPrices(QWidget* context, ProviderContainer& container,
                         const std::string& partyName, const std::string& partyId) {
  auto* dialog = new PartyPricesDialog(container, partyName, partyId, context);
  dialog->open();
  return dialog;
}

PartyPricesDialog::PartyPricesDialog(ProviderContainer& container, std::string partyName,
                                     std::string partyId, QWidget* parent)
    : QDialog(parent),
      container_(container),
      partyName_(std::move(partyName)),
      partyId_(std::move(partyId)) {
  setObjectName(QStringLiteral("party-prices-dialog"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(scroll);
  list->setFixedWidth(480);
  content_ = new QVBoxLayout(list);
  none_ = new QLabel(list);
  none_->setObjectName(QStringLiteral("party-prices-none"));
  content_->addWidget(none_);
  // The stretch stays the last item and keeps the sections at the top; section() counts on it when
  // it inserts.
  content_->addStretch(1);
  scroll->setWidget(list);
  scroll->setMinimumSize(list->width() + 24, 320);
  column->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout();
  setPrices_ = dialogButton(this, QStringLiteral("party-prices-set"), QString(), "text");
  setPrices_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  connect(setPrices_, &QPushButton::clicked, this, [this] {
    const std::string path = "/items/party-prices?party=" + partyId_;
    // The path and the container are taken before close(), because WA_DeleteOnClose hands the
    // dialog over for deletion there; after it no member is read.
    ProviderContainer& c = container_;
    close();
    if (auto router = c.read(routerProvider)) router->push(path);
  });
  actions->addWidget(setPrices_);
  csv_ = dialogButton(this, QStringLiteral("party-prices-csv"), QString(), "text");
  csv_->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  connect(csv_, &QPushButton::clicked, this, [this] { shareCsv(); });
  actions->addWidget(csv_);
  actions->addStretch(1);
  auto* done = dialogButton(this, QStringLiteral("party-prices-done"), QString());
  done->setText(q(TextScope::ofOrEnglish(parent).done()));
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  actions->addWidget(done);
  column->addLayout(actions);

  auto again = [this] { redraw(); };
  // All seven sources that model() reads share this one callback. Purchase prices are followed
  // even without the right to see them, as rights can change while the dialog is open; model()
  // decides what is used. A source added to model() needs its own listen here.
  watches_.push_back(
      container_.listen(partyLastPricesProvider(PartyPricesKey{partyId_, false}), again));
  watches_.push_back(
      container_.listen(partyLastPricesProvider(PartyPricesKey{partyId_, true}), again));
  watches_.push_back(container_.listen(partyOwnPricesProvider(partyId_), again));
  watches_.push_back(container_.listen(partyPricesOnProvider, again));
  watches_.push_back(container_.listen(itemsProvider(std::string()), again));
  watches_.push_back(container_.listen(rightsProvider, again));
  watches_.push_back(container_.listen(editRightsProvider, again));
  // The first fill, from whatever the sources hold now, once all widgets that redraw() touches
  // exist.
  redraw();
}

// Builds a fresh model from the present values at each call and stores none, so redraw() and
// shareCsv() each work from the state of that moment.
PartyPricesDialogModel PartyPricesDialog::model() const {
  PartyPricesInput in;
  in.partyName = partyName_;
  in.rights = container_.read(rightsProvider);
  in.editRights = container_.read(editRightsProvider);
  in.partyPricesOn = container_.read(partyPricesOnProvider);
  in.lastSale = valueOr(container_.read(partyLastPricesProvider(PartyPricesKey{partyId_, false})));
  if (holdsAnyRight(in.rights, {"purchases"}))
    in.lastPurchase =
        valueOr(container_.read(partyLastPricesProvider(PartyPricesKey{partyId_, true})));
  // With party-wise prices off both stay empty, and the model then makes no own lines.
  if (in.partyPricesOn) {
    in.ownPrices = valueOr(container_.read(partyOwnPricesProvider(partyId_)));
    in.items = valueOr(container_.read(itemsProvider(std::string())));
  }
  return PartyPricesDialogModel(std::move(in));
}

// Runs at each change of a source. Sections are matched to runs by position, not by content, so a
// section may show other headings and lines than before.
void PartyPricesDialog::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(parentWidget());
  const PartyPricesDialogModel m = model();
  setWindowTitle(q(m.title(t)));
  setPrices_->setText(q(t.ppSetPrices()));
  setPrices_->setVisible(m.showsSetPrices());
  csv_->setText(q(t.shareCsv()));
  csv_->setEnabled(m.sharesCsv());
  none_->setText(q(t.noPricesYet()));
  none_->setVisible(m.empty());
  const std::vector<Run> runs = runsOf(m.entries(t));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The reference is good until the next section() call, which may grow sections_ and move its
    // elements.
    Section& shown = section(i);
    const auto& headings = runs[i].headings;
    // Labels are added when short and never removed; the loop below hides the surplus. A section
    // going from two headings to one keeps its second label hidden for later use.
    while (shown.headings->count() < static_cast<int>(headings.size())) {
      auto* heading = new QLabel(shown.box);
      heading->setObjectName(QStringLiteral("party-prices-heading"));
      heading->setProperty("textStyle", QStringLiteral("titleSmall"));
      shown.headings->addWidget(heading);
    }
    for (int h = 0; h < shown.headings->count(); ++h) {
      auto* heading = static_cast<QLabel*>(shown.headings->itemAt(h)->widget());
      const bool used = h < static_cast<int>(headings.size());
      if (used) heading->setText(q(headings[static_cast<std::size_t>(h)]));
      heading->setVisible(used);
    }
    std::vector<RowFace> faces;
    faces.reserve(runs[i].lines.size());
    for (const LastPrice& line : runs[i].lines) {
      RowFace face;
      // One line per product and unit size in each list.
      face.key = line.itemId + "/" + std::to_string(line.unitSizeMilli);
      face.title = q(line.itemName);
      face.lines.push_back(q(PartyPricesDialogModel::subtitle(t, line)));
      face.figure = q(Money(line.pricePaise).format());
      face.opens = false;
      faces.push_back(std::move(face));
    }
    shown.lines->setFaces(std::move(faces));
    shown.box->show();
  }
  // Sections beyond the runs are emptied and hidden, not deleted, so a later redraw finds them in
  // place. With three sections and one run, the second and third go.
  for (std::size_t i = runs.size(); i < sections_.size(); ++i) {
    sections_[i].lines->setFaces({});
    sections_[i].box->hide();
  }
}

// Makes sections up to the asked position, so any index is valid. The widgets belong to their Qt
// parents; a Section just holds pointers to them and can be copied freely.
PartyPricesDialog::Section& PartyPricesDialog::section(std::size_t at) {
  while (sections_.size() <= at) {
    Section made;
    made.box = new QWidget(content_->parentWidget());
    auto* column = new QVBoxLayout(made.box);
    column->setContentsMargins(0, 0, 0, 0);
    made.headings = new QVBoxLayout();
    column->addLayout(made.headings);
    made.lines = new FaceList(made.box);
    made.lines->setObjectName(QStringLiteral("party-prices-lines"));
    column->addWidget(made.lines);
    // Before the stretch at the end of the column.
    content_->insertWidget(content_->count() - 1, made.box);
    sections_.push_back(made);
  }
  return sections_[at];
}

// Any exception from the model, the providers or the CSV ends as an error message, as none may
// leave a Qt slot.
void PartyPricesDialog::shareCsv() {
  try {
    const PartyPricesDialogModel m = model();
    // The bytes are made before the question opens, so the file holds the prices as they were at
    // the click, even if a source changes while the user decides.
    const QByteArray bytes = m.csv(businessToday(container_));
    // The local shared_ptr keeps the store alive while saveOrShare works with the reference.
    const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
    // The question opens over this dialog, which stays open.
    saveOrShare(pageContextOf(this), *preferences, container_.read(fileServicesProvider),
                TextScope::ofOrEnglish(this), bytes, QStringLiteral("text/csv"),
                q(m.csvFileName()));
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
