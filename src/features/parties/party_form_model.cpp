// The prepared values are worked out in one place (Prepared) for both a creation and an
// edit, so an edit compares exactly what a creation would have sent with the stored row,
// and with what the form sends for the stored row untouched.
#include "features/parties/party_form_model.h"

#include <QRegularExpression>

#include <algorithm>

#include "core/money/money.h"
#include "core/ui/forms/indian_states.h"
#include "core/ui/forms/validators.h"
#include "domain/common/edit_changes.h"
#include "domain/common/phone_key.h"
#include "features/auth/phone_input.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Trims first, so a field of spaces counts as blank: "   " gives none and " 12 Main Road " gives
// "12 Main Road". None turns into JSON null in the payload, which is how a cleared field differs
// from an empty string.
std::optional<std::string> blankAsNone(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed.toStdString();
}

// Capitals are applied before anything is compared or sent, so a PAN typed as "abcde1234f" is the
// same value as "ABCDE1234F".
std::optional<std::string> capitalsOrNone(const QString& text) {
  return blankAsNone(text.trimmed().toUpper());
}

std::optional<std::int64_t> paiseOf(const QString& text) {
  return Money::parsePaise(text.toStdString());
}

QString storedText(const std::optional<std::string>& value) { return q(value.value_or("")); }

// The values Save sends, from the typed fields.
struct Prepared {
  std::string name;
  std::optional<std::string> phone;
  std::optional<std::string> gstin;
  std::optional<std::string> pan;
  std::optional<std::string> category;
  std::optional<std::string> address;
  std::optional<std::string> shippingAddress;
  std::optional<std::string> gstAddress;
  std::optional<std::string> pincode;
  std::optional<std::string> stateCode;
  std::optional<std::int64_t> creditLimitPaise;
  std::optional<std::string> commissionKind;
  std::optional<std::int64_t> commissionValue;
  std::optional<std::string> priceListId;
  std::optional<std::string> tdsRateId;

  explicit Prepared(const PartyFormFields& f)
      : name(f.name.trimmed().toStdString()),
        gstin(capitalsOrNone(f.gstin)),
        pan(capitalsOrNone(f.pan)),
        category(blankAsNone(f.category)),
        address(blankAsNone(f.address)),
        shippingAddress(blankAsNone(f.shippingAddress)),
        gstAddress(blankAsNone(f.gstAddress)),
        pincode(blankAsNone(f.pincode)),
        commissionKind(f.commissionKind),
        priceListId(f.priceListId),
        tdsRateId(f.tdsRateId) {
    // The form holds the bare digits, so the country code goes back on here: "9876543210" is sent
    // as "+919876543210". A blank phone stays none rather than becoming a lone "+91".
    if (const auto digits = blankAsNone(f.phone)) phone = "+91" + *digits;
    if (f.stateCode) stateCode = f.stateCode->toStdString();
    // Relies on check() having passed: text that does not parse would end up as none here without
    // a message.
    if (!f.creditLimit.trimmed().isEmpty()) creditLimitPaise = paiseOf(f.creditLimit);
    // The value follows the kind. With commission off it stays none even if text is left in the
    // field, so the two are set or cleared together.
    if (commissionKind) commissionValue = paiseOf(f.commissionValue).value_or(0);
  }
};

template <class T>
nlohmann::ordered_json jsonOf(const std::optional<T>& value) {
  // None is written as an explicit null, so the key stays in the payload and a cleared column can
  // be told from an absent one.
  if (!value) return nullptr;
  return *value;
}

// The fields of the form as a stored party fills them.
PartyFormFields fieldsOf(const Party& p) {
  // The opening amount and its direction keep their defaults, because an edit does not send them.
  PartyFormFields f;
  f.name = q(p.name);
  f.phone = storedText(p.phone);
  // The page draws "+91" beside the field and Prepared adds it again, so a stored "+919876543210"
  // must be shown as "9876543210".
  if (const auto at = f.phone.indexOf(QStringLiteral("+91")); at >= 0) f.phone.remove(at, 3);
  f.gstin = storedText(p.gstin);
  f.category = storedText(p.category);
  f.address = storedText(p.address);
  f.shippingAddress = storedText(p.shippingAddress);
  f.gstAddress = storedText(p.gstAddress);
  f.pincode = storedText(p.pincode);
  f.pan = storedText(p.pan);
  if (p.stateCode) f.stateCode = q(*p.stateCode);
  f.commissionKind = p.commissionKind;
  f.priceListId = p.priceListId;
  f.tdsRateId = p.tdsRateId;
  // An absent amount leaves the field blank instead of showing a zero, so Prepared turns it back
  // into none.
  if (p.creditLimitPaise) f.creditLimit = rupeeInputText(*p.creditLimitPaise);
  if (p.commissionValue) f.commissionValue = rupeeInputText(*p.commissionValue);
  return f;
}

