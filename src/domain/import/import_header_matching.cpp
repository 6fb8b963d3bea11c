// The importable fields of product and party sheets and the matching of typed headings to
// them. The lists are data: a field's heading words are tried in list order, so the order
// of the fields is part of the contract, and no word occurs twice within one list.
#include "domain/import/import_rules.h"

#include "domain/units/unicode_text.h"

#include <set>

namespace morvane {
namespace {

// Turns the heading row of a sheet into a map from column index to field key. normaliseHeading
// first folds a typed heading to lower case without spaces, marks or a separate "rs"; matchHeaders
// then compares the result whole with the heading words of the list that belongs to the import
// kind. Columns are taken from left to right, and a field goes to the first column that names it.
// Words in the lists must therefore be written in the folded form, or no heading can equal them.
bool isAsciiWordChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
         c == U'_';
}

// The underscore is dropped here although isAsciiWordChar counts it as part of a word. "item_name"
// and "Item Name" thus both fold to "itemname".
bool isRemovedMark(char32_t c) {
  switch (c) {
    case U'.':
    case U'_':
    case U'-':
    case U'/':
    case U'(':
    case U')':
    case U'%':
    case U'₹':
    case U':':
    case U'\'':
    case U'’':
    case U'*':
    case U'#':
      return true;
    default:
      return text::isWhiteSpace(c);
  }
}

}  // namespace

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference and the key views in it. A key must be spelled exactly as the row checks ask for it,
// because they look cells up by that text.
const std::vector<ImportField>& ImportRules::productFields() {
  static const std::vector<ImportField> fields = {
      {"name",
       {"name", "itemname", "productname", "item", "product", "itemdescription", "नाम", "सामान",
        "वस्तु", "सामानकानाम", "उत्पाद"},
       true},
      {"unit", {"unit", "units", "uom", "इकाई", "यूनिट"}},
      {"sale_price",
       {"saleprice", "sellingprice", "price", "rate", "salesprice", "salerate", "बिक्रीमूल्य", "रेट",
        "दाम", "कीमत"}},
      {"with_tax",
       {"withtax", "taxincluded", "inclusiveoftax", "pricewithtax", "inclusive", "taxtype",
        "टैक्ससहित"}},
      {"gst", {"gst", "gstrate", "tax", "taxrate", "gstpercent", "जीएसटी"}},
      {"hsn", {"hsn", "hsnsac", "hsncode", "sac", "saccode"}},
      {"barcode", {"barcode", "itemcode", "code", "ean", "productcode", "बारकोड"}},
      {"category", {"category", "group", "itemcategory", "श्रेणी"}},
      {"brand", {"brand", "brandname", "make", "company", "ब्रांड", "कंपनी"}},
      {"mrp", {"mrp", "maximumretailprice", "एमआरपी"}},
      {"purchase_price",
       {"purchaseprice", "costprice", "cost", "buyprice", "purchaserate", "खरीदमूल्य"}},
      {"stock",
       {"stock", "stocknow", "openingstock", "qty", "quantity", "openingquantity", "currentstock",
        "स्टॉक", "मात्रा"}},
      {"low_stock",
       {"lowstock", "minstock", "minimumstock", "runninglow", "reorderlevel", "lowstockalert"}},
      {"description", {"description", "details", "विवरण"}},
      {"base_unit", {"baseunit", "primaryunit", "mainunit", "बड़ीइकाई"}},
      {"secondary_unit", {"secondaryunit", "secondunit", "subunit", "alternateunit", "smallunit"}},
      {"secondary_rate",
       {"secondaryinonebase", "secondaryperbase", "conversionrate", "conversion",
        "conversionfactor", "unitsperbase"}},
      {"granular_unit", {"granularunit", "thirdunit"}},
      {"granular_rate", {"granularinonesecondary", "granularpersecondary"}},
      {"batch", {"batchno", "batch", "batchnumber", "lotno", "lot", "बैच"}},
      {"expiry", {"expiry", "expirydate", "exp", "expdate", "bestbefore", "एक्सपायरी"}},
      {"batch_mrp", {"batchmrp"}},
      {"batch_stock", {"batchstock", "batchqty", "batchquantity"}},
      {"serials",
       {"serial", "serialno", "serialnumber", "serialnumbers", "imei", "imeino", "imeinumber",
        "imeinumbers", "serialimei"}},
      {"variant_of",
       {"variantof", "parentproduct", "parent", "mainproduct", "parentitem", "style"}},
      {"size", {"size", "साइज़", "साइज"}},
      {"colour", {"colour", "color", "shade", "रंग"}},
  };
  return fields;
}

