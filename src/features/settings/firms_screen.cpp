// The switches and the firm list are drawn from the stored values each time one of them
// changes; a switch click only starts the write, and a refused one leaves the switch as
// the business row says.
#include "features/settings/firms_screen.h"

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/session/session_services.h"
#include "data/repositories/billing_repository.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ui/errors/friendly_error.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/state_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/narrow.h"
#include "features/settings/live_list.h"
#include "features/settings/more_details_editor.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/settings_write.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* errorLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  setMoneyTone(*l, MoneyTone::loss);
  l->hide();
  return l;
}

void setNote(QLabel* label, const std::optional<QString>& text) {
  label->setText(text.value_or(QString()));
  label->setVisible(text.has_value());
}

QLineEdit* field(QVBoxLayout* column, QWidget* parent, const char* key, const std::string& label,
                 const std::string& value) {
  column->addWidget(new QLabel(q(label), parent));
  auto* edit = new QLineEdit(q(value), parent);
  edit->setObjectName(QLatin1String(key));
  column->addWidget(edit);
  return edit;
}

}  // namespace

FirmDialog::FirmDialog(ProviderContainer& container, std::optional<Firm> firm, QWidget* parent)
    : QDialog(parent), container_(container), form_(std::move(firm)) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("FirmDialog"));
  setWindowTitle(q(form_.isNew() ? t.firmAdd() : form_.firm()->name));
  auto* outer = new QVBoxLayout(this);
  QWidget* body = addScrollingBody(this, outer);
  body->setMinimumWidth(440);
  auto* column = new QVBoxLayout(body);
  name_ = field(column, body, "firmName", t.firmName(), form_.name.toStdString());
  name_->setMaxLength(100);
  nameError_ = errorLabel(body);
  column->addWidget(nameError_);
  column->addWidget(new StatePicker(
      t, form_.state, [this](const std::optional<QString>& code) { form_.state = code; }, false,
      body));
  gstin_ = field(column, body, "gstin", t.gstin(), form_.gstin.toStdString());
  connect(gstin_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int at = gstin_->cursorPosition();
    if (text != text.toUpper()) gstin_->setText(text.toUpper());
    gstin_->setCursorPosition(at);
  });
  gstinError_ = errorLabel(body);
  column->addWidget(gstinError_);
  address_ = field(column, body, "psShow_address", t.psShow_address(), form_.address.toStdString());
  pincode_ = field(column, body, "ifPincode", t.ifPincode(), form_.pincode.toStdString());
  pincode_->setMaxLength(6);
  pincode_->setInputMethodHints(Qt::ImhDigitsOnly);
  phone_ = field(column, body, "phoneLabel", t.phoneLabel(), form_.phone.toStdString());
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phoneError_ = errorLabel(body);
  column->addWidget(phoneError_);
  details_ = new MoreDetailsEditor(form_.details(), q(t.moreDetailsFirmHint()), body);
  column->addWidget(details_);
  if (!form_.isNew()) {
    inUse_ = new QCheckBox(q(t.firmInUse()), body);
    inUse_->setObjectName(QStringLiteral("firmInUse"));
    inUse_->setChecked(form_.inUse);
    column->addWidget(inUse_);
  }
  column->addStretch(1);
  addCancelAndSave(this, outer, t, [this] { save(); });
  name_->setFocus();
}

void FirmDialog::save() {
  if (saving_) return;
  const auto t = TextScope::ofOrEnglish(this);
  form_.name = name_->text();
  form_.gstin = gstin_->text();
  form_.address = address_->text();
  form_.pincode = pincode_->text();
  form_.phone = phone_->text();
  if (inUse_) form_.inUse = inUse_->isChecked();
  const bool detailsOk = details_->validate();
  const auto write = form_.save(t);
  setNote(nameError_, form_.errors().name);
  setNote(gstinError_, form_.errors().gstin);
  setNote(phoneError_, form_.errors().phone);
  if (!write || !detailsOk) return;
  saving_ = true;
  QPointer<FirmDialog> alive(this);
  const FirmForm::Save w = *write;
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, w] { repository->saveFirm(w.payload, w.id); },
                          [alive](BackgroundResult<void>& result) {
                            const auto error = result.error();
                            if (!alive) return;
                            alive->saving_ = false;
                            // A failure keeps the dialog open for another try.
                            if (error) {
                              showError(alive, error);
                            } else {
                              alive->accept();
                            }
                          });
  } catch (...) {
    saving_ = false;
    showError(this, std::current_exception());
  }
}

FirmsScreen::FirmsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("FirmsScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  column_ = new QVBoxLayout(inner);
  column_->addStretch(1);
  scroll->setWidget(new Narrow(inner, 640, scroll));
  outer->addWidget(scroll);
  const auto again = [this] { refresh(); };
  businessWatch_ = container_.listen(businessProvider, again);
  firmsWatch_ = container_.listen(allFirmsProvider, again);
  myFirmsWatch_ = container_.listen(myFirmsProvider, again);
  currentWatch_ = container_.listen(currentFirmIdProvider, again);
  rightsWatch_ = container_.listen(editRightsProvider, again);
  canWriteWatch_ = container_.listen(canWriteProvider, again);
  refresh();
}