// The edited columns of a party, by their change keys.
struct PartyColumns {
  std::string name;
  std::optional<std::string> phone, stateCode, gstin, category, address, shippingAddress,
      gstAddress, pincode;
  std::optional<std::int64_t> creditLimitPaise;
  std::optional<std::string> priceListId, pan, tdsRateId, commissionKind;
  std::optional<std::int64_t> commissionValue;

  template <class From>
  static PartyColumns of(const From& v) {
    // The values are matched by position, so this order must follow the member declarations. Many
    // of them are optional strings, and two swapped ones would still compile but land under the
    // wrong keys. Prepared and Party both fit because they share these member names.
    return {v.name,
            v.phone,
            v.stateCode,
            v.gstin,
            v.category,
            v.address,
            v.shippingAddress,
            v.gstAddress,
            v.pincode,
            v.creditLimitPaise,
            v.priceListId,
            v.pan,
            v.tdsRateId,
            v.commissionKind,
            v.commissionValue};
  }

  Payload json() const {
    // A new column has to be added here as well as to the members and to of(), or changes() will
    // not see it.
    return {{"name", name},
            {"phone", jsonOf(phone)},
            {"state_code", jsonOf(stateCode)},
            {"gstin", jsonOf(gstin)},
            {"category", jsonOf(category)},
            {"address", jsonOf(address)},
            {"shipping_address", jsonOf(shippingAddress)},
            {"gst_address", jsonOf(gstAddress)},
            {"pincode", jsonOf(pincode)},
            {"credit_limit_paise", jsonOf(creditLimitPaise)},
            {"price_list_id", jsonOf(priceListId)},
            {"pan", jsonOf(pan)},
            {"tds_rate_id", jsonOf(tdsRateId)},
            {"commission_kind", jsonOf(commissionKind)},
            {"commission_value", jsonOf(commissionValue)}};
  }
};

}  // namespace

bool PartyFormErrors::any() const {
  return name || phone || opening || creditLimit || commissionValue || pincode || gstin || pan;
}

PartyFormModel::PartyFormModel(std::optional<std::string> id, std::optional<QString> name)
    : id_(std::move(id)) {
  fields_.name = name.value_or(QString());
  // A new party has nothing to wait for, so it counts as loaded at once. An edit stays unloaded
  // until load() is called.
  loaded_ = !id_;
}

void PartyFormModel::load(const std::optional<Party>& row) {
  // The first answer wins: a later row would overwrite what has been typed since. A missing row
  // also counts as loaded, which leaves stored_ empty and canSave() false.
  if (!editing() || loaded_) return;
  loaded_ = true;
  // A party in the Recycle bin is brought back from there, not edited: as if not found.
  if (!row || row->deletedAt) return;
  stored_ = row;
  const Party& p = *row;
  fields_ = fieldsOf(p);
  // A shipping or GST address alone leaves the section closed.
  detailsOpen_ = p.gstin || p.stateCode || p.category || p.address || p.pincode ||
                 p.creditLimitPaise || p.commissionKind || p.priceListId || p.pan || p.tdsRateId;
}

bool PartyFormModel::canSave() const { return !editing() || stored_.has_value(); }

void PartyFormModel::setGstin(const QString& text, bool tdsOrTcsOn) {
  fields_.gstin = text;
  // A text that yields no state leaves the earlier choice alone, so a half-typed GSTIN does not
  // clear it.
  if (const auto state = stateFromGstin(text); state && state != fields_.stateCode)
    fields_.stateCode = state;
  const QString gstin = text.trimmed().toUpper();
  // For "27ABCDE1234F1Z5" this takes "ABCDE1234F". A PAN that is already filled in is kept.
  if (tdsOrTcsOn && gstin.size() == 15 && fields_.pan.trimmed().isEmpty())
    fields_.pan = gstin.mid(2, 10);
}

void PartyFormModel::setCommission(bool on) {
  // The typed value is left in place, so switching commission off and on again brings it back.
  fields_.commissionKind = on ? std::optional<std::string>("percent") : std::nullopt;
}

bool PartyFormModel::panShown(bool tdsOn, bool tcsOn) const {
  // A PAN already held keeps the row visible even with both taxes off.
  return tdsOn || tcsOn || !fields_.pan.isEmpty();
}

