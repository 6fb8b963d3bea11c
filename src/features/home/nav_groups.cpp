// The menu tables as data: each entry with the rights that show it. The condition of
// an entry is read once per build, never cached, so the tables follow the rights.
#include "features/home/nav_groups.h"

#include <algorithm>
#include <initializer_list>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/router/location.h"
#include "app/state/providers.h"
#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// One match is enough. With no rights at all the answer is false for any list, so only the entries
// added with a plain true remain.
bool hasAny(const NavFacts& facts, std::initializer_list<const char*> rights) {
  return std::any_of(rights.begin(), rights.end(), [&](const char* right) {
    return std::find(facts.rights.begin(), facts.rights.end(), right) != facts.rights.end();
  });
}

// Appends the entry when shown.
void add(std::vector<Destination>& to, bool shown, Destination d) {
  // The condition only decides whether the entry is kept: the caller has already built the whole
  // Destination, so a text getter in a hidden entry still runs.
  if (shown) to.push_back(std::move(d));
}

// A settings-hub search for the label: "/settings?q=" and the encoded label.
Destination hubSearch(std::string label, std::string icon, std::vector<std::string> words) {
  // The path is made first, while label still holds its text; the return statement then moves the
  // label away. Making the path afterwards would search for whatever the move left behind.
  std::string path = withQuery("/settings", {{"q", label}});
  return {std::move(path), std::move(icon), std::move(label), std::move(words), true};
}

// The words shopkeepers use for a page that is named otherwise, fixed texts in each of the
// five languages (as the language entry's "हिन्दी"), so that a word finds the page whatever
// language the program shows.
const std::vector<std::string> kDayBookWords = {"day book", "daybook",    "roznamcha", "रोज़नामचा",
                                                "रोजनामचा", "दैनिक बही",   "रोजकीर्द",   "दैनंदिन वही",
                                                "ડે બુક",     "દૈનિક ચોપડો", "ডে বুক",     "রোজনামচা"};
// A query has to be contained in a word, not the other way round, so near forms need their own
// entry: "close books" is no part of "closed books".
const std::vector<std::string> kClosedBooksWords = {
    "closed books", "close books", "lock",     "बंद खाते", "खाते बंद",   "लॉक",      "बंद खाती",
    "वर्षअखेर",       "બંધ ચોપડા",    "ચોપડા બંધ", "લૉક",    "বন্ধ খাতা", "খাতা বন্ধ", "লক"};
// Shared by the two entries that lead to "/settings/users", the one in the side menu's last group
// and the one in the settings list, so both answer to the same words.
const std::vector<std::string> kPinWords = {"PIN", "login", "लॉगिन", "લૉગિન", "লগইন"};
const std::vector<std::string> kExportWords = {
    "export",  "zip",     "download", "CA",      "एक्सपोर्ट", "ज़िप", "झिप",
    "डाउनलोड", "એક્સપોર્ટ", "ઝિપ",      "ડાઉનલોડ", "এক্সপোর্ট", "জিপ", "ডাউনলোড"};
// "servicing" stands beside "service" because neither contains the other; the shared beginning
// "servic" finds both.
const std::vector<std::string> kServiceWords = {"service", "servicing", "repair", "AMC",
                                                "सर्विस",   "मरम्मत",     "सर्व्हिस", "दुरुस्ती",
                                                "સર્વિસ",   "રિપેર",      "সার্ভিস", "মেরামত"};

// The entry's own words followed by the fixed ones.
std::vector<std::string> withWords(std::vector<std::string> words,
                                   const std::vector<std::string>& more) {
  // The list came in by value, so the shared constant is only read and can be appended to several
  // entries.
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

}  // namespace

// Only the label and the words are lowered here, not the query, so a query typed as "PIN" finds
// nothing until the caller lowers it to "pin". An empty query is found at the start of the label,
// so it matches every entry.
bool Destination::matches(const std::string& query) const {
  if (text::lowerUnicode(label).find(query) != std::string::npos) return true;
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return text::lowerUnicode(word).find(query) != std::string::npos;
  });
}