AppLocalizations FirmsScreen::texts() const { return TextScope::ofOrEnglish(this); }

FirmsPageModel FirmsScreen::model() const {
  FirmsPageModel m;
  try {
    const auto business = container_.read(businessProvider);
    if (const auto* row = business.valueOrNull(); row && *row) {
      m.multiFirm = (*row)->multiFirm;
      m.multiGodown = (*row)->multiGodown;
    }
    const auto rights = container_.read(editRightsProvider);
    m.mayChange = container_.read(canWriteProvider) &&
                  std::find(rights.begin(), rights.end(), "settings") != rights.end();
    m.myFirms = container_.read(myFirmsProvider);
  } catch (...) {
  }
  m.allFirms = liveListOf(container_, allFirmsProvider);
  return m;
}

void FirmsScreen::refresh() {
  const auto t = texts();
  const FirmsPageModel m = model();
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(q(t.firmsGodownsTitle()), body_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);

  auto* card = new QFrame(body_);
  card->setFrameShape(QFrame::StyledPanel);
  auto* switches = new QVBoxLayout(card);
  const auto addSwitch = [&](const char* key, const std::string& text, const std::string& hint,
                             bool on, bool enabled, void (BillingRepository::*write)(bool)) {
    auto* box = new QCheckBox(q(text), card);
    box->setObjectName(QLatin1String(key));
    box->setChecked(on);
    box->setEnabled(enabled);
    auto* sub = new QLabel(q(hint), card);
    sub->setObjectName(QLatin1String(key) + QStringLiteral("Hint"));
    sub->setWordWrap(true);
    switches->addWidget(box);
    switches->addWidget(sub);
    connect(box, &QCheckBox::clicked, this, [this, write](bool value) {
      refresh();
      runSettingsWrite(container_, this,
                       [write, value](BillingRepository& r) { (r.*write)(value); });
    });
  };
  addSwitch("multiFirms", t.multiFirms(), t.multiFirmsHint(), m.multiFirm, m.firmsSwitchEnabled(),
            &BillingRepository::setMultiFirm);
  addSwitch("multiGodowns", t.multiGodowns(), m.godownsSubtitle(t), m.multiGodown,
            m.godownsSwitchEnabled(), &BillingRepository::setMultiGodown);
  column->addWidget(card);
  auto* stock = new QLabel(q(m.stockLine(t)), body_);
  stock->setObjectName(QStringLiteral("stockLine"));
  column->addWidget(stock);

  if (m.showsFirms()) {
    for (const auto& firm : m.allFirms) {
      auto* row = new QToolButton(body_);
      row->setObjectName(q("firm-" + firm.id));
      row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      row->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
      row->setText(q(firm.name + (firm.gstin && !firm.gstin->empty() ? "\n" + *firm.gstin : "")));
      QFont font = row->font();
      font.setStrikeOut(!firm.isActive);
      row->setFont(font);
      row->setProperty("inUse", firm.isActive);
      row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      row->setEnabled(m.mayChange);
      connect(row, &QToolButton::clicked, this, [this, firm] {
        auto* dialog = new FirmDialog(container_, firm, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
      });
      column->addWidget(row);
    }
  }
  if (m.showsCounterFirm()) {
    auto* heading = new QLabel(q(t.thisComputerFirm()), body_);
    heading->setProperty("textStyle", QStringLiteral("titleSmall"));
    column->addWidget(heading);
    auto* hint = new QLabel(q(t.thisComputerFirmHint()), body_);
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto* choice = new QComboBox(body_);
    choice->setObjectName(QStringLiteral("thisComputerFirm"));
    for (const auto& firm : m.myFirms) choice->addItem(q(firm.name), q(firm.id));
    std::optional<std::string> current;
    try {
      current = container_.read(currentFirmIdProvider);
    } catch (...) {
    }
    if (current) choice->setCurrentIndex(choice->findData(q(*current)));
    connect(choice, &QComboBox::activated, this, [this, choice](int index) {
      const std::string id = choice->itemData(index).toString().toStdString();
      container_.notifier(counterFirmProvider).set(id);
    });
    column->addWidget(choice);
  }
  if (m.showsAdd()) {
    auto* add = new QToolButton(body_);
    add->setObjectName(QStringLiteral("firmAdd"));
    add->setText(q(t.firmAdd()));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(add, &QToolButton::clicked, this, [this] {
      auto* dialog = new FirmDialog(container_, std::nullopt, this);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
    });
    column->addWidget(add, 0, Qt::AlignRight);
  }
  column_->insertWidget(0, body_);
  body_->show();
}

void FirmsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace morvane