const std::vector<ImportField>& ImportRules::partyFields() {
  static const std::vector<ImportField> fields = {
      {"name",
       {"name", "partyname", "customername", "suppliername", "customer", "supplier", "party", "नाम",
        "ग्राहक"},
       true},
      {"type", {"type", "partytype", "customerorsupplier", "प्रकार"}},
      {"phone",
       {"phone", "mobile", "mobileno", "phoneno", "phonenumber", "mobilenumber", "contact",
        "contactno", "मोबाइल", "फोन"}},
      {"gstin", {"gstin", "gstno", "gstnumber", "gstinuin"}},
      {"state", {"state", "stateofsupply", "राज्य"}},
      {"address", {"address", "billingaddress", "billaddress", "पता", "बिलिंगपता"}},
      {"shipping_address",
       {"shippingaddress", "deliveryaddress", "shipto", "डिलीवरीपता", "शिपिंगपता"}},
      {"gst_address",
       {"gstaddress", "gstregisteredaddress", "registeredaddress", "addressasongst", "जीएसटीपता"}},
      {"pincode", {"pincode", "pin", "zip", "postalcode"}},
      {"category", {"category", "group", "partygroup", "श्रेणी"}},
      {"you_get",
       {"youllget", "youget", "receivable", "toreceive", "openingbalance", "balance", "लेनाहै",
        "मिलेगा"}},
      {"you_give", {"youllgive", "yougive", "payable", "topay", "देनाहै", "देनाहोगा"}},
      {"credit_limit", {"creditlimit", "limit", "creditlimitrs", "उधारसीमा", "क्रेडिटलिमिट"}},
  };
  return fields;
}

const std::vector<ImportField>& ImportRules::fields(ImportKind kind) {
  return kind == ImportKind::products ? productFields() : partyFields();
}

// "Sale Price (Rs.)" becomes "saleprice": the spaces, brackets and dot go as marks and "rs" goes
// as a word of its own. A heading made only of marks gives empty text.
std::string ImportRules::normaliseHeading(std::string_view heading) {
  // Word boundaries for "rs" are judged on the lower-cased heading before anything is
  // removed, so "Hrs" keeps its letters while "(Rs)" loses them.
  const std::u32string chars = text::decodeUtf8(text::lowerUnicode(heading));
  std::u32string kept;
  for (std::size_t i = 0; i < chars.size();) {
    if (isRemovedMark(chars[i])) {
      ++i;
      continue;
    }
    // The neighbours are looked up in chars and not in kept, since the space before "rs" in "Rate
    // Rs" is already gone from kept and the "e" would hide the word boundary. Only ASCII letters,
    // digits and the underscore join a word, so "Rs500" keeps its letters.
    const bool wordRs = chars[i] == U'r' && i + 1 < chars.size() && chars[i + 1] == U's' &&
                        (i == 0 || !isAsciiWordChar(chars[i - 1])) &&
                        (i + 2 == chars.size() || !isAsciiWordChar(chars[i + 2]));
    if (wordRs) {
      i += 2;
      continue;
    }
    kept.push_back(chars[i++]);
  }
  return text::encodeUtf8(kept);
}

// Maps zero-based column indexes to field keys; columns that name no free field are left out.
ImportRules::ColumnMap ImportRules::matchHeaders(const Row& headerRow, ImportKind kind) {
  const std::vector<ImportField>& list = fields(kind);
  ColumnMap columns;
  // The views point into the static field list, so they stay valid while this set is used.
  std::set<std::string_view> taken;
  for (std::size_t index = 0; index < headerRow.size(); ++index) {
    const std::string heading = normaliseHeading(headerRow[index]);
    if (heading.empty()) continue;
    for (const ImportField& field : list) {
      // The first column wins. With "Price" before "Rate", both words of sale_price, "Price" takes
      // the field and "Rate" stays unmapped.
      if (taken.count(field.key) > 0) continue;
      bool named = false;
      // Whole words are compared, not beginnings, so "itemcode" reaches barcode and is not caught
      // by "item" of the name field.
      for (const std::string_view word : field.headers) named = named || word == heading;
      if (!named) continue;
      columns.emplace(static_cast<int>(index), std::string(field.key));
      taken.insert(field.key);
      break;
    }
  }
  // The required flag is not looked at here: the map may lack "name" or be empty, and a caller
  // that needs the name column has to check for it.
  return columns;
}

}  // namespace morvane