// Returns the same six groups in the same order whatever the rights. A group whose entries are all
// refused still comes back, with an empty list: without any rights that is so for sale, purchase
// and users. A caller that wants no bare headings has to test entries itself.
std::vector<NavGroup> navGroups(const AppLocalizations& t, const NavFacts& f) {
  std::vector<NavGroup> groups;

  NavGroup first{std::nullopt, std::nullopt, "go-home", {}};
  add(first.entries, true, {"/", "go-home", t.home(), {"dashboard"}});
  add(first.entries, hasAny(f, {"billing"}),
      {"/counter", "point-of-sale", t.quickCounter(), {"F2", "counter", "POS", "billing"}});
  groups.push_back(std::move(first));

  NavGroup sale{"sale", t.navSale(), "rupee", {}};
  // Collecting money is enough to see bills, but not to see every sale page: a user with only
  // "collection" gets bills, received payments and reminders, three entries of this group.
  const bool saleSeen = hasAny(f, {"billing", "collection", "reports"});
  // Billing counts as orders here, as in HomeShellModel::newOptions; change both together, or the
  // sheet offers a document whose list the menu hides.
  const bool ordersSeen = hasAny(f, {"orders", "billing"});
  add(sale.entries, saleSeen,
      {"/documents/sale", "receipt-long", t.billsLabel(), {"sale", "invoice", t.saleBill()}});
  add(sale.entries, saleSeen,
      {"/money/in", "money-in", t.receivePayment(), {"payment in", "receipt", "received"}});
  add(sale.entries, hasAny(f, {"billing", "reports"}),
      {"/documents/credit_note",
       "return",
       t.customerReturns(),
       {"return", "credit note", "sale return"}});
  add(sale.entries, ordersSeen,
      {"/documents/quotation",
       "quote",
       t.quotations(),
       {"quotation", "estimate", "quote", t.quotation()}});
  add(sale.entries, ordersSeen,
      {"/documents/sale_order", "clipboard", t.saleOrders(), {"sale order", "order"}});
  add(sale.entries, hasAny(f, {"billing"}),
      {"/documents/delivery_challan",
       "delivery-van",
       t.challans(),
       {"challan", "delivery", t.deliveryChallan()}});
  add(sale.entries, ordersSeen,
      {"/documents/proforma", "page", t.advanceBills(), {"proforma", "advance"}});
  add(sale.entries, hasAny(f, {"billing"}),
      {"/repeat-bills", "repeat", t.repeatBills(), {"recurring", "repeat"}});
  add(sale.entries, hasAny(f, {"billing", "reports"}),
      {"/documents/cancelled", "cancel", t.cancelledBills(), {"cancel"}});
  add(sale.entries, saleSeen,
      {"/reminders", "bell", t.paymentReminders(), {"reminder", "WhatsApp"}});
  groups.push_back(std::move(sale));

  NavGroup purchase{"purchase", t.navPurchase(), "shopping-cart", {}};
  const bool buys = hasAny(f, {"purchases"});
  add(purchase.entries, buys,
      {"/documents/purchase",
       "shopping-cart",
       t.purchases(),
       {"purchase", "supplier bill", "purchase bill", t.purchaseBill()}});
  add(purchase.entries, buys,
      {"/money/out", "money-out", t.payOut(), {"payment out", "paid", "supplier payment"}});
  add(purchase.entries, buys,
      {"/documents/debit_note",
       "return",
       t.returnsToSupplier(),
       {"purchase return", "debit note", "return"}});
  add(purchase.entries, buys,
      {"/documents/purchase_order", "clipboard", t.supplierOrders(), {"purchase order", "PO"}});
  groups.push_back(std::move(purchase));

  NavGroup products{"products", t.items(), "box", {}};
  add(products.entries, true, {"/items", "box", t.items(), {"product", "item", "stock"}});
  // Needs the right and the switch together. navFactsOf relies on this pairing when it leaves
  // multiGodown false for users without "stock".
  add(products.entries, hasAny(f, {"stock"}) && f.multiGodown,
      {"/settings/godowns",
       "warehouse",
       t.godownManagement(),
       {"godown", "transfer", "store", "van"}});
  add(products.entries, true,
      {"/items/barcodes",
       "qr-code",
       t.featureBarcodeGenerator(),
       {"barcode", "sticker", "label", "tag"}});
  groups.push_back(std::move(products));

  NavGroup fifth{std::nullopt, std::nullopt, "people", {}};
  add(fifth.entries, true, {"/parties", "people", t.parties(), {"customer", "supplier", "party"}});
  add(fifth.entries, hasAny(f, {"expenses", "reports"}),
      {"/expenses", "receipt", t.rightExpenses(), {"expense", "kharcha"}});
  add(fifth.entries, hasAny(f, {"reports", "settings"}),
      {"/money-accounts", "wallet", t.moneyAccounts(), {"cash", "bank", "account"}});
  add(fifth.entries, hasAny(f, {"attendance"}),
      {"/staff", "badge", t.staff(), {"attendance", "salary", "employee"}});
  add(fifth.entries, true,
      {"/reports", "bar-chart", t.rightReports(), {"report", "GST", "profit"}});
  groups.push_back(std::move(fifth));

  NavGroup users{"users", t.users(), "manage-accounts", {}};
  // The path also stands in the settings list under other words. The two controls still get
  // different keys, "nav-settings-users" here and "find-settings-users" there.
  add(users.entries, hasAny(f, {"users"}),
      {"/settings/users", "group", t.navUserRoleManagement(),
       withWords({"user", "role", "staff", "permission", "rights"}, kPinWords)});
  groups.push_back(std::move(users));
  return groups;
}

