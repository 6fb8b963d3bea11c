// The rules of the bill-field dialog and its section: the first free slot, the field being
// edited (name, type, options text, kinds, print), the type lock of a field bills already
// use, the checks of the name and the options, the kinds rule of a new field, and the map
// of fields after an edit. Plain value; the section saves the whole map.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/billing/bill_fields.h"

namespace morvane {

// The dialog's answer: the new definition, or none to remove the field.
struct FieldEdit {
  std::optional<BillField> field;
};

class BillFieldForm {
 public:
  static constexpr std::size_t kMaxName = 30;
  static constexpr std::size_t kMaxOptions = 10;
  static constexpr std::size_t kMaxOption = 30;

  // The nine bill kinds a field can show on, in order.
  static const std::vector<std::string>& billKinds();
  static std::optional<std::string> firstFreeSlot(const BillFieldMap& fields);
  static BillFieldMap applied(BillFieldMap fields, const std::string& slot, const FieldEdit& edit);
  // The text split at ",", pieces trimmed, empty ones dropped.
  static std::vector<std::string> optionsOf(std::string_view text);
  static bool optionsValid(const std::vector<std::string>& options);

  // field none: a new field.
  BillFieldForm(std::optional<BillField> field, bool used);

  bool isNew() const { return isNew_; }
  bool typeLocked() const { return used_; }

  const std::string& name() const { return name_; }
  void setName(std::string text) { name_ = std::move(text); }
  BillFieldType type() const { return type_; }
  // Ignored while the type is locked.
  void setType(BillFieldType type);
  const std::string& optionsText() const { return optionsText_; }
  void setOptionsText(std::string text) { optionsText_ = std::move(text); }
  bool ticked(const std::string& kind) const { return kinds_.count(kind) > 0; }
  // A new field never ends with no kind: sales are ticked again.
  void setKind(const std::string& kind, bool on);
  bool print() const { return print_; }
  void setPrint(bool on) { print_ = on; }

  bool canSave() const { return !kinds_.empty(); }
  bool nameError() const;
  // Only for the choice type.
  bool optionsError() const;
  // The field Save closes with, when the checks pass.
  std::optional<BillField> result() const;

 private:
  bool isNew_;
  bool used_;
  std::string name_;
  BillFieldType type_ = BillFieldType::text;
  std::string optionsText_;
  std::set<std::string> kinds_;
  bool print_ = true;
};

}  // namespace morvane
