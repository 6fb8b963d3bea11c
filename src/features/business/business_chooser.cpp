/*
 * Lets the user open one of their businesses or create a new one, either as an entry page or
 * inside the switch dialog. load() fetches the choices through the session, and rebuild() draws
 * the whole body anew from load_, choices_ and formShown_: a spinner, an error with retry, the
 * form or the list. Opening and creating also run as session calls; busy_ keeps a second one from
 * starting meanwhile, and done_ runs only after a success. The pointers to the body's widgets hold
 * only until the next rebuild().
 */
#include "features/business/business_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/session/session_provider.h"
#include "core/ui/forms/state_picker.h"
#include "core/ui/forms/validators.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/views/empty_state.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/laid_out_button.h"
#include "features/auth/start_up_errors.h"
#include "features/business/business_form.h"

namespace morvane {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The slot layout must exist before load(), which draws the spinner into it straight away.
BusinessChooser::BusinessChooser(ProviderContainer& container, bool inDialog,
                                 std::function<void()> done, QWidget* parent)
    : EntryPage(container, parent), inDialog_(inDialog), done_(std::move(done)) {
  setObjectName(QStringLiteral("business-chooser"));
  slot_ = new QVBoxLayout(this);
  slot_->setContentsMargins(0, 0, 0, 0);
  load();
}

// The texts are set while the widgets are built, so new ones need a new body.
void BusinessChooser::relabel() { rebuild(); }

// Also the retry action: it goes back to the spinner before asking again.
void BusinessChooser::load() {
  load_ = Load::loading;
  rebuild();
  container()
      .notifier(sessionProvider)
      .call<std::vector<BusinessChoice>>([](SessionService& s) { return s.businesses(); },
                                         [this](BackgroundResult<std::vector<BusinessChoice>>& r) {
                                           // value() throws when the call failed, so reading it
                                           // inside the try turns any failure into the error view;
                                           // the exception is kept for startUpErrorText.
                                           try {
                                             choices_ = r.value();
                                             load_ = Load::loaded;
                                           } catch (...) {
                                             loadError_ = std::current_exception();
                                             load_ = Load::failed;
                                           }
                                           rebuild();
                                         },
                                         this);
}

void BusinessChooser::rebuild() {
  // Deleted later, not at once, because rebuild() can be running inside a click on a button of
  // this very body, such as retry or cancel.
  if (body_) body_->deleteLater();
  // These point into the old body: setBusy() would touch dying buttons, and create() takes a null
  // name_ to mean that no form is up.
  actions_.clear();
  name_ = nullptr;
  body_ = new QWidget(this);
  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto t = texts();
  if (load_ == Load::loading) {
    auto* spinner = new Spinner(body_);
    spinner->setObjectName(QStringLiteral("chooser-spinner"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
  } else if (load_ == Load::failed) {
    auto* retry = new QPushButton(q(t.retry()));
    retry->setObjectName(QStringLiteral("chooser-retry"));
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    auto* empty = new EmptyState(startUpErrorText(t, loadError_),
                                 QIcon::fromTheme(QStringLiteral("network-offline")), retry, body_);
    empty->setObjectName(QStringLiteral("chooser-error"));
    layout->addWidget(empty);
  } else if (choices_.empty() || formShown_) {
    layout->addWidget(makeForm(body_));
  } else {
    layout->addWidget(makeList(body_));
  }
  slot_->addWidget(body_);
  // The new buttons start enabled, so a call still running has to disable them again.
  setBusy(busy_);
}

// Builds a card for each choice and, unless the active user is local only, the button that
// switches to the form.
QWidget* BusinessChooser::makeList(QWidget* parent) {
  const auto t = texts();
  auto* list = new QWidget(parent);
  auto* layout = new QVBoxLayout(list);
  if (!inDialog_) {
    auto* heading = new QLabel(q(t.yourBusinesses()), list);
    heading->setObjectName(QStringLiteral("chooser-heading"));
    layout->addWidget(heading);
  }
  const auto open = container().read(activeBusinessProvider);
  for (const auto& choice : choices_) {
    // A choice without a device shows the text for joining read-only; with one, canWrite decides
    // between the main device and the read-only text.
    const QString line = !choice.device            ? q(t.joinReadOnly())
                         : choice.device->canWrite ? q(t.mainDevice())
                                                   : q(t.readOnlyShort());
    const bool isOpen = open && open->id == choice.id;
    // The shop's name over how this computer works in it, each on one line that ends in
    // "…" only when the dialog is too narrow for it.
    auto* card = new LaidOutButton(list);
    card->setObjectName(QStringLiteral("business-") + q(choice.id));
    // The visible texts are labels inside the button, which has no text of its own, so a screen
    // reader needs the name set here.
    card->setAccessibleName(q(choice.name) + QStringLiteral("\n") + line);
    auto* face = new QHBoxLayout(card);
    face->setContentsMargins(12, 8, 12, 8);
    face->addWidget(new QLabel(QStringLiteral("🏪"), card));
    auto* lines = new QVBoxLayout();
    lines->setSpacing(0);
    auto* name = new ElidedLabel(card);
    name->setObjectName(QStringLiteral("business-card-name"));
    name->setFullText(q(choice.name));
    lines->addWidget(name);
    auto* how = new ElidedLabel(card);
    how->setObjectName(QStringLiteral("business-card-device"));
    how->setFullText(line);
    lines->addWidget(how);
    face->addLayout(lines, 1);
    face->addWidget(new QLabel(isOpen ? QStringLiteral("✓") : QStringLiteral("›"), card));
    card->setCheckable(isOpen);
    card->setChecked(isOpen);
    card->setProperty("openBusiness", isOpen);
    if (!isOpen) {
      // Copied because a later load() replaces choices_, which the loop's reference points into.
      // The call is written this->open since the local `open` hides the method.
      const BusinessChoice copy = choice;
      connect(card, &QPushButton::clicked, this, [this, copy] { this->open(copy); });
      actions_.push_back(card);
    } else {
      // The open business's card is left out of actions_, or the end of a call would enable it
      // through setBusy(false).
      card->setEnabled(false);
    }
    layout->addWidget(card);
  }
  // The owner of test copies has no server sign-in to create a business with.
  const auto session = loadedSession(container().read(sessionProvider));
  // Null while no session is loaded or no user is active; the button is then added all the same.
  const DeviceUser* active = session ? session->activeUser() : nullptr;
  if (active && active->isLocalOnly()) return list;
  auto* add = new QPushButton(q(t.newBusiness()), list);
  add->setObjectName(QStringLiteral("new-business"));
  connect(add, &QPushButton::clicked, this, [this] {
    // Stays set until cancel, so a rebuild for new texts comes back to the form.
    formShown_ = true;
    rebuild();
  });
  layout->addWidget(add);
  return list;
}

// Builds the form and fills the members that create() reads, so create() works only while this
// body is up.
QWidget* BusinessChooser::makeForm(QWidget* parent) {
  const auto t = texts();
  auto* form = new QWidget(parent);
  auto* layout = new QVBoxLayout(form);
  auto* intro = new QLabel(q(t.setupIntro()), form);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  layout->addWidget(new QLabel(q(t.businessName()), form));
  name_ = new QLineEdit(form);
  name_->setObjectName(QStringLiteral("business-name"));
  layout->addWidget(name_);
  nameError_ = new QLabel(form);
  nameError_->setObjectName(QStringLiteral("business-name-error"));
  nameError_->hide();
  layout->addWidget(nameError_);
  // The chosen state is kept in a member, outside the picker, so it survives a rebuild and is
  // handed to the next picker.
  state_ = new StatePicker(
      t, chosenState_, [this](const std::optional<QString>& code) { chosenState_ = code; }, false,
      form);
  state_->setObjectName(QStringLiteral("business-state"));
  layout->addWidget(state_);
  gst_ = new QCheckBox(q(t.gstRegistered()), form);
  gst_->setObjectName(QStringLiteral("gst-registered"));
  layout->addWidget(gst_);
  auto* hint = new QLabel(q(t.gstRegisteredHint()), form);
  layout->addWidget(hint);
  gstin_ = new QLineEdit(form);
  gstin_->setObjectName(QStringLiteral("gstin"));
  gstin_->setPlaceholderText(q(t.gstin()));
  gstin_->hide();
  layout->addWidget(gstin_);
  gstinError_ = new QLabel(form);
  gstinError_->setObjectName(QStringLiteral("gstin-error"));
  gstinError_->hide();
  layout->addWidget(gstinError_);
  // Unticking only hides the number box; its text stays and is there again when the box is ticked.
  connect(gst_, &QCheckBox::toggled, gstin_, &QWidget::setVisible);
  // textEdited fires for the user's typing and not for setText, so writing the capitals back does
  // not call this handler again.
  connect(gstin_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) gstin_->setText(upper);
    // When the typed number yields a state to select, the combo and chosenState_ are set together,
    // so the picker shows the state that create() will use.
    if (const auto state = stateToSelect(upper, chosenState_)) {
      auto* combo = state_->comboBox();
      combo->setCurrentIndex(combo->findData(*state));
      chosenState_ = state;
    }
  });
  auto* create = new QPushButton(q(t.createBusiness()), form);
  create->setObjectName(QStringLiteral("create-business"));
  connect(create, &QPushButton::clicked, this, [this] { this->create(); });
  actions_.push_back(create);
  layout->addWidget(create);
  // Cancel goes back to the list, so it is offered only when there is one.
  if (!choices_.empty()) {
    auto* cancel = new QPushButton(q(t.cancel()), form);
    cancel->setObjectName(QStringLiteral("cancel-create"));
    connect(cancel, &QPushButton::clicked, this, [this] {
      formShown_ = false;
      rebuild();
    });
    layout->addWidget(cancel);
  }
  name_->setFocus();
  return form;
}

// The flag is stored as well as applied, because rebuild() makes new buttons and must give them
// the same state.
void BusinessChooser::setBusy(bool busy) {
  busy_ = busy;
  for (auto* action : actions_) action->setDisabled(busy);
}

// The choice is captured by value since the call outlives this function. On a failure the buttons
// are enabled again and the message is shown, leaving the list ready for another try.
void BusinessChooser::open(const BusinessChoice& choice) {
  if (busy_) return;
  setBusy(true);
  container()
      .notifier(sessionProvider)
      .call<void>([choice](SessionService& s) { s.openBusiness(choice); },
                  [this](BackgroundResult<void>& r) {
                    setBusy(false);
                    if (!r.ok()) return showFailure(r.error());
                    // Last, because in the switch dialog it closes the dialog this chooser sits
                    // in; done_ may be empty.
                    if (done_) done_();
                  },
                  this);
}

// Checks the name and, for a registered business, the GSTIN, showing both messages before it gives
// up, and starts the call only when both pass.
void BusinessChooser::create() {
  if (busy_ || !name_) return;
  const auto t = texts();
  BusinessForm form{name_->text(), chosenState_, gst_->isChecked(), gstin_->text()};
  bool valid = true;
  // A name of spaces alone counts as missing.
  if (form.name.trimmed().isEmpty()) {
    nameError_->setText(q(t.required()));
    nameError_->show();
    valid = false;
  } else {
    nameError_->hide();
  }
  // Without registration the GSTIN is not checked, so text left in the hidden box cannot block the
  // creation.
  if (form.gstRegistered) {
    const auto error = gstinError(t, form.gstin.trimmed().toUpper(), chosenState_, true);
    gstinError_->setVisible(error.has_value());
    if (error) {
      gstinError_->setText(*error);
      valid = false;
    }
  } else {
    gstinError_->hide();
  }
  if (!valid) return;
  // The fields are read from the widgets here and captured by value, so the background call
  // touches no widget.
  const Json fields = form.fields();
  setBusy(true);
  container()
      .notifier(sessionProvider)
      .call<void>([fields](SessionService& s) { s.createBusiness(fields); },
                  [this](BackgroundResult<void>& r) {
                    setBusy(false);
                    if (!r.ok()) return showFailure(r.error());
                    if (done_) done_();
                  },
                  this);
}

// Shows the chooser in a dialog over the page and returns at once. The dialog deletes itself when
// closed, whether by its close button or by the chooser's done callback after a business was
// opened or created.
void showSwitchBusiness(ProviderContainer& container, QWidget* page) {
  auto* dialog = new QDialog(page);
  dialog->setObjectName(QStringLiteral("switch-business-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setMaximumSize(480, 600);
  auto* layout = new QVBoxLayout(dialog);
  auto* header = new QHBoxLayout;
  auto* chooser = new BusinessChooser(
      container, true, [dialog] { dialog->close(); }, dialog);
  auto* title = new QLabel(dialog);
  auto* close = new QPushButton(QStringLiteral("✕"), dialog);
  close->setObjectName(QStringLiteral("switch-business-close"));
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
  header->addWidget(title);
  header->addStretch();
  header->addWidget(close);
  layout->addLayout(header);
  layout->addWidget(chooser);
  const auto session = loadedSession(container.read(sessionProvider));
  // Without a loaded session there is no locale to follow, so the title and tooltip fall back to
  // English.
  const auto texts = lookupAppLocalizations(session ? session->locale : "en");
  title->setText(q(texts.switchBusiness()));
  close->setToolTip(q(texts.close()));
  dialog->open();
}

}  // namespace morvane
