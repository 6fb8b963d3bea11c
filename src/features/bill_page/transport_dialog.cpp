// The form's texts are read from the boxes when "Done" is pressed; the LR date and the
// mode are kept in the form as they are chosen.
#include "features/bill_page/transport_dialog.h"

#include <memory>

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/time/business_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/transport_form.h"

namespace morvane {

namespace {

// Reads the text as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidth = 440;
// How many days past today an LR date may lie: with today on 10 March the last day offered is 9
// April.
constexpr int kLrDays = 30;

// The limit is set after the text, so a saved text longer than maxLength is cut to it when the
// dialog opens.
QLineEdit* box(QWidget* parent, const char* key, int maxLength, const std::string& text) {
  auto* edit = new QLineEdit(q(text), parent);
  edit->setObjectName(QLatin1String(key));
  edit->setMaxLength(maxLength);
  return edit;
}

// A label over the box and, hidden until a check fails, the message under it.
QLabel* field(QVBoxLayout* column, QWidget* parent, const std::string& label, QWidget* control,
              const char* errorKey) {
  // The caller decides whether the field can fail: with a null errorKey no message label is made
  // and the result is null, so such a result must not reach showMessage.
  auto* title = new QLabel(q(label), parent);
  column->addWidget(title);
  column->addWidget(control);
  if (!errorKey) return nullptr;
  auto* error = new QLabel(parent);
  error->setObjectName(QLatin1String(errorKey));
  error->setProperty("variant", "error");
  error->hide();
  column->addWidget(error);
  return error;
}

// No message clears and hides the label, so a box that has been put right loses its old message on
// the next "Done".
void showMessage(QLabel* label, const std::optional<std::string>& message) {
  label->setText(message ? q(*message) : QString());
  label->setVisible(message.has_value());
}

}  // namespace

// Builds the widgets around one TransportForm and returns at once; the answer comes later through
// `done`, from the "Done" handler or from the rejection handler below.
QDialog* showTransportDialog(QWidget* context, const Transport& current,
                             std::function<void(std::optional<Transport>)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("tr-dialog"), t.transportTitle());
  dialog->setFixedWidth(kWidth);
  // Shared because the handlers run after this function has returned; each holds its own reference
  // to the same form.
  auto form = std::make_shared<TransportForm>(current);

  auto* outer = new QVBoxLayout(dialog);
  auto* body = scrollingBody(dialog, outer);
  // The cast is unchecked: it relies on scrollingBody giving a body whose layout is a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(body->layout());

  auto* transporter = box(body, "tr-transporter", 100, form->transporter);
  field(column, body, t.transporter(), transporter, nullptr);

  auto* vehicle = box(body, "tr-vehicle", 20, form->vehicle);
  vehicle->setPlaceholderText(QStringLiteral("MH12 AB 1234"));
  vehicle->setInputMethodHints(Qt::ImhPreferUppercase);
  auto* vehicleError = field(column, body, t.vehicleNo(), vehicle, "tr-vehicle-error");

  auto* lrRow = new QWidget(body);
  auto* lrLine = new QHBoxLayout(lrRow);
  lrLine->setContentsMargins(0, 0, 0, 0);
  auto* lr = box(lrRow, "tr-lr", 30, form->lrNo);
  auto* lrDate = new QPushButton(q(form->lrDateText(t)), lrRow);
  lrDate->setObjectName(QStringLiteral("tr-lr-date"));
  lrDate->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
  // A push button in a QDialog is auto-default unless told otherwise, and Enter in a text box
  // could then open the date picker.
  lrDate->setAutoDefault(false);
  lrLine->addWidget(lr, 1);
  lrLine->addWidget(lrDate);
  field(column, body, t.lrNo(), lrRow, nullptr);
  QObject::connect(lrDate, &QPushButton::clicked, dialog, [dialog, form, lrDate] {
    const QDate today = QDate::fromString(q(BusinessDate::today()), Qt::ISODate);
    // The picker answers later, when the button may be gone with the dialog; the guarded pointer
    // then reads as null and the answer is dropped. An answer without a day leaves the earlier
    // date in place.
    QPointer<QPushButton> button(lrDate);
    showDatePicker(dialog, QDate(2020, 1, 1), today.addDays(kLrDays), today,
                   [form, button](std::optional<QDate> day) {
                     if (!day || !button) return;
                     form->lrDate = day->toString(Qt::ISODate).toStdString();
                     button->setText(q(form->lrDateText(TextScope::of(button))));
                   });
  });

