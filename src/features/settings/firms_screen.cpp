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
#include <QPointer>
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
#include "core/ui/navigation/leave_question.h"
#include "core/ui/views/kept_widgets.h"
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

// No text means no error: the label is emptied and hidden, so it takes no room in the column.
void setNote(QLabel* label, const std::optional<QString>& text) {
  label->setText(text.value_or(QString()));
  label->setVisible(text.has_value());
}

// Adds a caption and its box to the column and returns the box. Both belong to the parent widget;
// the key becomes the object name by which the box can be found.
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
  // The picker writes the chosen code straight into the form, unlike the text boxes, which are
  // copied over in save(). That is why the state at the start is kept apart from the typed texts.
  column->addWidget(new StatePicker(
      t, form_.state, [this](const std::optional<QString>& code) { form_.state = code; }, false,
      body));
  gstin_ = field(column, body, "gstin", t.gstin(), form_.gstin.toStdString());
  // textEdited fires for the user's typing and not for setText, so the correction does not call
  // itself. setText moves the cursor to the end, hence the saved position: a "b" typed inside
  // "27AC" gives "27AbC" with the cursor at 4, and after the change to "27ABC" it goes back from 5
  // to 4.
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
  // The hint chooses an on-screen keyboard and stops no key of a real one; the number itself is
  // checked in FirmForm::save.
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phoneError_ = errorLabel(body);
  column->addWidget(phoneError_);
  details_ = new MoreDetailsEditor(form_.details(), q(t.moreDetailsFirmHint()), body);
  column->addWidget(details_);
  // A new firm gets no such box, so inUse_ stays null for it and is tested before each use.
  if (!form_.isNew()) {
    inUse_ = new QCheckBox(q(t.firmInUse()), body);
    inUse_->setObjectName(QStringLiteral("firmInUse"));
    inUse_->setChecked(form_.inUse);
    column->addWidget(inUse_);
  }
  column->addStretch(1);
  addCancelAndSave(this, outer, t, [this] { save(); });
  // Taken from the widgets after they are all filled and their length limits set, so nothing the
  // dialog did by itself counts as the user's edit.
  start_ = typed();
  startState_ = form_.state;
  name_->setFocus();
}

