/*
 * Holds the state of the label page and turns it into stickers. Stored settings come in through
 * apply, choose fills the form from a product and those settings, startAdd copies the form into a
 * row, finishAdd lists that row and stickers expands the list for printing. Assigning and adding
 * share one busy flag: either start method sets it and refuses while it is set, so a finish or
 * fail call has to follow.
 */
#include "features/items/label_generator_model.h"

#include <algorithm>
#include <charconv>

#include "core/money/money.h"
#include "core/platform/preferences_store.h"
#include "domain/units/unicode_text.h"
#include "features/items/price_sticker_model.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

constexpr const char* kFieldsKey = "barcode_fields";

// A missing and an empty barcode count alike, so codeEditable, showsNoCode and needsBarcode agree
// on which products have no code.
bool lacksBarcode(const Item& item) { return !item.barcode || item.barcode->empty(); }

bool isCandidate(const Item& item) {
  return item.kind != "service" && !(item.option1 && !item.option1->empty());
}

// A decimal number as typed, a comma counting as a point.
std::optional<double> decimal(std::string_view typed) {
  return decimalWithCommaOrPoint(text::trim(typed));
}

// A stored length as the field shows it: always with a decimal part (40 shows "40.0").
std::string decimalText(double mm) {
  std::string text = millimetreText(mm);
  // A text with an exponent is left alone too, since ".0" after it would no longer read as a
  // number.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

const std::vector<LabelField>& labelFields() {
  // Built once and handed out by reference. labelFieldFrom, writeLabelSettings and picks walk this
  // list, so a field added to the enum but not here could not be read back, saved or picked.
  static const std::vector<LabelField> all{
      LabelField::business, LabelField::product,  LabelField::salePrice, LabelField::mrp,
      LabelField::discount, LabelField::category, LabelField::brand};
  return all;
}

// writeLabelSettings stores these names. A renamed one no longer matches in labelFieldFrom, and
// apply then drops that stored choice.
std::string_view labelFieldName(LabelField field) {
  switch (field) {
    case LabelField::business:
      return "business";
    case LabelField::product:
      return "product";
    case LabelField::salePrice:
      return "salePrice";
    case LabelField::mrp:
      return "mrp";
    case LabelField::discount:
      return "discount";
    case LabelField::category:
      return "category";
    case LabelField::brand:
      return "brand";
  }
  return "";
}

std::optional<LabelField> labelFieldFrom(std::string_view name) {
  for (const auto field : labelFields()) {
    if (labelFieldName(field) == name) return field;
  }
  return std::nullopt;
}

std::string labelFieldTitle(const AppLocalizations& t, LabelField field, bool hasFirm) {
  switch (field) {
    case LabelField::business:
      return hasFirm ? t.firmName() : t.psBillNameBusiness();
    case LabelField::product:
      return t.itemName();
    case LabelField::salePrice:
      return t.gridRowSalePrice();
    case LabelField::mrp:
      return "MRP";
    case LabelField::discount:
      return t.discount();
    case LabelField::category:
      return t.bgCategory();
    case LabelField::brand:
      return t.brand();
  }
  return "";
}

std::string labelPercent(std::int64_t bp) {
  const bool negative = bp < 0;
  // Negating after the cast to unsigned also gives the right magnitude for the smallest 64-bit
  // value, which has no positive counterpart.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(bp) : static_cast<std::uint64_t>(bp);
  std::string text = std::to_string(magnitude / 100);
  const std::uint64_t cents = magnitude % 100;
  // A whole percentage gets no point, and a zero in the second place is dropped: 1230 leaves 30
  // and gives "12.3", 1205 leaves 5 and gives "12.05".
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return negative ? "-" + text : text;
}

// An empty result means the product has nothing to show for the field: picks disables the entry
// and choose falls back from the MRP to the sale price.
std::string labelValue(LabelField field, const ItemStock& product, const std::string& business,
                       bool mrpOn) {
  const Item& item = product.item;
  switch (field) {
    case LabelField::business:
      return business;
    case LabelField::product:
      return item.name;
    case LabelField::salePrice:
      return Money(item.salePricePaise).format();
    case LabelField::mrp:
      if (!mrpOn || !item.mrpPaise) return "";
      return "MRP " + Money(*item.mrpPaise).format();
    case LabelField::discount: {
      // A missing value counts as 0, so a discount kind without a positive value falls through to
      // the discount on the MRP. Kind "percent" with 0 and an MRP discount of 500 gives "5% off
      // MRP".
      const std::int64_t value = item.saleDiscountValue.value_or(0);
      if (item.saleDiscountKind == "percent" && value > 0) return labelPercent(value) + "% off";
      if (item.saleDiscountKind == "amount" && value > 0) return Money(value).format() + " off";
      if (item.saleMrpDiscountBp.value_or(0) > 0) {
        return labelPercent(*item.saleMrpDiscountBp) + "% off MRP";
      }
      return "";
    }
    case LabelField::category:
      return item.category.value_or("");
    case LabelField::brand:
      return item.brand.value_or("");
  }
  return "";
}

std::string labelBusiness(const std::vector<Firm>& firms,
                          const std::optional<std::string>& currentFirmId,
                          const std::optional<BusinessData>& business) {
  // An id that matches no firm is not an error; the names of the business are used instead.
  if (currentFirmId) {
    for (const auto& firm : firms) {
      if (firm.id == *currentFirmId) return firm.name;
    }
  }
  if (!business) return "";
  if (business->legalName && !business->legalName->empty()) return *business->legalName;
  return business->name;
}

StoredLabelSettings readLabelSettings(PreferencesStore& store) {
  const auto shared = StickerPrefs(store).read();
  return {shared.sizeId, shared.width, shared.height, shared.barcode,
          store.getStringList(kFieldsKey)};
}

// The typed width and height texts are not passed on, only the layout; apply fills those texts
// again from the stored sizes.
void writeLabelSettings(PreferencesStore& store, const LabelSettings& settings) {
  StickerPrefs(store).write(settings.layout, settings.barcode);
  std::vector<std::string> names;
  // Walking labelFields rather than the set keeps the stored names in the fixed field order.
  for (const auto field : labelFields()) {
    if (settings.fields.count(field)) names.emplace_back(labelFieldName(field));
  }
  store.setStringList(kFieldsKey, names);
}

std::vector<ItemStock> LabelGeneratorModel::offered() const {
  const std::string wanted = text::lowerUnicode(text::trim(productText));
  std::vector<ItemStock> out;
  for (const auto& p : products) {
    // The limit counts matches, not products looked at, so a match far down the list is still
    // found while fewer than 30 came before it.
    if (out.size() >= kMaxOffered) break;
    if (!isCandidate(p.item)) continue;
    // An empty search text lets every candidate through. The barcode is lower-cased as well,
    // because the wanted text is, and a code with capitals would otherwise never match.
    if (!wanted.empty() && text::lowerUnicode(p.item.name).find(wanted) == std::string::npos &&
        text::lowerUnicode(p.item.barcode.value_or("")).find(wanted) == std::string::npos) {
      continue;
    }
    out.push_back(p);
  }
  return out;
}

void LabelGeneratorModel::typeProduct(const std::string& text) {
  productText = text;
  // The comparison is exact, so a change of case or an added space also drops the choice. Code,
  // header and lines stay as they are, but ready is false until a product is chosen again.
  if (chosen_ && text != chosen_->item.name) chosen_.reset();
}

std::string LabelGeneratorModel::value(LabelField field, const ItemStock& product) const {
  return labelValue(field, product, business, mrpOn);
}

// Replaces each form text except the count, so edits made to the header or lines for an earlier
// product are lost.
void LabelGeneratorModel::choose(const ItemStock& product) {
  const auto& fields = settings.fields;
  chosen_ = product;
  productText = product.item.name;
  codeText = product.item.barcode.value_or("");
  headerText = fields.count(LabelField::business) ? business : "";
  // Must come before the tests below: the sale price goes in only if the second line is empty, and
  // a line left from the last product would block it.
  lineTexts = {};
  if (fields.count(LabelField::product)) lineTexts[0] = product.item.name;
  if (mrpOnStickers && fields.count(LabelField::mrp)) {
    lineTexts[1] = value(LabelField::mrp, product);
  }
  // The sale price stands in when MRP is off for stickers, its field is unticked, or the product
  // gives no MRP text. The third and fourth lines start out empty.
  if (lineTexts[1].empty() && fields.count(LabelField::salePrice)) {
    lineTexts[1] = value(LabelField::salePrice, product);
  }
}

bool LabelGeneratorModel::showsAssign() const {
  return codeEditable() && text::trim(codeText).empty();
}

bool LabelGeneratorModel::codeEditable() const {
  // Looks at the barcode stored with the product, not at codeText, so the field does not lock
  // itself once a code is typed.
  return chosen_ && lacksBarcode(chosen_->item) && canEdit;
}

bool LabelGeneratorModel::showsNoCode() const {
  return chosen_ && lacksBarcode(chosen_->item) && !canEdit;
}

std::optional<std::int64_t> LabelGeneratorModel::fromStock() const {
  if (!chosen_ || !chosen_->item.trackStock || chosen_->stockMilli <= 0) return std::nullopt;
  // Stock is in thousandths. Adding 999 before the division rounds up: 2500 gives 3499 / 1000 = 3,
  // while 2000 gives 2999 / 1000 = 2.
  return (chosen_->stockMilli + 999) / 1000;
}

void LabelGeneratorModel::pressFromStock() {
  const auto stock = fromStock();
  if (!stock) return;
  // More stock than one row may hold is cut to the limit, so 1500 units put "1000" in the field.
  countText = std::to_string(std::clamp<std::int64_t>(*stock, 1, kMaxCount));
}

// Gives 0 for a text that is no usable count and kMaxCount + 1 for one that is too large; ready
// refuses both.
int LabelGeneratorModel::wanted() const {
  const std::string number = text::trim(countText);
  std::int64_t value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value);
  // Parsing has to reach the end of the text, so "12a" and "2.5" give 0 rather than their leading
  // digits.
  if (number.empty() || ptr != end) return 0;
  // On overflow from_chars still moves past all the digits, so such a number passes the test above
  // and is caught here as too many.
  if (ec == std::errc::result_out_of_range) return kMaxCount + 1;
  if (ec != std::errc() || value < 0) return 0;
  // Capped before the cast, since a 64-bit value may not fit an int.
  return static_cast<int>(std::min<std::int64_t>(value, kMaxCount + 1));
}

