// A stored empty text counts as no value, and a column the untouched form gives in another
// form than it is stored in is no change, so an unchanged field is not sent again.
#include "features/settings/firm_form.h"

#include <QRegularExpression>

#include "core/ui/forms/validators.h"
#include "domain/common/edit_changes.h"
#include "domain/printing/more_details.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Blank input, spaces included, becomes null, so emptying a box clears the column instead of
// storing an empty text.
Payload textOrNull(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? Payload(nullptr) : Payload(t.toStdString());
}

Payload storedOrNull(const std::optional<std::string>& text) {
  return text && !text->empty() ? Payload(*text) : Payload(nullptr);
}

// The result points into the argument's own string and holds no copy, so the argument has to
// outlive it.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

}  // namespace

FirmForm::FirmForm(std::optional<Firm> firm)
    : firm_(std::move(firm)), details_(firm_ ? view(firm_->moreDetails) : std::nullopt) {
  if (!firm_) return;
  const auto q = [](const std::optional<std::string>& s) {
    return QString::fromStdString(s.value_or(""));
  };
  name = QString::fromStdString(firm_->name);
  // An empty stored code is kept as no state, so that columns() gives null for it.
  if (firm_->stateCode && !firm_->stateCode->empty()) state = q(firm_->stateCode);
  gstin = q(firm_->gstin);
  address = q(firm_->address);
  pincode = q(firm_->pincode);
  phone = q(firm_->phone);
  inUse = firm_->isActive;
}

Payload FirmForm::columns() const {
  Payload all = Payload::object();
  all["name"] = name.trimmed().toStdString();
  all["gstin"] = textOrNull(gstin.toUpper());
  all["state_code"] = state ? Payload(state->toStdString()) : Payload(nullptr);
  all["address"] = textOrNull(address);
  all["pincode"] = textOrNull(pincode);
  all["phone"] = textOrNull(phone);
  return all;
}

std::optional<FirmForm::Save> FirmForm::save(const AppLocalizations& texts) {
  // Messages of an earlier attempt are dropped first, so a corrected field loses its error.
  errors_ = {};
  if (name.trimmed().isEmpty()) errors_.name = QString::fromStdString(texts.required());
  errors_.gstin = gstinError(texts, gstin, state, false);
  // An optional +91 and ten digits starting with 6 to 9: "9876543210" and "+919876543210" pass,
  // while "5876543210", "98765 43210" and an empty box fail. The number is thus required.
  static const QRegularExpression mobile(QStringLiteral("^(\\+91)?[6-9][0-9]{9}$"));
  if (!mobile.match(phone.trimmed()).hasMatch()) {
    errors_.phone = QString::fromStdString(texts.invalidPhone());
  }
  // The detail lines are not checked here while a field has an error, as the condition stops at
  // its first half.
  if (!errors_.ok() || !details_.valid(texts)) return std::nullopt;

  Payload all = columns();
  const auto lines = details_.value();
  if (!firm_) {
    if (!lines.empty()) all["more_details"] = MoreDetails::toPayload(lines).value_or(nullptr);
    return Save{all, std::nullopt};
  }
  const Payload present = {{"name", firm_->name},
                           {"gstin", storedOrNull(firm_->gstin)},
                           {"state_code", storedOrNull(firm_->stateCode)},
                           {"address", storedOrNull(firm_->address)},
                           {"pincode", storedOrNull(firm_->pincode)},
                           {"phone", storedOrNull(firm_->phone)}};
  // The third argument is what an untouched form would send. A name stored as "Main Shop " comes
  // out trimmed there, just as in the typed columns, so the missing space alone does not count as
  // an edit.
  Payload changed = editChanges(all, present, FirmForm(firm_).columns());
  if (inUse != firm_->isActive) changed["is_active"] = inUse;
  if (details_.changedFrom(view(firm_->moreDetails))) {
    // Removed lines must reach the write too, so when toPayload gives nothing the key is sent as
    // null rather than left out.
    changed["more_details"] = MoreDetails::toPayload(lines).value_or(nullptr);
  }
  // Returned even when nothing was changed, so an empty result from save() means a failed check
  // and nothing else.
  return Save{changed, firm_->id};
}

}  // namespace morvane
