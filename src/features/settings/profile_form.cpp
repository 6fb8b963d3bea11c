// Checks and changed columns of the business profile; the payment-terms choice. A column
// counts as changed when it differs from the stored value and from what the untouched form
// gives for it (a stored empty text is sent as nothing).
#include "features/settings/profile_form.h"

#include <QString>

#include <algorithm>

#include "core/text/text_scanner.h"
#include "core/ui/forms/validators.h"
#include "domain/common/edit_changes.h"
#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Lets a cleared field empty its column: blank text becomes null, and any other text loses its
// outer white space.
std::optional<std::string> nullIfBlank(const std::string& typed) {
  std::string trimmed = text::trim(typed);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// No white space, one "@" with something before it, and after it a dot with something on
// each side.
bool looksLikeEmail(const std::string& email) {
  // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
  // return. Reading each byte as unsigned keeps the bytes of non-ASCII letters above it.
  if (std::any_of(email.begin(), email.end(),
                  [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); })) {
    return false;
  }
  const auto at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) {
    return false;
  }
  const std::string domain = email.substr(at + 1);
  for (std::size_t dot = domain.find('.'); dot != std::string::npos;
       dot = domain.find('.', dot + 1)) {
    if (dot > 0 && dot + 1 < domain.size()) return true;
  }
  return false;
}

// Four capitals, a zero and six capitals or digits.
bool isIfsc(const std::string& value) {
  // The length test comes first because value[4] and substr(5) need a text that long. Lower-case
  // letters fail here, so callers pass upper-cased text.
  return value.size() == 11 && TextScanner::allOf(value.substr(0, 4), 4, 4, TextScanner::isUpper) &&
         value[4] == '0' && TextScanner::allOf(value.substr(5), 6, 6, [](char c) {
           return TextScanner::isUpper(c) || TextScanner::isDigit(c);
         });
}

// An empty value becomes an explicit null, so its key is still in the map and the column can be
// cleared.
Payload orNull(const std::optional<std::string>& value) {
  return value ? Payload(*value) : Payload(nullptr);
}

}  // namespace

// Members are set in the order the class declares them, and opened_ is declared last, so the
// fields are copied before the row is moved away. Declaring opened_ earlier would fill them from a
// moved-from row. Null and empty text look the same in the fields afterwards, which changes() has
// to allow for.
ProfileForm::ProfileForm(BusinessData opened)
    : name(opened.name),
      legalName(opened.legalName.value_or("")),
      tagline(opened.tagline.value_or("")),
      address(opened.address.value_or("")),
      pincode(opened.pincode.value_or("")),
      phone(opened.phone.value_or("")),
      email(opened.email.value_or("")),
      upiId(opened.upiId.value_or("")),
      billTerms(opened.billTerms.value_or("")),
      bankName(opened.bankName.value_or("")),
      bankAccount(opened.bankAccount.value_or("")),
      bankIfsc(opened.bankIfsc.value_or("")),
      logo(opened.logo),
      signature(opened.signature),
      stateCode(opened.stateCode),
      details(opened.moreDetails),
      opened_(std::move(opened)) {}

// Decided by the stored row, so it stays the same for as long as the form lives.
bool ProfileForm::stateEditable() const { return opened_.gstMode == "none"; }

// Only the name must be filled. Email, bank account and IFSC are checked when something other than
// white space was typed.
std::map<std::string, std::string> ProfileForm::check(const AppLocalizations& texts) const {
  std::map<std::string, std::string> errors;
  if (text::trim(name).empty()) errors["name"] = texts.required();
  if (const auto e = pincodeError(texts, QString::fromStdString(pincode))) {
    errors["pincode"] = e->toStdString();
  }
  const std::string mail = text::trim(email);
  if (!mail.empty() && !looksLikeEmail(mail)) errors["email"] = texts.psEmailError();
  const std::string account = text::trim(bankAccount);
  if (!account.empty() && !TextScanner::allOf(account, 6, 20, TextScanner::isAsciiAlnum)) {
    errors["bank_account"] = texts.psBankAccountError();
  }
  // Upper-cased before the check just as columns() does before saving, so "abcd0123456" passes and
  // is stored as "ABCD0123456".
  const std::string ifsc = text::upperUnicode(text::trim(bankIfsc));
  if (!ifsc.empty() && !isIfsc(ifsc)) {
    errors["bank_ifsc"] = texts.psIfscError();
  }
  return errors;
}

