// The list follows the live parties of the current search; each new search listens to
// its own list. The rows follow each party by its id, so a live change keeps the list's
// scroll and current row. Enter takes the first party only once that list has arrived.
#include "features/parties/party_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/party_providers.h"
#include "core/money/money.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/face_list.h"
#include "features/bill_page/balance_face.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The right to add a party is read once, when the picker is made; the button stays present or
// absent until it closes.
PartyPicker::PartyPicker(ProviderContainer& container, bool isIn, QWidget* parent)
    : QDialog(parent),
      container_(container),
      model_(isIn, canAddParty(container.read(rightsProvider))) {
  setObjectName(QStringLiteral("party-picker"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(model_.title(t)));
  resize(400, 420);
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(windowTitle(), this);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("pick-search"));
  search_->setPlaceholderText(q(t.searchParties()));
  search_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     QLineEdit::LeadingPosition);
  column->addWidget(search_);
  if (model_.canAdd()) {
    auto* add = dialogButton(this, QStringLiteral("pick-add-party"), q(t.addParty()), "text");
    add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(add, &QPushButton::clicked, this, [this] { closeWith(model_.add()); });
    column->addWidget(add);
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  auto* rows = new QVBoxLayout(list);
  none_ = new QLabel(q(t.noResults()), list);
  none_->hide();
  rows->addWidget(none_);
  rows_ = new FaceList(list);
  rows_->setObjectName(QStringLiteral("pick-list"));
  connect(rows_, &FaceList::opened, this, [this](const std::string& id) { closeWith(id); });
  rows->addWidget(rows_);
  rows->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("pick-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, [this] { closeWith(std::nullopt); });
  actions->addWidget(cancel);
  column->addLayout(actions);

  // The search text has to be in the model before follow() runs, since follow() picks its provider
  // from it.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.search = text.toStdString();
    follow();
  });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    if (const auto first = model_.enter()) closeWith(first);
  });
  // Cancel, Escape, a chosen row and the add button all end in finished, so the result is reported
  // from this one place. Escape does not pass through closeWith(), so result_ is still empty then,
  // the same as for Cancel. reported_ keeps it to one report.
  connect(this, &QDialog::finished, this, [this](int) {
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });
  // Comes after the widgets are made, because it leads straight to showRows(), which uses none_
  // and rows_.
  follow();
  search_->setFocus();
}

// Assigning watch_ replaces the subscription of the previous search. The rows are then shown
// directly, so a list that is already loaded appears without waiting for a change.
void PartyPicker::follow() {
  const auto provider = partiesProvider(model_.search);
  watch_ = container_.listen(provider, [this] { showRows(); });
  showRows();
}

void PartyPicker::showRows() {
  const auto value = container_.read(partiesProvider(model_.search));
  const auto* parties = value.valueOrNull();
  // The model loses its parties as soon as a new search is loading, although the old rows stay
  // visible. Enter therefore cannot take a party that matched the previous text.
  model_.setParties(parties ? std::optional(*parties) : std::nullopt);
  none_->setVisible(parties && parties->empty());
  // While a new search loads, the rows of the last one stay where they are.
  if (!parties) {
    // A failed search clears the old rows, while one still loading keeps them.
    if (value.hasError()) rows_->setFaces({});
    return;
  }
  std::vector<RowFace> faces;
  faces.reserve(parties->size());
  for (const auto& p : *parties) {
    RowFace face = partyFace(p);
    face.figure = q(Money(p.balancePaise).format());
    faces.push_back(std::move(face));
  }
  rows_->setFaces(std::move(faces));
}

void PartyPicker::closeWith(std::optional<std::string> result) {
  // Stored before accept() or reject(), because both emit finished, whose handler passes result_
  // on. An id accepts the dialog and an empty result rejects it.
  result_ = std::move(result);
  if (result_) {
    accept();
  } else {
    reject();
  }
}

// The picker deletes itself on closing, so the returned pointer is valid only until then. done may
// be empty; otherwise it is connected before the picker opens and gets the one result, empty if
// nothing was chosen.
PartyPicker* showPartyPicker(QWidget* context, ProviderContainer& container, bool isIn,
                             std::function<void(std::optional<std::string>)> done) {
  auto* picker = new PartyPicker(container, isIn, context);
  picker->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(picker, &PartyPicker::closedWith, picker, std::move(done));
  picker->open();
  return picker;
}

}  // namespace morvane
