#include "features/settings/bill_fields_section.h"

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/session/session_services.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/retire_later.h"
#include "features/settings/bill_field_dialog.h"
#include "features/settings/kind_name.h"
#include "features/settings/settings_write.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

std::string billFieldTypeText(const AppLocalizations& texts, BillFieldType type) {
  switch (type) {
    case BillFieldType::number:
      return texts.bfTypeNumber();
    case BillFieldType::amount:
      return texts.bfTypeAmount();
    case BillFieldType::date:
      return texts.date();
    case BillFieldType::choice:
      return texts.bfTypeChoice();
    case BillFieldType::text:
      break;
  }
  return texts.bfTypeText();
}

BillFieldsSection::BillFieldsSection(ProviderContainer& container, bool mayEdit, QWidget* parent)
    : QWidget(parent), container_(container), mayEdit_(mayEdit) {
  setObjectName(QStringLiteral("bfTitle"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* wrapper = new QWidget(this);
  auto* cards = new QVBoxLayout(wrapper);
  cards->setContentsMargins(0, 0, 0, 0);
  cards_ = std::make_unique<KeptWidgets<QToolButton>>(cards);
  auto* heading = new QLabel(this);
  heading->setObjectName(QStringLiteral("bf-heading"));
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  auto* hint = new QLabel(this);
  hint->setObjectName(QStringLiteral("bf-hint"));
  hint->setWordWrap(true);
  column->addWidget(heading);
  column->addWidget(hint);
  column->addWidget(wrapper);
  add_ = new QToolButton(this);
  add_->setObjectName(QStringLiteral("bfAdd"));
  add_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  add_->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
  connect(add_, &QToolButton::clicked, this, [this] {
    if (const auto slot = BillFieldForm::firstFreeSlot(fields_)) edit(*slot);
  });
  column->addWidget(add_);
  businessWatch_ = container_.listen(businessProvider, [this] { showFields(); });
  showFields();
}

void BillFieldsSection::setMayEdit(bool mayEdit) {
  if (mayEdit == mayEdit_) return;
  mayEdit_ = mayEdit;
  showFields();
}

void BillFieldsSection::showFields() {
  if (isRetired(*this)) return;
  const auto t = TextScope::ofOrEnglish(this);
  findChild<QLabel*>(QStringLiteral("bf-heading"))->setText(q(t.bfTitle()));
  findChild<QLabel*>(QStringLiteral("bf-hint"))->setText(q(t.bfHint()));
  const auto row = container_.read(businessProvider);
  const auto* value = row.valueOrNull();
  try {
    fields_ = value && *value ? BillFields::parse((*value)->billFields) : BillFieldMap{};
  } catch (...) {
    fields_.clear();
  }
  std::vector<std::string> keys;
  for (const auto& entry : fields_) keys.push_back(entry.first);
  // A card stays while its slot holds a field, so a live change keeps the focus on it.
  const auto cards = cards_->show(keys, [this](const std::string& slot) {
    auto* card = new QToolButton(this);
    card->setObjectName(q("bf-card-" + slot));
    card->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(card, &QToolButton::clicked, this, [this, slot] { edit(slot); });
    return card;
  });
  std::size_t at = 0;
  for (const auto& [slot, field] : fields_) {
    std::string subtitle = billFieldTypeText(t, field.type);
    std::string kinds;
    for (const auto& kind : field.kinds) kinds += (kinds.empty() ? "" : ", ") + kindName(t, kind);
    if (!kinds.empty()) subtitle += " · " + kinds;
    if (!field.print) subtitle += " · " + t.bfNotPrinted();
    QToolButton* card = cards[at++];
    card->setText(q(field.name + "\n" + subtitle));
    card->setIcon(mayEdit_ ? QIcon::fromTheme(QStringLiteral("document-edit")) : QIcon());
  }
  add_->setText(q(t.bfAdd()));
  add_->setVisible(mayEdit_ && BillFieldForm::firstFreeSlot(fields_).has_value());
}

void BillFieldsSection::edit(const std::string& slot) {
  if (!mayEdit_) return;
  auto open = [this, slot](bool used) {
    const auto it = fields_.find(slot);
    std::optional<BillField> field;
    if (it != fields_.end()) field = it->second;
    auto* dialog = new BillFieldDialog(field, used, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &BillFieldDialog::answered, this, [this, slot](const FieldEdit& answer) {
      const BillFieldMap next = BillFieldForm::applied(fields_, slot, answer);
      runSettingsWrite(
          container_, this,
          [next](BillingRepository& repository) { repository.saveBillFields(next); },
          [this] { showMessage(this, q(TextScope::ofOrEnglish(this).bfSaved())); });
    });
    dialog->open();
    emit dialogOpened(dialog);
  };
  if (fields_.count(slot) == 0) {
    open(false);  // a free slot is never used, whatever older bills hold under it
    return;
  }
  try {
    auto queries = container_.read(queriesProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([queries, slot] { return !queries->billFieldValues(slot).empty(); },
                          [this, open](BackgroundResult<bool>& result) {
                            try {
                              open(result.value());
                            } catch (...) {
                              showError(this, std::current_exception());
                            }
                          },
                          this);
  } catch (...) {
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
