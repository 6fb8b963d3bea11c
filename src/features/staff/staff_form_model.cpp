/*
 * Turns a stored staff row into editable form text and turns that text back into the payload a
 * save sends. load() fills the fields once, the screen edits them in place, check() judges them,
 * and changes() builds what is sent. Both directions have to mirror each other, because an edit is
 * compared with what the untouched form would give. The user list arrives separately and decides
 * whether the link is part of the payload at all.
 */
#include "features/staff/staff_form_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "data/local/staff_days.h"
#include "domain/common/edit_changes.h"
#include "features/staff/staff_labels.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::int64_t> paiseOf(const QString& text) {
  return Money::parsePaise(text.toStdString());
}

template <class T>
nlohmann::ordered_json jsonOf(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
}  // namespace

// loaded_ reads the member id_, since the parameter has been moved from by then; id_ must stay
// declared before it. A new person counts as loaded at once, so a later load() does nothing.
StaffFormModel::StaffFormModel(std::optional<std::string> id, std::string today)
    : id_(std::move(id)), today_(std::move(today)), loaded_(!id_) {
  if (!editing()) fields_.joinedOn = today_;
}

void StaffFormModel::load(const std::optional<StaffMember>& row) {
  // A second load would overwrite what has been typed since the first.
  if (loaded_) return;
  // Set before the early return, so a row not found leaves loaded_ true with no stored_, which is
  // how missing() recognises it.
  loaded_ = true;
  // Someone in the Recycle bin is brought back from there, not edited: as if not found.
  if (!row || row->deletedAt) return;
  stored_ = row;
  fields_ = fieldsOf(*row);
}

StaffFormFields StaffFormModel::fieldsOf(const StaffMember& row) {
  StaffFormFields f;
  f.name = q(row.name);
  f.phone = q(row.phone.value_or(""));
  f.payType = row.payType;
  // A rate of 0 shows as an empty field, and valuesOf() reads an empty field back as 0.
  f.rate = row.ratePaise == 0 ? QString() : q(typedRupees(row.ratePaise));
  f.incentive = incentiveText(row.incentiveBp);
  const auto offs = StaffOffDays::offDays(row);
  f.weeklyOffs = std::set<std::int64_t>(offs.begin(), offs.end());
  f.joinedOn = row.joinedOn;
  f.leftOn = row.leftOn;
  f.linkedUser = row.userId;
  return f;
}

void StaffFormModel::toggleWeeklyOff(std::int64_t day) {
  // erase() returns how many it removed: 0 means the day was not in the set, so it is added.
  if (!fields_.weeklyOffs.erase(day)) fields_.weeklyOffs.insert(day);
}

// From 2026-12-19 this gives 2027-12-20.
std::string StaffFormModel::lastPickableDay() const { return shiftDay(today_, 366); }

// Anything but an array gives an empty list that still counts as ready. Users without a text id
// are skipped, since the drop-down uses an empty id for "no user".
void StaffFormModel::setUsers(const nlohmann::ordered_json& list) {
  entries_.clear();
  auto textAt = [](const nlohmann::ordered_json& user, const char* key) {
    const auto it = user.find(key);
    return it != user.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (list.is_array()) {
    for (const auto& user : list) {
      if (!user.is_object()) continue;
      const auto removed = user.find("removed");
      if (removed != user.end() && removed->is_boolean() && removed->get<bool>()) continue;
      const std::string id = textAt(user, "id");
      if (id.empty()) continue;
      const QString label = q(textAt(user, "name") + " " + textAt(user, "phone")).trimmed();
      entries_.push_back({id, label.toStdString()});
    }
  }
  users_ = Users::ready;
}

// Leaves the linked user in the fields even when not listed, so showing the form does not drop the
// link from a save.
std::optional<std::string> StaffFormModel::shownUser() const {
  if (!fields_.linkedUser) return std::nullopt;
  const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const AppUserEntry& e) {
    return e.id == *fields_.linkedUser;
  });
  return listed ? fields_.linkedUser : std::nullopt;
}

