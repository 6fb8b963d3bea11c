// Implements the GSTR-2B reader and matcher. Amounts are read from the numbers' decimal text
// so rupees become paise exactly; odd values inside a valid statement become empty texts and
// zeros rather than failures, since portal files vary.
#include "domain/gst/gstr2b.h"
#include "domain/gst/gstr2b_recipient.h"

#include <cctype>
#include <map>

#include "core/money/int_math.h"
#include "domain/gst/exact_json.h"

namespace morvane {

namespace {

using Json = nlohmann::ordered_json;

const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// A value's text form: text as it is, numbers as written, anything else as JSON.
std::string textForm(const Json* v) {
  if (v == nullptr) return "";
  if (v->is_string()) return v->get<std::string>();
  if (exact_json::isNumber(*v)) return exact_json::numberText(*v);
  return v->dump();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "05-04-2024" (day-month-year) becomes "2024-04-05"; anything else stays as found.
std::string dateOf(const Json* v) {
  const std::string text = textForm(v);
  if (v == nullptr || !v->is_string() || text.size() != 10 || text[2] != '-' || text[5] != '-') {
    return text;
  }
  for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!isDigit(text[i])) return text;
  }
  return text.substr(6, 4) + "-" + text.substr(3, 2) + "-" + text.substr(0, 2);
}

std::int64_t paiseOf(const Json& invoice, const char* name) {
  const Json* v = member(invoice, name);
  if (v == nullptr || !exact_json::isNumber(*v)) return 0;
  const auto paise = exact_json::hundredths(*v);
  if (!paise) throw Gstr2bFormatError();
  return *paise;
}

// The invoice's own figure, or else the sum of that figure over its "items", each item's
// made paise first: portal files often hold the amounts only per item (one per rate).
std::int64_t amountOf(const Json& invoice, const char* name) {
  if (member(invoice, name) != nullptr) return paiseOf(invoice, name);
  const Json* items = member(invoice, "items");
  if (items == nullptr || !items->is_array()) return 0;
  std::int64_t sum = 0;
  for (const Json& item : *items) sum = IntMath::add(sum, paiseOf(item, name));
  return sum;
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool agrees(const PurchaseInvoice& book, const PurchaseInvoice& portal) {
  const ExactInt taxDiff =
      static_cast<ExactInt>(book.igstPaise) + book.cgstPaise + book.sgstPaise -
      (static_cast<ExactInt>(portal.igstPaise) + portal.cgstPaise + portal.sgstPaise);
  const ExactInt taxableDiff = static_cast<ExactInt>(book.taxablePaise) - portal.taxablePaise;
  const auto within = [](ExactInt d) {
    return d <= Gstr2b::kTolerancePaise && d >= -Gstr2b::kTolerancePaise;
  };
  return within(taxDiff) && within(taxableDiff);
}

// The file's JSON; Gstr2bFormatError for text that is not JSON.
Json parsed(std::string_view text) {
  try {
    return exact_json::parse(text);
  } catch (const exact_json::NotJson& e) {
    throw Gstr2bFormatError(e.what());
  }
}

// The statement itself: under "data" in the portal's download, else the whole file.
const Json* statementTop(const Json& root) {
  if (const Json* data = member(root, "data"); data != nullptr && data->is_object()) return data;
  return &root;
}

}  // namespace

std::vector<PurchaseInvoice> Gstr2b::parse(std::string_view text) {
  const Json root = parsed(text);
  const Json* top = statementTop(root);
  const Json* docdata = member(*top, "docdata");
  const Json* b2b = docdata != nullptr ? member(*docdata, "b2b") : nullptr;
  if (docdata == nullptr || !docdata->is_object() || b2b == nullptr || !b2b->is_array()) {
    throw Gstr2bFormatError();
  }

  std::vector<PurchaseInvoice> invoices;
  for (const Json& supplier : *b2b) {
    if (!supplier.is_object()) continue;
    const std::string gstin = textForm(member(supplier, "ctin"));
    const Json* trdnm = member(supplier, "trdnm");
    if (trdnm != nullptr && !trdnm->is_string()) {
      throw Gstr2bTypeError("GSTR-2B supplier name is not text");
    }
    const std::optional<std::string> name =
        trdnm != nullptr ? std::optional<std::string>(trdnm->get<std::string>()) : std::nullopt;
    const Json* inv = member(supplier, "inv");
    if (inv == nullptr) continue;
    if (!inv->is_array()) throw Gstr2bTypeError("GSTR-2B invoice list is not a list");
    for (const Json& invoice : *inv) {
      if (!invoice.is_object()) continue;
      PurchaseInvoice p;
      p.gstin = gstin;
      p.number = textForm(member(invoice, "inum"));
      p.date = dateOf(member(invoice, "dt"));
      p.taxablePaise = amountOf(invoice, "txval");
      p.igstPaise = amountOf(invoice, "igst");
      p.cgstPaise = amountOf(invoice, "cgst");
      p.sgstPaise = amountOf(invoice, "sgst");
      p.name = name;
      invoices.push_back(std::move(p));
    }
  }
  return invoices;
}

std::string Gstr2b::key(const PurchaseInvoice& invoice) {
  std::string number;
  for (const char raw : invoice.number) {
    const char c = upperAscii(raw);
    if (isDigit(c) || (c >= 'A' && c <= 'Z')) number += c;
  }
  std::string out;
  for (const char c : invoice.gstin) out += upperAscii(c);
  out += '|';
  for (std::size_t i = 0; i < number.size();) {
    if (!isDigit(number[i])) {
      out += number[i++];
      continue;
    }
    std::size_t end = i;
    while (end < number.size() && isDigit(number[end])) ++end;
    // Leading zeros go; the last digit of the run stays even when it is a zero.
    while (i + 1 < end && number[i] == '0') ++i;
    out.append(number, i, end - i);
    i = end;
  }
  return out;
}

std::vector<InvoiceMatch> Gstr2b::match(const std::vector<PurchaseInvoice>& books,
                                        const std::vector<PurchaseInvoice>& portal) {
  // Invoices whose keys agree are all kept, in file order; each book purchase claims one.
  std::map<std::string, std::vector<std::size_t>> byKey;
  for (std::size_t i = 0; i < portal.size(); ++i) byKey[key(portal[i])].push_back(i);
  std::vector<bool> claimed(portal.size(), false);

  std::vector<InvoiceMatch> result;
  for (const PurchaseInvoice& book : books) {
    const auto it = byKey.find(key(book));
    if (it == byKey.end() || it->second.empty()) {
      result.push_back({MatchKind::missingIn2b, book, std::nullopt});
      continue;
    }
    auto& candidates = it->second;
    auto chosen = candidates.begin();
    for (auto c = candidates.begin(); c != candidates.end(); ++c) {
      if (agrees(book, portal[*c])) {
        chosen = c;
        break;
      }
    }
    const std::size_t index = *chosen;
    candidates.erase(chosen);
    claimed[index] = true;
    const MatchKind kind = agrees(book, portal[index]) ? MatchKind::matched : MatchKind::differs;
    result.push_back({kind, book, portal[index]});
  }
  for (std::size_t i = 0; i < portal.size(); ++i) {
    if (!claimed[i]) result.push_back({MatchKind::missingInBooks, std::nullopt, portal[i]});
  }
  return result;
}

std::optional<std::string> gstr2bRecipient(std::string_view text) {
  const Json root = parsed(text);
  const Json* top = statementTop(root);
  const Json* gstin = member(*top, "gstin");
  if (gstin == nullptr || !gstin->is_string()) return std::nullopt;
  std::string out;
  for (const char ch : gstin->get<std::string>()) {
    if (ch == ' ' || ch == '\t') continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace morvane