int LabelGeneratorModel::total() const {
  int sum = 0;
  for (const auto& row : rows_) sum += row.count;
  return sum;
}

bool LabelGeneratorModel::ready() const {
  const int count = wanted();
  // The busy test keeps a second add from starting while an assign or add is still running.
  return chosen_ && !text::trim(codeText).empty() && count >= 1 && count <= kMaxCount && !busy_;
}

std::optional<std::string> LabelGeneratorModel::startAssign() {
  if (!codeEditable() || busy_) return std::nullopt;
  busy_ = true;
  // codeEditable was true, so a product is chosen and can be read here.
  return chosen_->item.id;
}

// Without a fresh product only the busy flag drops and the form stays. With one, header and lines
// keep what was typed; just the product, its name and its code are replaced.
void LabelGeneratorModel::finishAssign(const std::optional<ItemStock>& fresh) {
  busy_ = false;
  if (!fresh) return;
  chosen_ = fresh;
  productText = fresh->item.name;
  codeText = fresh->item.barcode.value_or("");
}

std::optional<LabelRow> LabelGeneratorModel::startAdd() {
  // Has to run before busy_ is set, because ready is false while busy. It also guarantees the
  // chosen product that is copied below.
  if (!ready()) return std::nullopt;
  busy_ = true;
  LabelRow row;
  row.itemStock = *chosen_;
  row.code = text::trim(codeText);
  row.count = wanted();
  row.header = text::trim(headerText);
  for (std::size_t i = 0; i < row.lines.size(); ++i) {
    row.lines[i] = text::trim(lineTexts[i]);
  }
  return row;
}

