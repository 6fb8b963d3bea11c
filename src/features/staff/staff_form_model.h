// What the staff form decides, without widgets: the fields of a new person or of a stored
// row, the weekly-off chips, the checks run on Save, the linked-user list, and what Save
// sends: every value for a new person, or for an edit only the columns that differ from
// the stored row and from what the untouched form gives for it (both weekly-off keys
// together when either changed). An edit whose id
// has no stored row offers no form. StaffFormScreen shows it and forwards input.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/local/tables.h"
#include "data/store/sync_op.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct StaffFormFields {
  QString name;
  QString phone;
  std::string payType = "monthly";
  QString rate;
  QString incentive;
  std::set<std::int64_t> weeklyOffs{7};
  std::optional<std::string> joinedOn;
  std::optional<std::string> leftOn;
  std::optional<std::string> linkedUser;
};

struct StaffFormErrors {
  std::optional<QString> name;
  std::optional<QString> rate;
  std::optional<QString> incentive;

  bool any() const { return name || rate || incentive; }
};

// One entry of the linked-user drop-down.
struct AppUserEntry {
  std::string id;
  std::string label;  // the name, a space and the phone, trimmed
  bool operator==(const AppUserEntry&) const = default;
};

class StaffFormModel {
 public:
  static constexpr const char* kFirstDay = "2000-01-01";
  enum class Users { notAsked, loading, failed, ready };

  // today is the business date a new person joins on.
  StaffFormModel(std::optional<std::string> id, std::string today);

  bool editing() const { return id_.has_value(); }
  const std::optional<std::string>& id() const { return id_; }

  // The stored row of the edited person, read once; none when no row has the id.
  void load(const std::optional<StaffMember>& row);
  bool loaded() const { return loaded_; }
  // An edit whose id has no stored row.
  bool missing() const { return loaded_ && editing() && !stored_; }

  StaffFormFields& fields() { return fields_; }
  const StaffFormFields& fields() const { return fields_; }
  void toggleWeeklyOff(std::int64_t day);

  // The date pickers' last day: a year and a day after today.
  std::string lastPickableDay() const;

  // The business's app users, asked for only when the person may see users.
  Users users() const { return users_; }
  void askUsers() { users_ = Users::loading; }
  // The server's list of user objects ("id", "name", "phone", "removed").
  void setUsers(const nlohmann::ordered_json& list);
  void usersFailed() { users_ = Users::failed; }
  // The users not removed from the business, in the server's order.
  const std::vector<AppUserEntry>& userEntries() const { return entries_; }
  // The linked user when among the entries, else none ("Does not use the app").
  std::optional<std::string> shownUser() const;

  StaffFormErrors check(const AppLocalizations& texts) const;
  // Every value a save sends, as staff payload keys.
  Payload values() const;
  // What Save sends: all values for a new person, only the changes for an edit (empty
  // when nothing changed).
  Payload changes() const;

  bool saving() const { return saving_; }
  void setSaving(bool saving) { saving_ = saving; }

  // 250 basis points read "2.5", 200 "2"; empty for none or 0.
  static QString incentiveText(std::optional<std::int64_t> bp);

 private:
  static StaffFormFields fieldsOf(const StaffMember& row);
  Payload valuesOf(const StaffFormFields& f) const;

  std::optional<std::string> id_;
  std::string today_;
  StaffFormFields fields_;
  std::optional<StaffMember> stored_;
  bool loaded_;
  bool saving_ = false;
  Users users_ = Users::notAsked;
  std::vector<AppUserEntry> entries_;
};

}  // namespace morvane
