/*
 * Holds the sticker dialog's state and turns it into a layout and a list of stickers, without
 * touching a widget. Stored choices come in through StickerPrefs::read and apply, which turns
 * lengths into text; chosen parses that text again whenever a layout is needed. The products given
 * at construction decide which ids count and which lack a barcode, while names, prices and stock
 * for the stickers come from the later reading passed to stickers.
 */
#include "features/items/price_sticker_model.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/platform/preferences_store.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Changing one of these strings leaves the values already saved under it unread.
constexpr const char* kSizeKey = "sticker_size";
constexpr const char* kWidthKey = "sticker_w";
constexpr const char* kHeightKey = "sticker_h";
constexpr const char* kBarcodeKey = "sticker_barcode";

// Returns a view into the caller's text, so it must not outlive that text. "  38,5 " has its first
// kept character at 2 and its last at 5, which gives length 4; blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// An empty barcode counts the same as none at all.
bool lacksBarcode(const Item& item) { return !item.barcode || item.barcode->empty(); }

}  // namespace

// Keep in step with StickerLayout::fixed(): an id listed there but not here would appear under the
// own-size name.
std::string stickerSizeName(const AppLocalizations& t, std::string_view id) {
  if (id == "jewel30x12") return t.jewel30x12();
  if (id == "roll38x25") return t.roll38x25();
  if (id == "roll50x25") return t.roll50x25();
  if (id == "roll2x38x25") return t.roll2x38x25();
  if (id == "roll2x50x25") return t.roll2x50x25();
  if (id == "tag50x75") return t.tag50x75();
  if (id == "box100x50") return t.box100x50();
  if (id == "carton100x150") return t.carton100x150();
  if (id == "a4x65") return t.a4x65();
  if (id == "a4x24") return t.a4x24();
  return t.stickerCustom();
}

std::vector<std::string> stickerSizeIds() {
  std::vector<std::string> ids;
  for (const auto& layout : StickerLayout::fixed()) ids.push_back(layout.id);
  ids.emplace_back("custom");
  return ids;
}

StickerChoice StickerPrefs::read() const {
  return {store_.getString(kSizeKey), store_.getDouble(kWidthKey), store_.getDouble(kHeightKey),
          store_.getString(kBarcodeKey)};
}

void StickerPrefs::write(const StickerLayout& layout, BarcodeSize size) {
  store_.setString(kSizeKey, layout.id);
  store_.setString(kBarcodeKey, std::string(size.name()));
  // A fixed size leaves the stored width and height alone, so the last own size is still there
  // when the person returns to it.
  if (layout.id != "custom") return;
  store_.setDouble(kWidthKey, layout.width);
  store_.setDouble(kHeightKey, layout.height);
}

std::optional<double> decimalWithCommaOrPoint(std::string number) {
  std::replace(number.begin(), number.end(), ',', '.');
  if (number.empty()) return std::nullopt;
  double value = 0;
  const char* end = number.data() + number.size();
  // from_chars ignores the locale, hence the comma replaced above. The fixed format takes no
  // exponent, and the whole text must be used up: "1,2,3" stops at the second point and "1e2" at
  // the "e", so both give none.
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> stickerMillimetres(std::string_view text) {
  const auto value = decimalWithCommaOrPoint(std::string(trimmed(text)));
  if (!value) return std::nullopt;
  // Written as a negated range so that NaN, which from_chars accepts as "nan", is refused too: it
  // fails both comparisons.
  if (!(*value >= StickerLayout::kMinCustomMm && *value <= StickerLayout::kMaxCustomMm)) {
    return std::nullopt;
  }
  return value;
}

std::string millimetreText(double mm) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same number,
  // with a point in any locale.
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, mm);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

int stickerStart(std::string_view text) {
  const std::string_view number = trimmed(text);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // "12" gives 12, while "12a", blank text and a number too large for int all give 1.
  if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) return 1;
  return value;
}

int stickerCount(const ItemStock& product, bool asInStock) {
  if (!asInStock || !product.item.trackStock) return 1;
  constexpr int kMost = 500;
  const std::int64_t stock = product.stockMilli;
  if (stock <= 0) return 0;
  // Capping before the sum below keeps the result within int and the addition from overflowing.
  if (stock > std::int64_t{kMost} * 1000) return kMost;
  // Stock is in thousandths, rounded up: 2500 gives 3499 / 1000 = 3, and 1000 gives 1999 / 1000 =
  // 1.
  return static_cast<int>((stock + 999) / 1000);
}

StickerDialogModel::StickerDialogModel(std::vector<ItemStock> products)
    : products_(std::move(products)) {}

void StickerDialogModel::apply(const StickerChoice& stored) {
  // A missing length keeps the default text. The typed flags are not touched, so no hint appears
  // for a length nobody typed.
  if (stored.width) widthText = millimetreText(*stored.width);
  if (stored.height) heightText = millimetreText(*stored.height);
  layoutId = StickerLayout::from(stored.sizeId.value_or(""), stored.width, stored.height).id;
  barcode = BarcodeSize::from(stored.barcode);
}

std::optional<StickerLayout> StickerDialogModel::chosen() const {
  if (!isCustom()) return StickerLayout::from(layoutId);
  const auto w = stickerMillimetres(widthText);
  const auto h = stickerMillimetres(heightText);
  if (!w || !h) return std::nullopt;
  return StickerLayout::custom(*w, *h);
}

bool StickerDialogModel::showsStart() const {
  return !isCustom() && StickerLayout::from(layoutId).isSheet();
}

std::string StickerDialogModel::startRange() const {
  return "1 - " + std::to_string(StickerLayout::from(layoutId).perPage());
}

std::optional<std::string> StickerDialogModel::widthHint(const AppLocalizations& t) const {
  if (!widthTyped || stickerMillimetres(widthText)) return std::nullopt;
  return t.stickerSizeHint();
}

std::optional<std::string> StickerDialogModel::heightHint(const AppLocalizations& t) const {
  if (!heightTyped || stickerMillimetres(heightText)) return std::nullopt;
  return t.stickerSizeHint();
}

std::vector<std::string> StickerDialogModel::missing() const {
  std::vector<std::string> ids;
  for (const auto& p : products_) {
    if (lacksBarcode(p.item)) ids.push_back(p.item.id);
  }
  return ids;
}

bool StickerDialogModel::offersBarcodes(bool mayEditProducts) const {
  return mayEditProducts && !missing().empty();
}

bool StickerDialogModel::makeBarcodes(bool mayEditProducts) const {
  // Until setMakeBarcodes is called the answer follows the offer; after that the stored value
  // wins, whatever the argument.
  return makeBarcodes_.value_or(offersBarcodes(mayEditProducts));
}

std::vector<Sticker> StickerDialogModel::stickers(const std::vector<ItemStock>& fresh,
                                                  bool withMrp) const {
  std::set<std::string> given;
  // As a set, a product passed in twice still gets its stickers once for each fresh entry.
  for (const auto& p : products_) given.insert(p.item.id);
  std::vector<Sticker> out;
  for (const auto& p : fresh) {
    if (!given.count(p.item.id)) continue;
    Sticker sticker;
    sticker.name = p.item.name;
    sticker.pricePaise = p.item.salePricePaise;
    sticker.barcode = p.item.barcode.value_or("");
    if (withMrp) sticker.mrpPaise = p.item.mrpPaise;
    // Uses the fresh stock: 2500 in stock adds three equal stickers in a row, and a count of 0
    // adds none.
    out.insert(out.end(), static_cast<std::size_t>(stickerCount(p, asInStock)), sticker);
  }
  return out;
}

}  // namespace morvane
