// Fields, checks and the save of the loyalty settings page.
#include "features/settings/loyalty_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Caps the form's width so that its boxes don't stretch across a wide window.
constexpr int kFormWidth = 640;

// An empty optional both clears and hides the label, so a message from an earlier save goes away
// once its field passes.
void showFieldError(QLabel* label, const std::optional<std::string>& error) {
  label->setText(q(error.value_or("")));
  label->setVisible(error.has_value());
}

}  // namespace

LoyaltyScreen::LoyaltyScreen(ProviderContainer& container, QWidget* parent)
    : BusinessRowPage(container, parent) {
  setObjectName("LoyaltyScreen");
  // While the base constructor runs, a virtual call does not yet reach this class's load(), so
  // whatever start() sets going has to begin from this constructor.
  start();
}

// Sets form_ and editable_ before build(), which reads both: the boxes take their texts from
// form_, and their enabled state from editable_. The right is read once per load, so a later
// change of rights does not reach controls that are already built.
QWidget* LoyaltyScreen::load(const BusinessData& row) {
  form_.emplace(LoyaltySettings::parse(row.loyaltySettings));
  const auto rights = container_.read(rightsProvider);
  editable_ = std::find(rights.begin(), rights.end(), "settings") != rights.end();
  return build();
}

// Builds the widgets around form_, which must hold a value here. The boxes write straight into its
// text members, so form_ has to stay filled for as long as they can be edited.
QWidget* LoyaltyScreen::build() {
  const auto& t = TextScope::of(this);
  auto* page = new QWidget(this);
  auto* outer = new QHBoxLayout(page);
  auto* column = new QVBoxLayout();
  auto* holder = new QWidget(page);
  holder->setMaximumWidth(kFormWidth);
  holder->setLayout(column);
  outer->addWidget(holder, 1);
  auto* head = new QHBoxLayout();
  auto* title = new QLabel(q(t.loyaltyTitle()), page);
  title->setProperty("role", "headline");
  head->addWidget(title, 1);
  save_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), q(t.save()), page);
  save_->setObjectName("save");
  save_->setEnabled(editable_);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  head->addWidget(save_);
  column->addLayout(head);

  auto* tile = new QHBoxLayout();
  auto* words = new QVBoxLayout();
  words->addWidget(new QLabel(q(t.loyaltyOn()), holder));
  auto* sub = new QLabel(q(t.loyaltyOnHint()), holder);
  sub->setProperty("role", "small");
  words->addWidget(sub);
  tile->addLayout(words, 1);
  on_ = new QCheckBox(holder);
  on_->setObjectName("loyaltyOn");
  on_->setChecked(form_->on);
  on_->setEnabled(editable_);
  // Connected after setChecked(), so the stored state does not call showFields() before fields_
  // has been made. The toggle changes only the flag; the typed amounts stay in form_ while they
  // are hidden.
  connect(on_, &QCheckBox::toggled, this, [this](bool on) {
    form_->on = on;
    showFields();
  });
  tile->addWidget(on_);
  column->addLayout(tile);

  fields_ = new QWidget(holder);
  auto* fieldColumn = new QVBoxLayout(fields_);
  fieldColumn->setContentsMargins(0, 0, 0, 0);
  // Makes one labelled box with its hidden message label. text is a reference into form_, and
  // error is a reference to the member pointer, which is how spendError_ and the other two get
  // their labels for save().
  auto field = [&](const char* key, const std::string& label, std::string& text, bool money,
                   QLabel*& error) {
    fieldColumn->addWidget(new QLabel(q(label), fields_));
    auto* row = new QHBoxLayout();
    if (money) row->addWidget(new QLabel(QStringLiteral("₹ "), fields_));
    auto* edit = new QLineEdit(q(text), fields_);
    edit->setObjectName(key);
    // The hints only suggest an on-screen keyboard and reject no typed character, so the amounts
    // still need form_->check() at save time.
    edit->setInputMethodHints(money ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    edit->setEnabled(editable_);
    // textEdited fires for typing only, not for text set by code. The lambda holds the reference
    // to the form's member by address, not to this function's local name.
    connect(edit, &QLineEdit::textEdited, this,
            [&text](const QString& typed) { text = typed.toStdString(); });
    row->addWidget(edit, 1);
    fieldColumn->addLayout(row);
    error = new QLabel(fields_);
    error->setObjectName(QString::fromLatin1(key) + "-error");
    error->setProperty("role", "error");
    error->setVisible(false);
    fieldColumn->addWidget(error);
    return edit;
  };
  spend_ = field("loyaltySpendPerPoint", t.loyaltySpendPerPoint(), form_->spendPerPoint, true,
                 spendError_);
  value_ = field("loyaltyPointValue", t.loyaltyPointValue(), form_->pointValue, true, valueError_);
  min_ = field("loyaltyMinPoints", t.loyaltyMinPoints(), form_->minPoints, false, minError_);
  auto* note = new QLabel(q(t.loyaltyNote()), fields_);
  note->setWordWrap(true);
  note->setProperty("role", "small");
  fieldColumn->addWidget(note);
  column->addWidget(fields_);
  column->addStretch(1);
  // Covers a programme stored as switched off: its fields start hidden.
  showFields();
  return page;
}

void LoyaltyScreen::showFields() { fields_->setVisible(form_->on); }

// Runs on the UI thread and does nothing before the row is loaded, without the right, or while an
// earlier save is still running. form_ being set also means that build() has made the labels used
// below.
void LoyaltyScreen::save() {
  if (!form_ || !editable_ || saving_) return;
  const auto& t = TextScope::of(this);
  const LoyaltyErrors errors = form_->check(t);
  // All three labels are refreshed before the early return, so one click shows each failing field
  // and clears the ones that now pass.
  showFieldError(spendError_, errors.spendPerPoint);
  showFieldError(valueError_, errors.pointValue);
  showFieldError(minError_, errors.minPoints);
  if (!errors.ok()) return;
  saving_ = true;
  save_->setEnabled(false);
  try {
    // A copy taken on the UI thread, so the worker never touches form_. The boxes stay enabled
    // during the save; what is typed meanwhile goes into form_ but not into this write.
    const LoyaltySettings settings = form_->build(businessToday(container_));
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, settings] { repository->saveLoyalty(settings); },
                          [this, settings](BackgroundResult<void>& result) {
                            // Reset before result.value(), which rethrows a failed write, so that
                            // the user can try again after an error as well as after a success.
                            saving_ = false;
                            save_->setEnabled(true);
                            try {
                              result.value();
                            } catch (...) {
                              showError(this, std::current_exception());
                              return;
                            }
                            // Reached only when the write succeeded. It passes the settings that
                            // were written, not the form's present texts, which may have moved on.
                            form_->keep(settings);
                            showMessage(this, q(TextScope::of(this).loyaltySaved()));
                          },
                          this);
  } catch (...) {
    // Catches what fails before the work is handed over, such as building the settings; without
    // the reset the page would refuse every later save.
    saving_ = false;
    save_->setEnabled(true);
    showError(this, std::current_exception());
  }
}

}  // namespace morvane
