// The working copy of the firm dialog: name, state, GSTIN, address, PIN code, mobile
// number, the extra detail lines and, for an existing firm, whether it is in use. Save
// runs every check and answers what to record: the whole payload for a new firm, only the
// changed keys for an existing one ("more_details" only when the lines changed).
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "data/local/tables.h"
#include "data/store/sync_op.h"
#include "features/settings/more_details_controller.h"

namespace morvane {

class AppLocalizations;

struct FirmFormErrors {
  std::optional<QString> name;
  std::optional<QString> gstin;
  std::optional<QString> phone;
  bool ok() const { return !name && !gstin && !phone; }
};

class FirmForm {
 public:
  explicit FirmForm(std::optional<Firm> firm = std::nullopt);

  bool isNew() const { return !firm_; }
  const std::optional<Firm>& firm() const { return firm_; }

  QString name;
  std::optional<QString> state;
  QString gstin;
  QString address;
  QString pincode;
  QString phone;
  bool inUse = true;
  MoreDetailsController& details() { return details_; }
  const MoreDetailsController& details() const { return details_; }
  const FirmFormErrors& errors() const { return errors_; }

  struct Save {
    Payload payload;
    std::optional<std::string> id;  // none for a new firm
  };
  // The checks of every field; the write when all pass, else none with errors() set.
  std::optional<Save> save(const AppLocalizations& texts);

 private:
  // The columns a save sends, from the fields.
  Payload columns() const;

  std::optional<Firm> firm_;
  MoreDetailsController details_;
  FirmFormErrors errors_;
};

}  // namespace morvane
