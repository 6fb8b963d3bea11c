// What the godown dialog decides, without widgets: the fields filled from the godown
// being edited, the firm the firm dropdown shows, the checks run when Save is pressed and
// what Save records: every field of a new godown, or for an edit only the keys that
// differ from the stored row (none: nothing to record). GodownForm shows it.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/store/sync_op.h"

namespace morvane {

class AppLocalizations;

struct GodownFormFields {
  QString name;
  QString phone;
  QString email;
  QString gstin;
  QString pincode;
  QString address;
  std::string kind = "godown";  // or "van"
  bool active = true;
  std::optional<std::string> firm;  // none until one is picked for a new godown
};

struct GodownFormErrors {
  std::optional<QString> name;
  std::optional<QString> gstin;

  bool any() const { return name || gstin; }
};

class GodownFormModel {
 public:
  explicit GodownFormModel(std::optional<Godown> godown);

  bool editing() const { return godown_.has_value(); }
  const std::optional<Godown>& godown() const { return godown_; }

  GodownFormFields& fields() { return fields_; }
  const GodownFormFields& fields() const { return fields_; }

  // The firm the dropdown shows among the firms in use: the chosen one while it is among
  // them, else the first; none without firms.
  std::optional<std::string> shownFirm(const std::vector<Firm>& firmsInUse) const;

  GodownFormErrors check(const AppLocalizations& texts) const;

  // The change set, snake_case keys and cleared texts as null; for an edit only the keys
  // whose value differs from the stored godown and from what the untouched form gives for
  // it. A godown without a chosen firm takes the first firm in use.
  Payload changes(const std::vector<Firm>& firmsInUse) const;

  bool saving() const { return saving_; }
  void setSaving(bool saving) { saving_ = saving; }

 private:
  Payload columns(const std::vector<Firm>& firmsInUse) const;

  std::optional<Godown> godown_;
  GodownFormFields fields_;
  bool saving_ = false;
};

}  // namespace morvane