StaffFormErrors StaffFormModel::check(const AppLocalizations& texts) const {
  StaffFormErrors e;
  if (fields_.name.trimmed().isEmpty()) e.name = q(texts.required());
  if (!fields_.rate.trimmed().isEmpty() && !paiseOf(fields_.rate))
    e.rate = q(texts.invalidAmount());
  if (!fields_.incentive.trimmed().isEmpty()) {
    // A percentage with two decimals scales like rupees to paise, so the same parser serves: "2.5"
    // gives 250 and "100" gives 10000, the highest accepted, while "100.01" gives 10001 and is
    // refused.
    const auto bp = paiseOf(fields_.incentive);
    if (!bp || *bp < 0 || *bp > 10000) e.incentive = q(texts.incentiveInvalid());
  }
  return e;
}

Payload StaffFormModel::values() const { return valuesOf(fields_); }

Payload StaffFormModel::valuesOf(const StaffFormFields& f) const {
  Payload v = Payload::object();
  v["name"] = f.name.trimmed().toStdString();
  const QString phone = f.phone.trimmed();
  v["phone"] = phone.isEmpty() ? Payload(nullptr) : Payload(phone.toStdString());
  v["pay_type"] = f.payType;
  // The fallback 0 is met only by text that check() refuses, so check() has to pass before these
  // values are saved.
  v["rate_paise"] = f.rate.trimmed().isEmpty() ? 0 : paiseOf(f.rate).value_or(0);
  v["incentive_bp"] =
      f.incentive.trimmed().isEmpty() ? Payload(nullptr) : jsonOf(paiseOf(f.incentive));
  const std::vector<std::int64_t> days(f.weeklyOffs.begin(), f.weeklyOffs.end());
  // The set is sorted, so the single-day key gets the lowest day: offs 5 and 7 send weekly_off 5
  // and weekly_offs [5, 7].
  v["weekly_off"] = days.empty() ? Payload(nullptr) : Payload(days.front());
  v["weekly_offs"] = days;
  v["joined_on"] = jsonOf(f.joinedOn);
  v["left_on"] = jsonOf(f.leftOn);
  // Without a list the link is left as it is: a new person has none, an edit keeps it.
  if (users_ == Users::ready) v["user_id"] = jsonOf(f.linkedUser);
  return v;
}

// Compares the form with two baselines, the stored row and the form as it would look untouched. A
// stored incentive of 0, for example, shows as empty and reads back as null; the untouched form
// gives null too, so this difference alone is not an edit.
Payload StaffFormModel::changes() const {
  const Payload v = values();
  if (!editing() || !stored_) return v;
  const StaffMember& s = *stored_;
  // Weekly offs compare as the stored text does: the days sorted.
  const auto offs = StaffOffDays::offDays(s);
  const std::set<std::int64_t> storedDays(offs.begin(), offs.end());
  const Payload stored = {
      {"name", s.name},
      {"phone", jsonOf(s.phone)},
      {"pay_type", s.payType},
      {"rate_paise", s.ratePaise},
      {"incentive_bp", jsonOf(s.incentiveBp)},
      {"weekly_off", jsonOf(s.weeklyOff)},
      {"weekly_offs", std::vector<std::int64_t>(storedDays.begin(), storedDays.end())},
      {"joined_on", jsonOf(s.joinedOn)},
      {"left_on", jsonOf(s.leftOn)},
      {"user_id", jsonOf(s.userId)}};
  // The two weekly-off keys go together: either changed sends both.
  return editChanges(v, stored, valuesOf(fieldsOf(s)), {{"weekly_off", "weekly_offs"}});
}

QString StaffFormModel::incentiveText(std::optional<std::int64_t> bp) {
  if (!bp || *bp == 0) return {};
  const std::int64_t whole = *bp / 100;
  const std::int64_t rest = *bp % 100;
  if (rest == 0) return QString::number(whole);
  // Padding to two digits keeps the place value: 205 has a rest of 5, which becomes "05" and reads
  // "2.05". For 250 the rest "50" loses its zero and reads "2.5". A rest of 0 has already
  // returned, so one chop is enough.
  QString fraction = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
  if (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  return QString::number(whole) + QLatin1Char('.') + fraction;
}

}  // namespace morvane