  auto* modeRow = new QWidget(body);
  auto* modeLine = new QHBoxLayout(modeRow);
  modeLine->setContentsMargins(0, 0, 0, 0);
  auto* mode = new QComboBox(modeRow);
  mode->setObjectName(QStringLiteral("tr-mode"));
  // The empty data marks the entry for no mode; the change handler turns it back into an empty
  // optional.
  mode->addItem(q(t.optional()), QString());
  for (const auto& [label, value] :
       std::vector<std::pair<std::string, const char*>>{{t.modeRoad(), "road"},
                                                        {t.modeRail(), "rail"},
                                                        {t.modeAir(), "air"},
                                                        {t.modeShip(), "ship"}}) {
    mode->addItem(q(label), QLatin1String(value));
  }
  // findData gives -1 for a value the list does not hold, and max turns that into the first entry.
  // The index is set before the handler is connected, so showing the saved mode does not write to
  // the form.
  mode->setCurrentIndex(std::max(0, mode->findData(q(form->mode.value_or("")))));
  QObject::connect(mode, &QComboBox::currentIndexChanged, dialog, [form, mode] {
    const QString value = mode->currentData().toString();
    form->mode = value.isEmpty() ? std::nullopt : std::optional<std::string>(value.toStdString());
  });
  auto* modeColumn = new QVBoxLayout();
  field(modeColumn, modeRow, t.transportMode(), mode, nullptr);
  auto* km = box(modeRow, "tr-km", 12, form->km);
  // Only a hint to on-screen keyboards: letters can still be typed or pasted, which is why the
  // form checks the text itself.
  km->setInputMethodHints(Qt::ImhDigitsOnly);
  auto* kmBox = new QWidget(modeRow);
  auto* kmLine = new QHBoxLayout(kmBox);
  kmLine->setContentsMargins(0, 0, 0, 0);
  kmLine->addWidget(km, 1);
  kmLine->addWidget(new QLabel(QStringLiteral("km"), kmBox));
  auto* kmColumn = new QVBoxLayout();
  auto* kmError = field(kmColumn, modeRow, t.distanceKm(), kmBox, "tr-km-error");
  modeLine->addLayout(modeColumn, 1);
  modeLine->addLayout(kmColumn, 1);
  column->addWidget(modeRow);
  column->addStretch(1);

  auto* doneButton = cancelAndDone(dialog, outer, QStringLiteral("tr"));
  // Both endings share this one function and the first to run empties it, which is how `done` is
  // called no more than once.
  auto answer = std::make_shared<std::function<void(std::optional<Transport>)>>(std::move(done));
  QPointer<QWidget> page(context);
  // The plain widget pointers captured here belong to the dialog's widget tree, and the dialog as
  // the connection's context ends the connection when it is destroyed.
  QObject::connect(doneButton, &QPushButton::clicked, dialog, [=] {
    form->transporter = transporter->text().toStdString();
    form->vehicle = vehicle->text().toStdString();
    form->lrNo = lr->text().toStdString();
    form->km = km->text().toStdString();
    auto result = form->done(TextScope::of(dialog));
    // Both labels are refreshed before the early return, so a failed check leaves the dialog open
    // with the typed texts and the current messages.
    showMessage(vehicleError, form->vehicleError);
    showMessage(kmError, form->kmError);
    if (!result) return;
    // A moved-from std::function has no specified state, so it is set to null explicitly. This
    // happens before accept(), whose signals may run other code.
    auto reply = std::move(*answer);
    *answer = nullptr;
    dialog->accept();
    // Checked after accept() because the page may have gone in the meantime; an empty `done` is
    // skipped too.
    if (page && reply) reply(std::move(result));
  });
  // Escape and closing the window also arrive here, as QDialog turns both into a rejection;
  // accept() does not.
  QObject::connect(dialog, &QDialog::rejected, dialog, [answer, page] {
    auto reply = std::move(*answer);
    *answer = nullptr;
    if (page && reply) reply(std::nullopt);
  });
  // open() shows the dialog window-modal without waiting for it, so the caller gets the pointer
  // while the dialog is still up.
  dialog->open();
  transporter->setFocus();
  return dialog;
}

}  // namespace morvane