QStringList FirmDialog::typed() const {
  QStringList out{name_->text(), gstin_->text(), address_->text(), pincode_->text(),
                  phone_->text()};
  // The check box joins the list as "1" or "0", so one comparison with start_ covers it along with
  // the texts.
  if (inUse_) out.push_back(inUse_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  return out;
}

// Unsaved work can sit in three places: the boxes, the state and the detail lines. The first two
// are compared with their values at opening, the lines with the text stored for the firm.
bool FirmDialog::holdsWork() const {
  const auto& stored = form_.firm();
  const std::optional<std::string_view> details =
      stored && stored->moreDetails ? std::optional<std::string_view>(*stored->moreDetails)
                                    : std::nullopt;
  return typed() != start_ || form_.state != startState_ || form_.details().changedFrom(details);
}

void FirmDialog::reject() {
  // Escape and the window's close button arrive here as well. During a save the dialog closes
  // without a question, because the write runs on without it.
  if (saving_ || !holdsWork()) return QDialog::reject();
  // A second Escape while the question is open must not put another one on top of it.
  if (asking_) return;
  asking_ = true;
  const auto t = TextScope::ofOrEnglish(this);
  QPointer<FirmDialog> self(this);
  QDialog* question = askBeforeLeaving(this,
                                       {QStringLiteral("firm-form-leave"), q(t.unsavedLeaveTitle()),
                                        q(t.unsavedLeaveBody()), q(t.leave())},
                                       [self] {
                                         // Calls the base class directly; this class's own
                                         // reject() would find the same unsaved work and not get
                                         // past the question.
                                         if (self) self->QDialog::reject();
                                       });
  // When the question is closed by staying, the flag has to fall again or the dialog could not be
  // left later. With no question there is no finished signal, so it is reset at once.
  if (question) {
    connect(question, &QDialog::finished, this, [self] {
      if (self) self->asking_ = false;
    });
  } else {
    asking_ = false;
  }
}

void FirmDialog::save() {
  // Stops a second click from sending the same write twice while the first one is under way.
  if (saving_) return;
  const auto t = TextScope::ofOrEnglish(this);
  form_.name = name_->text();
  form_.gstin = gstin_->text();
  form_.address = address_->text();
  form_.pincode = pincode_->text();
  form_.phone = phone_->text();
  if (inUse_) form_.inUse = inUse_->isChecked();
  // Run before the form's checks and kept in a variable, because form_.save() skips the lines once
  // a field is wrong. This way the user sees the errors of both in one go.
  const bool detailsOk = details_->validate();
  const auto write = form_.save(t);
  // Set before the early return and on success too, so messages of fields that are right by now
  // disappear.
  setNote(nameError_, form_.errors().name);
  setNote(gstinError_, form_.errors().gstin);
  setNote(phoneError_, form_.errors().phone);
  if (!write || !detailsOk) return;
  saving_ = true;
  // The dialog can be closed while the write runs. The background part therefore works on its own
  // copies of the repository handle and the write, and the callback reaches the dialog through
  // this pointer, which is null once it is deleted.
  QPointer<FirmDialog> alive(this);
  const FirmForm::Save w = *write;
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, w] { repository->saveFirm(w.payload, w.id); },
                          [alive](BackgroundResult<void>& result) {
                            const auto error = result.error();
                            if (!alive) return;
                            // Cleared before either outcome is handled: after a failure the Save
                            // button has to work again.
                            alive->saving_ = false;
                            // A failure keeps the dialog open for another try.
                            if (error) {
                              showError(alive, error);
                            } else {
                              // accept() does not pass through reject(), so the values just saved
                              // raise no question about unsaved work.
                              alive->accept();
                            }
                          });
  } catch (...) {
    // A throw while reading the providers or starting the job leaves no callback to rely on, so
    // the flag is reset here; otherwise Save would stay dead.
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
  // The stretch takes the spare height at the bottom; build() inserts the page's body above it.
  column_->addStretch(1);
  scroll->setWidget(new Narrow(inner, 640, scroll));
  outer->addWidget(scroll);
  // All six watches share one full redraw, so no watch needs to know which part of the page its
  // value touches.
  const auto again = [this] { refresh(); };
  businessWatch_ = container_.listen(businessProvider, again);
  firmsWatch_ = container_.listen(allFirmsProvider, again);
  myFirmsWatch_ = container_.listen(myFirmsProvider, again);
  currentWatch_ = container_.listen(currentFirmIdProvider, again);
  rightsWatch_ = container_.listen(editRightsProvider, again);
  canWriteWatch_ = container_.listen(canWriteProvider, again);
  // refresh() fills the widgets held in parts_, which build() creates, so the two cannot change
  // places.
  build();
  refresh();
}

AppLocalizations FirmsScreen::texts() const { return TextScope::ofOrEnglish(this); }