// Builds one flat list in a fixed order: pages first, each under its own condition, then the hub
// searches, which need no right. Several entries repeat a page of the side menu on purpose of
// search, with words of their own, so the same path may appear in both tables.
std::vector<Destination> settingsDestinations(const AppLocalizations& t, const NavFacts& f) {
  std::vector<Destination> list;
  // Marks every entry added through it as inSettings, which is what gives its key the "find"
  // prefix. An entry added to the list directly would miss that mark unless it comes from
  // hubSearch.
  auto setting = [&](bool shown, std::string path, std::string icon, std::string label,
                     std::vector<std::string> words) {
    add(list, shown, {std::move(path), std::move(icon), std::move(label), std::move(words), true});
  };
  setting(true, "/settings/products", "box", t.productSettings(),
          {t.psMrp(), t.psWholesale(), t.secondaryUnitLabel(), t.psBatches(), t.psSerials(),
           t.psCustomFields(), t.units(), t.categories(), "unit", "batch", "serial", "IMEI"});
  setting(true, "/settings/print-setup", "receipt-long", t.psTitle(),
          {t.ptTitle(), "print", "design", "original", "duplicate", "logo"});
  setting(true, "/settings/taxes", "percent", t.tgTitle(),
          {"GST", "HSN", "tax", t.tgRegistration()});
  setting(true, "/settings/theme", "palette", t.theme(),
          {t.look(), t.textSize(), t.modeLight(), t.modeDark(), "colour", "color", "dark mode"});
  setting(true, "/settings/transactions", "hash-tag", t.trTitle(),
          {t.trSubtitle(), "prefix", "charges", t.askSalesman(), t.dnTitle(), "tax invoice",
           "bill of supply", "heading"});
  setting(hasAny(f, {"settings"}), "/settings/firms", "building", t.firmsGodownsTitle(),
          {"firm", "company", "godown", "branch"});
  // Same two conditions as the godown entry of navGroups, so the page is offered in both tables or
  // in neither.
  setting(hasAny(f, {"stock"}) && f.multiGodown, "/settings/godowns", "warehouse", t.godownsTitle(),
          {t.transfersTitle(), "warehouse"});
  setting(true, "/settings/loyalty", "loyalty", t.loyaltyTitle(), {"points"});
  // Any one of the three rights shows the bin, so a user who may only edit parties finds it too.
  setting(hasAny(f, {"items", "parties", "attendance"}), "/settings/recycle-bin", "restore",
          t.binTitle(), {"deleted", "restore"});
  setting(hasAny(f, {"users"}), "/settings/backup", "cloud-backup", t.backupTitle(), {"restore"});
  setting(hasAny(f, {"users"}), "/settings/close-year", "clock-lock", t.closeYearTitle(),
          withWords({t.rYearEnd()}, kClosedBooksWords));
  setting(hasAny(f, {"owner"}), "/settings/gst-filed", "tick", t.gstFiledTitle(),
          {"GSTR-1", "GSTR-3B"});
  setting(hasAny(f, {"owner", "bill_history"}), "/reports/bill-history", "history",
          t.rBillHistory(), {t.bhEdited(), t.cancelledBills()});
  setting(hasAny(f, {"users"}), "/settings/users", "group", t.users(),
          withWords({"staff login", "rights"}, kPinWords));
  // Pages that no menu lists, found under the words people use for them.
  setting(hasAny(f, {"reports"}), "/reports/daybook", "bar-chart", t.rDayBook(), kDayBookWords);
  setting(hasAny(f, {"reports"}), "/reports/export", "backup", t.exportTitle(), kExportWords);
  setting(hasAny(f, {"billing", "collection", "reports"}), "/service-due", "bell",
          t.serviceDueTitle(), kServiceWords);
  setting(hasAny(f, {"users"}), "/settings/devices", "devices", t.devices(), {"computer"});
  // From here on the path carries the label in the current language, so both path and key of these
  // entries change with the language. Neither suits as a lasting name for an entry.
  list.push_back(hubSearch(t.look(), "palette", {t.textSize(), "theme", "colour", "color"}));
  list.push_back(hubSearch(t.printing(), "printer", {t.printer(), "paper"}));
  list.push_back(hubSearch(t.barcodeScanner(), "scanner", {}));
  list.push_back(hubSearch(t.scaleTitle(), "scale", {"weighing"}));
  list.push_back(hubSearch(t.language(), "translate", {"English", "Hindi", "हिन्दी"}));
  list.push_back(hubSearch(t.paymentTerms(), "calendar", {"due date", "credit days"}));
  list.push_back(hubSearch(t.syncNow(), "sync", {}));
  return list;
}