bool LabelGeneratorModel::needsBarcode(const LabelRow& row) const {
  // Asks the product copied into the row, not row.code, which startAdd has already filled with the
  // typed code.
  return lacksBarcode(row.itemStock.item);
}

void LabelGeneratorModel::finishAdd(const LabelRow& row) {
  rows_.push_back(row);
  clear();
  busy_ = false;
}

// Rows, settings and the busy flag are left alone; finishAdd drops the flag itself.
void LabelGeneratorModel::clear() {
  productText.clear();
  codeText.clear();
  countText.clear();
  headerText.clear();
  lineTexts = {};
  chosen_.reset();
}

void LabelGeneratorModel::remove(std::size_t index) {
  if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

// An absent size, width, height or field list keeps the current setting. The barcode is the
// exception: it is set even when nothing was stored.
void LabelGeneratorModel::apply(const StoredLabelSettings& stored) {
  if (stored.width) settings.widthText = decimalText(*stored.width);
  if (stored.height) settings.heightText = decimalText(*stored.height);
  if (stored.sizeId)
    settings.layout = StickerLayout::from(*stored.sizeId, stored.width, stored.height);
  settings.barcode = BarcodeSize::from(stored.barcode);
  // A stored but empty list unticks every field, while an absent one leaves them as they were.
  // Unknown names are skipped.
  if (stored.fields) {
    settings.fields.clear();
    for (const auto& name : *stored.fields) {
      if (const auto field = labelFieldFrom(name)) settings.fields.insert(*field);
    }
  }
}

void LabelGeneratorModel::chooseLabelPrinter() {
  // Changes the layout only when the kind of printer differs, so marking the current kind again
  // keeps the chosen size.
  if (settings.layout.isSheet()) settings.layout = StickerLayout::from("roll2x50x25");
}

void LabelGeneratorModel::chooseRegularPrinter() {
  if (!settings.layout.isSheet()) settings.layout = StickerLayout::from("a4x65");
}

void LabelGeneratorModel::chooseLayout(const std::string& id) {
  if (id == "custom") {
    // Custom takes its size from the two text fields. If they do not hold numbers, the previous
    // layout stays in use.
    typeSize(settings.widthText, settings.heightText);
    return;
  }
  settings.layout = StickerLayout::from(id);
}

bool LabelGeneratorModel::typeSize(const std::string& width, const std::string& height) {
  // The texts are kept whether or not they are numbers; only the layout waits for both. "50,5" and
  // "25" give a custom size of 50.5 by 25.
  settings.widthText = width;
  settings.heightText = height;
  const auto w = decimal(width);
  const auto h = decimal(height);
  if (!w || !h) return false;
  settings.layout = StickerLayout::custom(*w, *h);
  return true;
}

void LabelGeneratorModel::toggleField(LabelField field, bool on) {
  if (on) {
    settings.fields.insert(field);
  } else {
    settings.fields.erase(field);
  }
}

std::vector<std::string> LabelGeneratorModel::layoutsOffered() const {
  std::vector<std::string> ids;
  for (const auto& layout : StickerLayout::fixed()) {
    // With a label printer marked, labelPrinter is true and the layouts that are not sheets pass;
    // with a regular printer it is the other way round.
    if (layout.isSheet() != labelPrinter()) ids.push_back(layout.id);
  }
  return ids;
}

std::string LabelGeneratorModel::summary(const AppLocalizations& t) const {
  return t.printer() + ": " + (labelPrinter() ? t.bgLabelPrinter() : t.bgRegularPrinter()) +
         "   ·   " + t.labelSize() + ": " + stickerSizeName(t, settings.layout.id);
}

std::string LabelGeneratorModel::startRange() const {
  return "1 - " + std::to_string(settings.layout.perPage());
}

std::vector<LabelPick> LabelGeneratorModel::picks(const AppLocalizations& t) const {
  std::vector<LabelPick> out;
  for (const auto field : labelFields()) {
    if (!settings.fields.count(field)) continue;
    LabelPick pick{field, chosen_ ? value(field, *chosen_) : "",
                   labelFieldTitle(t, field, hasFirm)};
    // An entry without text cannot be picked. The "not set" title is used only once a product is
    // chosen, as before that each text is empty.
    pick.enabled = !pick.text.empty();
    if (chosen_ && pick.text.empty()) pick.title = t.bgNotSet(pick.title);
    out.push_back(std::move(pick));
  }
  return out;
}

// Joins the form texts and settings that the preview is made from. A further value used in
// previewSticker belongs in this key too, or a change to it would leave the key the same.
std::string LabelGeneratorModel::previewKey() const {
  const std::string code = text::trim(codeText);
  std::string key = code.empty() ? std::string(kSampleCode) : code;
  key += "|" + headerText;
  for (const auto& line : lineTexts) key += "|" + line;
  key += "|" + millimetreText(settings.layout.width) + "x" +
         millimetreText(settings.layout.height) + "|" + std::string(settings.barcode.name());
  // Without a product the placeholders show, whatever the fields hold.
  return (chosen_ ? "p|" : "n|") + key;
}

Sticker LabelGeneratorModel::previewSticker(const AppLocalizations& t) const {
  Sticker sticker;
  const std::string code = text::trim(codeText);
  sticker.barcode = code.empty() ? std::string(kSampleCode) : code;
  if (chosen_) {
    sticker.header = headerText;
    sticker.lines = std::vector<std::string>(lineTexts.begin(), lineTexts.end());
  } else {
    sticker.header = t.bgHeader();
    sticker.lines = std::vector<std::string>{};
    // Four placeholders, one for each entry of lineTexts.
    for (int i = 1; i <= 4; ++i) sticker.lines->push_back(t.bgLine(std::to_string(i)));
  }
  return sticker;
}

StickerLayout LabelGeneratorModel::previewLayout() const {
  // Keeps only the width and height of the layout, so a sheet is previewed as one label of that
  // size.
  return StickerLayout::custom(settings.layout.width, settings.layout.height);
}

std::vector<Sticker> LabelGeneratorModel::stickers() const {
  std::vector<Sticker> out;
  for (const auto& row : rows_) {
    Sticker sticker;
    sticker.name = row.itemStock.item.name;
    sticker.pricePaise = row.itemStock.item.salePricePaise;
    sticker.barcode = row.code;
    sticker.header = row.header;
    sticker.lines = std::vector<std::string>(row.lines.begin(), row.lines.end());
    // A row with count 3 adds three equal stickers. The count must not be negative here, as the
    // cast would turn it into a huge number; startAdd gives 1 to 1000.
    out.insert(out.end(), static_cast<std::size_t>(row.count), sticker);
  }
  return out;
}

int LabelGeneratorModel::start() const { return stickerStart(settings.startText); }

}  // namespace morvane
