// The parties list is followed live; while it loads the box suggests only the marker.
#include "features/bill_page/party_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "app/live/party_providers.h"
#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/balance_text.h"
#include "features/bill_page/entry_suggestions.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

PartyBox::PartyBox(ProviderContainer& container, BillPageModel& page, BillDraftPtr bill,
                   const QString& label, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      bill_(std::move(bill)),
      box_(new SuggestionBox(this)),
      remove_(new QToolButton(this)),
      heading_(new QLabel(this)) {
  const auto& t = TextScope::of(this);
  setObjectName("party-" + QString::number(bill_->key));
  box_->setObjectName(QStringLiteral("bp-customer"));
  box_->setMaxListSize(QSize(460, 360));
  box_->addAction(QIcon::fromTheme(QStringLiteral("user-identity")), QLineEdit::LeadingPosition);
  remove_->setObjectName(QStringLiteral("bp-customer-remove"));
  remove_->setToolTip(q(t.remove()));
  remove_->setIcon(QIcon::fromTheme(QStringLiteral("window-close"),
                                    style()->standardIcon(QStyle::SP_LineEditClearButton)));
  remove_->setAutoRaise(true);
  // Out of the Tab chain, as a text box's own clear button is: Tab goes on to the phone.
  remove_->setFocusPolicy(Qt::NoFocus);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  heading_->setBuddy(box_);
  setLabel(label);
  column->addWidget(heading_);
  auto* line = new QHBoxLayout();
  line->setSpacing(2);
  line->addWidget(box_, 1);
  line->addWidget(remove_);
  column->addLayout(line);

  // shown_ is rebuilt together with the suggestions, so an index that picked() receives means the
  // same entry in both. It holds copies, because a newly loaded list may replace parties_ while
  // these suggestions are still on show. With three matches, indexes 0 to 2 are parties and 3 is
  // the marker.
  box_->setSuggest([this](const QString& text) {
    const auto& texts = TextScope::of(this);
    std::vector<Suggestion> out;
    shown_.clear();
    for (const PartyBalance* entry : EntrySuggestions::parties(partyList(), text.toStdString())) {
      shown_.push_back(*entry);
      const std::int64_t balance = entry->balancePaise;
      out.push_back(Suggestion{"bp-party-" + q(entry->party.name),
                               q(entry->party.name),
                               q(entry->party.phone.value_or("")),
                               {},
                               [this, balance](QWidget* parent) -> QWidget* {
                                 return new BalanceText(container_, balance, false, parent);
                               },
                               false});
    }
    // A supplier bill's party is no customer: its marker names both.
    out.push_back(Suggestion{QStringLiteral("bp-add-party"),
                             q(bill_->supplierSide() ? texts.addParty() : texts.addCustomer()),
                             {},
                             QIcon::fromTheme(QStringLiteral("contact-new")),
                             {},
                             true});
    return out;
  });
  // textEdited comes only from the person's typing, not from setText or clear, so the box can be
  // filled from code without edited() dropping the party.
  connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
  connect(box_, &SuggestionBox::picked, this, [this](int index) { picked(index); });
  // The name is emptied as well as the party, since clearing the box from code does not reach
  // edited().
  connect(remove_, &QToolButton::clicked, this, [this] {
    box_->clear();
    bill_->partyName.clear();
    chosenName_.reset();
    page_.setParty(bill_, std::nullopt);
    refresh();
  });

  // The last list that arrived stays while the next one loads.
  auto follow = [this] {
    // Only a list with a value is stored, which is what lets partyList() dereference the value
    // without a check of its own.
    if (const auto list = page_.parties(); list->valueOrNull()) parties_ = list;
    refresh();
  };
  // The direct call after subscribing fills the box from whatever the page already has, without
  // waiting for the next change.
  partiesWatch_ = container_.listen(partiesProvider(std::string()), follow);
  follow();
}

void PartyBox::setLabel(const QString& label) {
  if (heading_->text() == label) return;
  heading_->setText(label);
  box_->setPlaceholderText(label);
}

const std::vector<PartyBalance>& PartyBox::partyList() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<PartyBalance> none;
  return parties_ ? *parties_->valueOrNull() : none;
}

void PartyBox::refresh() {
  // The chosen name is read from the list again, so a party renamed elsewhere is compared under
  // its new name. If the list lacks the party, the name known before stays.
  if (bill_->partyId) {
    for (const auto& entry : partyList())
      if (entry.party.id == *bill_->partyId) chosenName_ = entry.party.name;
  } else {
    chosenName_.reset();
  }
  const QString text = q(bill_->partyName);
  if (!box_->hasFocus() && box_->text() != text) box_->setText(text);
  remove_->setVisible(bill_->partyId.has_value());
}

void PartyBox::edited(const QString& text) {
  bill_->partyName = text.toStdString();
  // With "Main Shop" chosen, deleting its last letter makes the names differ and clears the party,
  // while the shorter text stays on the bill. An unset chosenName_ differs from every text, so a
  // party whose name is not yet known is cleared by the first edit.
  if (bill_->partyId && chosenName_ != bill_->partyName) {
    chosenName_.reset();
    // Setting no party touches the page.
    page_.setParty(bill_, std::nullopt);
  } else {
    page_.touch();
  }
  remove_->setVisible(bill_->partyId.has_value());
}

void PartyBox::picked(int index) {
  // The marker stands right after the parties, so its index equals their count, which is 0 when
  // nothing matched.
  if (index == static_cast<int>(shown_.size())) {
    page_.addParty(bill_);
    return;
  }
  if (index < 0 || index > static_cast<int>(shown_.size())) return;
  // Copied out, so the party stays valid even if shown_ is rebuilt during the calls below.
  const Party party = shown_[static_cast<std::size_t>(index)].party;
  // The text is set here because refresh() leaves a focused box alone. The names are set before
  // setParty, so whatever reacts to it finds the bill's text and its party in agreement.
  box_->setText(q(party.name));
  bill_->partyName = party.name;
  chosenName_ = party.name;
  page_.setParty(bill_, party.id);
  refresh();
}

}  // namespace morvane