FirmsPageModel FirmsScreen::model() const {
  FirmsPageModel m;
  // A read that throws leaves the fields after it at their defaults. If the rights cannot be read,
  // for example, the switches still show the stored values, but mayChange stays false and they are
  // disabled.
  try {
    const auto business = container_.read(businessProvider);
    // Two things can be missing here: the value itself, and the row within it. In both cases the
    // two switches count as off.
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
  // Read outside the try block, so the list of firms is fetched even when one of the reads above
  // failed.
  m.allFirms = liveListOf(container_, allFirmsProvider);
  return m;
}

// The widgets are made once by build() and then only refilled by refresh(), so the page is not
// torn down on a change. The plain pointers belong to their Qt parents, while cards is owned here.
struct FirmsScreen::Parts {
  QLabel* title = nullptr;
  QCheckBox* firms = nullptr;
  QLabel* firmsHint = nullptr;
  QCheckBox* godowns = nullptr;
  QLabel* godownsHint = nullptr;
  QLabel* stock = nullptr;
  std::unique_ptr<KeptWidgets<QToolButton>> cards;
  std::vector<Firm> shownFirms;  // what the cards show; a click opens its firm
  QWidget* counter = nullptr;
  QLabel* counterHeading = nullptr;
  QLabel* counterHint = nullptr;
  QComboBox* choice = nullptr;
  QToolButton* add = nullptr;
};

// Defined here and not in the class because parts_ can be destroyed only where Parts is a complete
// type.
FirmsScreen::~FirmsScreen() = default;

void FirmsScreen::build() {
  parts_ = std::make_unique<Parts>();
  Parts& p = *parts_;
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  p.title = new QLabel(body);
  p.title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(p.title);

  auto* card = new QFrame(body);
  card->setFrameShape(QFrame::StyledPanel);
  auto* switches = new QVBoxLayout(card);
  // Wires one switch with its hint below it. The repository method comes in as a member pointer,
  // so both switches share the same click handling.
  const auto addSwitch = [&](const char* key, QLabel** hint,
                             void (BillingRepository::*write)(bool)) {
    auto* box = new QCheckBox(card);
    box->setObjectName(QLatin1String(key));
    *hint = new QLabel(card);
    (*hint)->setObjectName(QLatin1String(key) + QStringLiteral("Hint"));
    (*hint)->setWordWrap(true);
    switches->addWidget(box);
    switches->addWidget(*hint);
    // The switch shows the stored value until the changed row comes back.
    connect(box, &QCheckBox::clicked, this, [this, write](bool value) {
      // The click has already flipped the box, and this puts it back while value keeps what was
      // asked. With off stored, a click passes true, the box is drawn off again and true is
      // written; the changed business row then redraws it as on. The signal is clicked, not
      // toggled, so the setChecked calls in refresh() start no write.
      refresh();
      runSettingsWrite(container_, this,
                       [write, value](BillingRepository& r) { (r.*write)(value); });
    });
    return box;
  };
  p.firms = addSwitch("multiFirms", &p.firmsHint, &BillingRepository::setMultiFirm);
  p.godowns = addSwitch("multiGodowns", &p.godownsHint, &BillingRepository::setMultiGodown);
  column->addWidget(card);
  p.stock = new QLabel(body);
  p.stock->setObjectName(QStringLiteral("stockLine"));
  column->addWidget(p.stock);

  auto* cards = new QWidget(body);
  auto* cardColumn = new QVBoxLayout(cards);
  cardColumn->setContentsMargins(0, 0, 0, 0);
  p.cards = std::make_unique<KeptWidgets<QToolButton>>(cardColumn);
  column->addWidget(cards);

  p.counter = new QWidget(body);
  auto* counter = new QVBoxLayout(p.counter);
  counter->setContentsMargins(0, 0, 0, 0);
  p.counterHeading = new QLabel(p.counter);
  p.counterHeading->setProperty("textStyle", QStringLiteral("titleSmall"));
  counter->addWidget(p.counterHeading);
  p.counterHint = new QLabel(p.counter);
  p.counterHint->setWordWrap(true);
  counter->addWidget(p.counterHint);
  p.choice = new QComboBox(p.counter);
  p.choice->setObjectName(QStringLiteral("thisComputerFirm"));
  // activated comes from a choice made by the user, not from setCurrentIndex, so showing the
  // stored firm in refresh() does not write it back.
  connect(p.choice, &QComboBox::activated, this, [this](int index) {
    const std::string id = parts_->choice->itemData(index).toString().toStdString();
    container_.notifier(counterFirmProvider).set(id);
  });
  counter->addWidget(p.choice);
  column->addWidget(p.counter);

  p.add = new QToolButton(body);
  p.add->setObjectName(QStringLiteral("firmAdd"));
  p.add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  p.add->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  connect(p.add, &QToolButton::clicked, this, [this] {
    auto* dialog = new FirmDialog(container_, std::nullopt, this);
    // open() returns at once, so the dialog lives on the heap and deletes itself when it is
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  column->addWidget(p.add, 0, Qt::AlignRight);
  column_->insertWidget(0, body);
}

// Draws the whole page from a newly read model. It runs at the start, on each watched change, on a
// language change and on a switch click, so it must be harmless to repeat.
void FirmsScreen::refresh() {
  const auto t = texts();
  const FirmsPageModel m = model();
  Parts& p = *parts_;
  p.title->setText(q(t.firmsGodownsTitle()));
  p.firms->setText(q(t.multiFirms()));
  p.firms->setChecked(m.multiFirm);
  p.firms->setEnabled(m.firmsSwitchEnabled());
  p.firmsHint->setText(q(t.multiFirmsHint()));
  p.godowns->setText(q(t.multiGodowns()));
  p.godowns->setChecked(m.multiGodown);
  p.godowns->setEnabled(m.godownsSwitchEnabled());
  p.godownsHint->setText(q(m.godownsSubtitle(t)));
  p.stock->setText(q(m.stockLine(t)));

  // With Multiple Firms off the cards get an empty list; the firms themselves stay stored and come
  // back with the switch.
  p.shownFirms = m.showsFirms() ? m.allFirms : std::vector<Firm>{};
  std::vector<std::string> ids;
  for (const auto& firm : p.shownFirms) ids.push_back(firm.id);
  // The function passed in sets what stays fixed for an id. Name, strike-out and enabled state can
  // change while a card is kept, so they are set in the loop below for new and kept cards alike.
  const auto cards = p.cards->show(ids, [this](const std::string& id) {
    auto* row = new QToolButton(this);
    row->setObjectName(q("firm-" + id));
    row->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(row, &QToolButton::clicked, this, [this, id] {
      // The firm is looked up at the moment of the click. A card can outlive many refreshes, and a
      // copy caught when it was made would open the dialog with old values.
      for (const auto& firm : parts_->shownFirms) {
        if (firm.id != id) continue;
        auto* dialog = new FirmDialog(container_, firm, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return;
      }
    });
    return row;
  });
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Relies on the cards coming back in the order of the ids, which were taken from shownFirms:
    // cards[2] shows shownFirms[2].
    const Firm& firm = p.shownFirms[i];
    QToolButton* row = cards[i];
    // The GSTIN goes on a second line when there is one; a missing or empty one leaves a single
    // line.
    row->setText(q(firm.name + (firm.gstin && !firm.gstin->empty() ? "\n" + *firm.gstin : "")));
    QFont font = row->font();
    font.setStrikeOut(!firm.isActive);
    row->setFont(font);
    // Qt does not apply style sheet rules on a dynamic property again by itself when the property
    // changes, so the row is unpolished and polished. The comparison spares that work when the
    // value is the same.
    if (row->property("inUse") != QVariant(firm.isActive)) {
      row->setProperty("inUse", firm.isActive);
      row->style()->unpolish(row);
      row->style()->polish(row);
    }
    row->setEnabled(m.mayChange);
  }

  p.counter->setVisible(m.showsCounterFirm());
  p.counterHeading->setText(q(t.thisComputerFirm()));
  p.counterHint->setText(q(t.thisComputerFirmHint()));
  // Filled even while its section is hidden, so the entries are right when a second firm makes it
  // appear.
  showCounterChoice(m);
  p.add->setText(q(t.firmAdd()));
  p.add->setVisible(m.showsAdd());
}

void FirmsScreen::showCounterChoice(const FirmsPageModel& m) {
  QComboBox* choice = parts_->choice;
  std::vector<std::pair<QString, QString>> entries;
  // Names are compared along with the ids, so a renamed firm also causes a refill.
  for (const auto& firm : m.myFirms) entries.emplace_back(q(firm.name), q(firm.id));
  std::vector<std::pair<QString, QString>> held;
  for (int i = 0; i < choice->count(); ++i)
    held.emplace_back(choice->itemText(i), choice->itemData(i).toString());
  // Filled again only when the firms offered changed, so an open list stays as it is.
  if (held != entries) {
    // Clearing and filling moves the current index, as the first item added to an empty box
    // becomes the current one. Those steps are no choice of the user and are kept from any
    // listener.
    const QSignalBlocker quiet(choice);
    choice->clear();
    for (const auto& [name, id] : entries) choice->addItem(name, id);
  }
  std::optional<std::string> current;
  try {
    current = container_.read(currentFirmIdProvider);
  } catch (...) {
  }
  // Looked up after the refill, since the refill changes the index. With the firms A, B and C and
  // B as the current one this gives 1; an unknown firm or a failed read gives -1 and the index is
  // left alone.
  const int at = current ? choice->findData(q(*current)) : -1;
  if (at >= 0 && at != choice->currentIndex()) {
    const QSignalBlocker quiet(choice);
    choice->setCurrentIndex(at);
  }
}

void FirmsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Cards, hints and switches take their texts in refresh(), so the kept widgets change language
  // without being built again.
  if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace morvane
