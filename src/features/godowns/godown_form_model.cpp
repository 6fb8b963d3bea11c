/*
 * Turns the dialog's fields into the record to save. They start from the stored godown, or from
 * the struct's defaults for a new one, and the form writes into them through fields(). On save,
 * check() comes first; then changes() has columns() tidy the texts and, for an edit, compares the
 * result with the stored row. The firm list is passed in with each call and not kept.
 */
#include "features/godowns/godown_form_model.h"

#include "core/ui/forms/validators.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

QString q(const std::optional<std::string>& s) {
  return s ? QString::fromStdString(*s) : QString();
}

std::optional<std::string> trimmedOrNone(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t.toStdString();
}

// An explicit null lets a cleared text be recorded as a change.
nlohmann::ordered_json jsonOf(const std::optional<std::string>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

GodownFormModel::GodownFormModel(std::optional<Godown> godown) : godown_(std::move(godown)) {
  if (!godown_) return;
  fields_.name = QString::fromStdString(godown_->name);
  fields_.phone = q(godown_->phone);
  fields_.email = q(godown_->email);
  fields_.gstin = q(godown_->gstin);
  fields_.pincode = q(godown_->pincode);
  fields_.address = q(godown_->address);
  fields_.kind = godown_->kind;
  fields_.active = godown_->isActive;
  fields_.firm = godown_->firmId;
}

// A fallback is only shown, never written to the fields: with A and B in use and C chosen, this
// gives A while fields_.firm stays C.
std::optional<std::string> GodownFormModel::shownFirm(const std::vector<Firm>& firmsInUse) const {
  if (firmsInUse.empty()) return std::nullopt;
  if (fields_.firm)
    for (const auto& f : firmsInUse)
      if (f.id == *fields_.firm) return f.id;
  return firmsInUse.front().id;
}

GodownFormErrors GodownFormModel::check(const AppLocalizations& texts) const {
  GodownFormErrors errors;
  if (fields_.name.trimmed().isEmpty()) errors.name = QString::fromStdString(texts.required());
  errors.gstin = gstinFormError(texts, fields_.gstin);
  return errors;
}

Payload GodownFormModel::columns(const std::vector<Firm>& firmsInUse) const {
  std::optional<std::string> firm = fields_.firm;
  // Unlike shownFirm, this keeps a chosen firm that is not in the list.
  if (!firm && !firmsInUse.empty()) firm = firmsInUse.front().id;
  // The form capitalises only while typing, so text filled from the stored row gets its capitals
  // here.
  const std::optional<std::string> gstin = trimmedOrNone(fields_.gstin.toUpper());

  Payload all = Payload::object();
  all["name"] = fields_.name.trimmed().toStdString();
  all["kind"] = fields_.kind;
  all["firm_id"] = jsonOf(firm);
  all["phone"] = jsonOf(trimmedOrNone(fields_.phone));
  all["email"] = jsonOf(trimmedOrNone(fields_.email));
  all["gstin"] = jsonOf(gstin);
  all["pincode"] = jsonOf(trimmedOrNone(fields_.pincode));
  all["address"] = jsonOf(trimmedOrNone(fields_.address));
  if (godown_) all["is_active"] = fields_.active;
  return all;
}

Payload GodownFormModel::changes(const std::vector<Firm>& firmsInUse) const {
  const Payload all = columns(firmsInUse);
  if (!godown_) return all;

  // Each key columns() writes for an edit needs its twin here, since a missing one would read as
  // null. If phone "98" is stored and only that field is cleared, the result holds just phone as
  // null.
  Payload stored = Payload::object();
  stored["name"] = godown_->name;
  stored["kind"] = godown_->kind;
  stored["firm_id"] = jsonOf(godown_->firmId);
  stored["phone"] = jsonOf(godown_->phone);
  stored["email"] = jsonOf(godown_->email);
  stored["gstin"] = jsonOf(godown_->gstin);
  stored["pincode"] = jsonOf(godown_->pincode);
  stored["address"] = jsonOf(godown_->address);
  stored["is_active"] = godown_->isActive;
  // Compared with the stored row alone: a godown without a firm takes the first firm in
  // use even when nothing was typed.
  Payload changed = Payload::object();
  for (const auto& [key, value] : all.items())
    if (stored[key] != value) changed[key] = value;
  return changed;
}

}  // namespace morvane
