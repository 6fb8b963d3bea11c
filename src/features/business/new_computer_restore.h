// Restoring a business from its backup on a computer that has never had it, from the
// start pages: the shop whose computer was lost picks the backup file and types its
// password, and the business opens here as that business (its id, name and data from the
// backup). Signed in to the server, the business must be one of the person's, and this
// computer takes over the one the backup was made on, confirmed by a code; without a
// sign-in it opens as a business of this computer only. The rules are the plain class;
// restoreOnNewComputer runs the steps behind the page's dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/backup/backup_file.h"
#include "data/backup/backup_header.h"
#include "data/session/session.h"

class QWidget;

namespace morvane {

class NewComputerRestore {
 public:
  enum class Way { thisComputerOnly, inPlaceOfItsComputer, notYours };
  struct Plan {
    Way way = Way::thisComputerOnly;
    std::optional<BusinessChoice> choice;  // the server's record, for inPlaceOfItsComputer
    std::string phone;                     // where the take-over code goes
  };

  // signedIn: a person of the server is signed in, whose businesses are `choices`.
  static Plan planFor(const BackupHeader& header, bool signedIn,
                      const std::vector<BusinessChoice>& choices, const std::string& phone);
  // The business as this computer keeps it when it has no server: the backup's computer's
  // device and series go on here.
  static ActiveBusiness localBusiness(const BackupHeader& header);
};

// Pick, password, open, confirm, restore and open the business; busy(true) while work
// runs; a failure shows on the page's message bar.
void restoreOnNewComputer(ProviderContainer& container, QWidget* page,
                          std::function<void(bool busy)> busy);
// The same from a backup already open: one of another business than the test copy open.
void restoreOnNewComputer(ProviderContainer& container, QWidget* page, UnpackedBackup backup,
                          std::function<void(bool busy)> busy);

}  // namespace morvane