Payload ProfileForm::columns() const {
  auto ifsc = nullIfBlank(bankIfsc);
  if (ifsc) ifsc = text::upperUnicode(*ifsc);
  // The name goes out as text even when blank, never as null; check() is what reports a blank one.
  Payload out = {{"name", text::trim(name)},
                 {"legal_name", orNull(nullIfBlank(legalName))},
                 {"address", orNull(nullIfBlank(address))},
                 {"pincode", orNull(nullIfBlank(pincode))},
                 {"phone", orNull(nullIfBlank(phone))},
                 {"upi_id", orNull(nullIfBlank(upiId))},
                 {"bill_terms", orNull(nullIfBlank(billTerms))},
                 {"tagline", orNull(nullIfBlank(tagline))},
                 {"email", orNull(nullIfBlank(email))},
                 {"bank_name", orNull(nullIfBlank(bankName))},
                 {"bank_account", orNull(nullIfBlank(bankAccount))},
                 {"bank_ifsc", orNull(ifsc)},
                 {"logo", orNull(logo)},
                 {"signature", orNull(signature)}};
  // Left out altogether when the state cannot be edited here, so a save never offers it as a
  // column.
  if (stateEditable()) out["state_code"] = orNull(stateCode);
  return out;
}

// Compares three maps: the fields now, the stored row, and a fresh form on the same row. With a
// stored tagline of "", both forms give null, so the untouched field is not taken for an edit
// although null differs from "".
Payload ProfileForm::changes() const {
  const BusinessData& s = opened_;
  const Payload stored = {{"name", s.name},
                          {"legal_name", orNull(s.legalName)},
                          {"address", orNull(s.address)},
                          {"pincode", orNull(s.pincode)},
                          {"phone", orNull(s.phone)},
                          {"upi_id", orNull(s.upiId)},
                          {"bill_terms", orNull(s.billTerms)},
                          {"tagline", orNull(s.tagline)},
                          {"email", orNull(s.email)},
                          {"bank_name", orNull(s.bankName)},
                          {"bank_account", orNull(s.bankAccount)},
                          {"bank_ifsc", orNull(s.bankIfsc)},
                          {"logo", orNull(s.logo)},
                          {"signature", orNull(s.signature)},
                          {"state_code", orNull(s.stateCode)}};
  Payload changes = editChanges(columns(), stored, ProfileForm(opened_).columns());
  // The detail rows are not part of columns(), so they are compared on their own and added last.
  // Having no payload for them is sent as null.
  if (details.changedFrom(opened_.moreDetails)) {
    const auto payload = MoreDetails::toPayload(details.value());
    changes["more_details"] = payload ? Payload(*payload) : Payload(nullptr);
  }
  return changes;
}

const std::vector<std::int64_t>& paymentTermChoices() {
  static const std::vector<std::int64_t> choices{-1, 7, 15, 30, 45, 60, 90};
  return choices;
}

// No current setting counts as -1, so choosing -1 then gives nothing to store. Going from 30 to -1
// gives a null column, and from 30 to 45 gives 45.
std::optional<Payload> paymentTermsChange(std::optional<std::int64_t> current,
                                          std::int64_t chosen) {
  if (chosen == current.value_or(-1)) return std::nullopt;
  return Payload{{"payment_terms_days", chosen < 0 ? Payload(nullptr) : Payload(chosen)}};
}

}  // namespace morvane