// The path's leading slash becomes the dash after the prefix: "/settings/firms" from the settings
// list gives "find-settings-firms", and the home entry "/" gives just "nav-". A dash already in
// the path stays, so "/repeat-bills" and a path "/repeat/bills" would get one key; new paths
// should differ in more than these signs.
std::string destinationKey(const Destination& d) {
  std::string key = d.inSettings ? "find" : "nav";
  for (char c : d.path) key += (c == '/' || c == '?' || c == '=' || c == '%') ? '-' : c;
  return key;
}

// Reads the values as they are at this moment and listens to nothing, so whoever shows a menu has
// to call it again when the rights or the business row change.
NavFacts navFactsOf(ProviderContainer& container) {
  NavFacts facts;
  facts.rights = container.read(rightsProvider);
  // Without "stock" the row is not read at all, since both entries that ask for multiGodown also
  // ask for that right. An entry that tests the switch alone would need this early return changed.
  if (std::find(facts.rights.begin(), facts.rights.end(), "stock") == facts.rights.end()) {
    return facts;
  }
  try {
    // Two tests are needed before the switch is read: data is null when there is no value yet, and
    // *data is false when the value itself holds no business. In both cases multiGodown keeps its
    // default, false, and the rights already gathered are still returned.
    const auto row = container.read(businessProvider);
    if (const auto* data = row.valueOrNull(); data && *data)
      facts.multiGodown = (*data)->multiGodown;
  } catch (...) {
    // no business open: the switch counts as off
  }
  return facts;
}

}  // namespace morvane
