#include "features/settings/bill_field_form.h"

#include <algorithm>
#include <utility>

#include "domain/units/unicode_text.h"

namespace morvane {

const std::vector<std::string>& BillFieldForm::billKinds() {
  static const std::vector<std::string> kinds = {
      "sale",     "credit_note",      "quotation", "sale_order", "purchase_order",
      "proforma", "delivery_challan", "purchase",  "debit_note"};
  return kinds;
}

std::optional<std::string> BillFieldForm::firstFreeSlot(const BillFieldMap& fields) {
  for (const auto& slot : BillFields::slotNames()) {
    if (fields.count(slot) == 0) return slot;
  }
  return std::nullopt;
}

BillFieldMap BillFieldForm::applied(BillFieldMap fields, const std::string& slot,
                                    const FieldEdit& edit) {
  if (edit.field) {
    fields[slot] = *edit.field;
  } else {
    fields.erase(slot);
  }
  return fields;
}

std::vector<std::string> BillFieldForm::optionsOf(std::string_view text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    const auto comma = text.find(',', from);
    const auto end = comma == std::string_view::npos ? text.size() : comma;
    std::string piece = text::trim(text.substr(from, end - from));
    if (!piece.empty()) out.push_back(std::move(piece));
    from = end + 1;
  }
  return out;
}

bool BillFieldForm::optionsValid(const std::vector<std::string>& options) {
  if (options.empty() || options.size() > kMaxOptions) return false;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (text::decodeUtf8(options[i]).size() > kMaxOption) return false;
    if (std::find(options.begin(), options.begin() + long(i), options[i]) !=
        options.begin() + long(i)) {
      return false;
    }
  }
  return true;
}

BillFieldForm::BillFieldForm(std::optional<BillField> field, bool used)
    : isNew_(!field), used_(field && used) {
  if (!field) {
    kinds_.insert("sale");
    return;
  }
  name_ = field->name;
  type_ = field->type;
  std::string joined;
  for (const auto& option : field->options) joined += (joined.empty() ? "" : ", ") + option;
  optionsText_ = joined;
  kinds_.insert(field->kinds.begin(), field->kinds.end());
  print_ = field->print;
}

void BillFieldForm::setType(BillFieldType type) {
  if (!used_) type_ = type;
}

void BillFieldForm::setKind(const std::string& kind, bool on) {
  if (on) {
    kinds_.insert(kind);
  } else {
    kinds_.erase(kind);
  }
  if (isNew_ && kinds_.empty()) kinds_.insert("sale");
}

bool BillFieldForm::nameError() const { return text::trim(name_).empty(); }

bool BillFieldForm::optionsError() const {
  return type_ == BillFieldType::choice && !optionsValid(optionsOf(optionsText_));
}

std::optional<BillField> BillFieldForm::result() const {
  if (!canSave() || nameError() || optionsError()) return std::nullopt;
  BillField field;
  field.name = text::trim(name_);
  for (const auto& kind : billKinds()) {
    if (ticked(kind)) field.kinds.push_back(kind);
  }
  field.print = print_;
  field.type = type_;
  if (type_ == BillFieldType::choice) field.options = optionsOf(optionsText_);
  return field;
}

}  // namespace morvane
