// The boxes are read only when "Done" is pressed; a message shows under each required box
// that is blank and the dialog stays open.
#include "features/bill_page/prescription_dialog.h"

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/trimmed.h"
#include "features/bill_page/bill_parts.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWidth = 460;
constexpr int kMaxLength = 200;

// Only a truly empty text becomes none. Spaces alone are kept as a text, which can happen in an
// optional box, since missing() stops a required one first.
std::optional<std::string> kept(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// The separator depends on what is already in `out`, so {"A", "B"} gives "A, B" and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

// The position in `texts` is the only link between a text and its field. missing(), prescription()
// and the dialog's labels and keys all rely on this order, so a field moved here must move in each
// of them.
PrescriptionFields PrescriptionFields::of(const Prescription& current) {
  PrescriptionFields f;
  f.texts = {current.doctor.value_or(""), current.doctorReg.value_or(""),
             current.patient.value_or(""), current.patientAddress.value_or(""),
             current.rxNo.value_or("")};
  return f;
}

// The match is exact and case-sensitive, and one such schedule among several is enough.
bool PrescriptionFields::registrationNeeded(const std::set<std::string>& schedules) {
  return schedules.count("X") > 0 || schedules.count("N") > 0;
}

std::array<bool, PrescriptionFields::kCount> PrescriptionFields::missing(
    const std::set<std::string>& schedules) const {
  // With schedules {"H"} this is {true, false, true, false, false}; adding "X" turns the second
  // entry true.
  const std::array<bool, kCount> required = {true, registrationNeeded(schedules), true, false,
                                             false};
  std::array<bool, kCount> out{};
  // Trimming serves the test only; the stored text is left as it is.
  for (std::size_t i = 0; i < kCount; ++i) out[i] = required[i] && trimmed(texts[i]).empty();
  return out;
}

// The reverse of of(), except that a field holding an empty string comes back as none.
Prescription PrescriptionFields::prescription() const {
  Prescription p;
  p.doctor = kept(texts[0]);
  p.doctorReg = kept(texts[1]);
  p.patient = kept(texts[2]);
  p.patientAddress = kept(texts[3]);
  p.rxNo = kept(texts[4]);
  return p;
}

QDialog* showPrescriptionDialog(QWidget* context, const Prescription& current,
                                const std::vector<std::string>& names,
                                const std::set<std::string>& schedules,
                                std::function<void(std::optional<Prescription>)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("rx-dialog"), t.rxTitle());
  dialog->setFixedWidth(kWidth);
  auto* outer = new QVBoxLayout(dialog);
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  outer->addWidget(title);
  auto* body = scrollingBody(dialog, outer);
  // The cast is unchecked, so it depends on scrollingBody giving the body a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(body->layout());

  auto* needed = new QLabel(q(t.rxFor(joined(names))), body);
  needed->setObjectName(QStringLiteral("rx-for"));
  needed->setProperty("textStyle", QStringLiteral("bodySmall"));
  needed->setWordWrap(true);
  column->addWidget(needed);

  const PrescriptionFields start = PrescriptionFields::of(current);
  const std::string optional = " " + t.optional();
  const bool regNeeded = PrescriptionFields::registrationNeeded(schedules);
  const std::array<std::string, PrescriptionFields::kCount> labels = {
      t.rxDoctor(), t.rxDoctorReg() + (regNeeded ? "" : optional), t.rxPatient(),
      t.rxPatientAddress() + optional, t.rxNo() + optional};
  const std::array<const char*, PrescriptionFields::kCount> keys = {
      "rx-doctor", "rx-doctor-reg", "rx-patient", "rx-address", "rx-no"};
  // Shared because the "Done" handler reads these arrays long after this function has returned.
  auto boxes = std::make_shared<std::array<QLineEdit*, PrescriptionFields::kCount>>();
  auto errors = std::make_shared<std::array<QLabel*, PrescriptionFields::kCount>>();
  for (std::size_t i = 0; i < PrescriptionFields::kCount; ++i) {
    column->addWidget(new QLabel(q(labels[i]), body));
    auto* box = new QLineEdit(q(start.texts[i]), body);
    box->setObjectName(QLatin1String(keys[i]));
    // This also cuts a starting text that is longer than the limit.
    box->setMaxLength(kMaxLength);
    column->addWidget(box);
    auto* error = new QLabel(q(t.rxNeeded()), body);
    error->setObjectName(QLatin1String(keys[i]) + QStringLiteral("-error"));
    error->setProperty("variant", "error");
    error->hide();
    column->addWidget(error);
    (*boxes)[i] = box;
    (*errors)[i] = error;
  }
  column->addStretch(1);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(dialog, QStringLiteral("rx-keep-editing"), q(t.keepEditing()), "text");
  // Escape and the window's close button end in reject() too, so one `rejected` handler covers
  // them all.
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(keep);
  auto* doneButton = dialogButton(dialog, QStringLiteral("rx-done"), q(t.done()));
  actions->addWidget(doneButton);
  outer->addLayout(actions);

  // Both handlers share this one function, and whichever runs first takes it out.
  auto answer = std::make_shared<std::function<void(std::optional<Prescription>)>>(std::move(done));
  QPointer<QWidget> page(context);
  // Capturing by value copies `schedules`, so the caller's set may be gone by the time of the
  // click.
  QObject::connect(doneButton, &QPushButton::clicked, dialog, [=] {
    PrescriptionFields typed;
    for (std::size_t i = 0; i < PrescriptionFields::kCount; ++i)
      typed.texts[i] = (*boxes)[i]->text().toStdString();
    const auto missing = typed.missing(schedules);
    bool any = false;
    // Runs through all the fields before giving up, so a box filled since the last press loses its
    // message while others keep theirs.
    for (std::size_t i = 0; i < PrescriptionFields::kCount; ++i) {
      (*errors)[i]->setVisible(missing[i]);
      any = any || missing[i];
    }
    if (any) return;
    // Taken out before the dialog closes, and then set to null because a moved-from std::function
    // has no specified content.
    auto reply = std::move(*answer);
    *answer = nullptr;
    dialog->accept();
    if (page && reply) reply(typed.prescription());
  });
  QObject::connect(dialog, &QDialog::rejected, dialog, [answer, page] {
    auto reply = std::move(*answer);
    *answer = nullptr;
    if (page && reply) reply(std::nullopt);
  });
  // open() does not wait for the user: the caller gets the dialog back first, and the answer
  // arrives later through `done`.
  dialog->open();
  (*boxes)[0]->setFocus();
  return dialog;
}

}  // namespace morvane