std::optional<std::string> PartyFormModel::shownTdsRate(
    const std::vector<TdsTcsRate>& active) const {
  if (!fields_.tdsRateId) return std::nullopt;
  const bool listed = std::any_of(active.begin(), active.end(),
                                  [&](const TdsTcsRate& r) { return r.id == *fields_.tdsRateId; });
  // A chosen rate that is no longer active is shown as none but stays in fields_, so saving some
  // other change does not clear it.
  return listed ? fields_.tdsRateId : std::nullopt;
}

PartyFormErrors PartyFormModel::check(const AppLocalizations& texts) const {
  const PartyFormFields& f = fields_;
  PartyFormErrors e;
  if (f.name.trimmed().isEmpty()) e.name = q(texts.required());
  const QString phone = f.phone.trimmed();
  if (!phone.isEmpty() && !isValidMobile(phone.toStdString())) e.phone = q(texts.invalidPhone());
  if (!editing() && !f.opening.trimmed().isEmpty() && !paiseOf(f.opening))
    e.opening = q(texts.invalidAmount());
  if (!f.creditLimit.trimmed().isEmpty()) {
    // The maximum itself is allowed: 10,000,000,000 paise passes and one paisa more is too high.
    const auto limit = paiseOf(f.creditLimit);
    if (!limit) {
      e.creditLimit = q(texts.invalidAmount());
    } else if (*limit > kMaxCreditLimitPaise) {
      e.creditLimit = q(texts.creditLimitTooHigh());
    }
  }
  if (f.commissionKind) {
    // A percentage goes through the money parser, so it is held in hundredths: "2.5" is 250, "100"
    // is 10000 and passes, "100.01" is 10001 and fails. An amount per bill has no upper bound
    // here.
    const auto value = paiseOf(f.commissionValue);
    if (!value) {
      e.commissionValue = q(texts.invalidAmount());
    } else if (*f.commissionKind == "percent" && *value > 10000) {
      e.commissionValue = q(texts.incentiveInvalid());
    }
  }
  e.pincode = pincodeError(texts, f.pincode);
  e.gstin = gstinError(texts, f.gstin, f.stateCode);
  const QString pan = f.pan.trimmed().toUpper();
  if (!pan.isEmpty()) {
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]$"));
    const QString gstin = f.gstin.trimmed().toUpper();
    // The shape is checked first, and the comparison waits for a GSTIN of full length. With
    // "27ABCDE1234F1Z5" typed, a PAN other than "ABCDE1234F" is refused.
    if (!shape.match(pan).hasMatch()) {
      e.pan = q(texts.ttPanBad());
    } else if (gstin.size() == 15 && gstin.mid(2, 10) != pan) {
      e.pan = q(texts.ttPanNotGstin());
    }
  }
  return e;
}

PartyInput PartyFormModel::creation() const {
  const Prepared p(fields_);
  PartyInput input;
  input.name = p.name;
  input.phone = p.phone;
  input.address = p.address;
  input.shippingAddress = p.shippingAddress;
  input.gstAddress = p.gstAddress;
  input.pincode = p.pincode;
  input.stateCode = p.stateCode;
  input.gstin = p.gstin;
  input.category = p.category;
  input.creditLimitPaise = p.creditLimitPaise;
  input.commissionKind = p.commissionKind;
  input.commissionValue = p.commissionValue;
  input.priceListId = p.priceListId;
  input.pan = p.pan;
  input.tdsRateId = p.tdsRateId;
  const std::int64_t opening = paiseOf(fields_.opening).value_or(0);
  input.openingYouGetPaise = fields_.theyOweMe ? opening : -opening;
  return input;
}

Payload PartyFormModel::changes() const {
  if (!stored_) return Payload::object();
  const Party& s = *stored_;
  const Payload now = PartyColumns::of(Prepared(fields_)).json();
  Payload stored = PartyColumns::of(s).json();
  // The same number in another form is no change.
  if (samePhone(Prepared(fields_).phone, s.phone)) stored["phone"] = now["phone"];
  // The third payload is the stored row passed through the form and back, so it shows what
  // trimming or capitals alone would alter, such as a stored " Shop" coming out as "Shop".
  // Commission kind and value are named as a pair because the number means a percentage or an
  // amount depending on the kind.
  return editChanges(now, stored, PartyColumns::of(Prepared(fieldsOf(s))).json(),
                     {{"commission_kind", "commission_value"}});
}

}  // namespace morvane
