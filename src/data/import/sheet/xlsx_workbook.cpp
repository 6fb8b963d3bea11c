// The XLSX side of the spreadsheet reader: shared strings, the first sheet's path from the
// workbook and its relationships, and the rows and cells of that sheet. Only those parts
// are parsed; every text is gathered without recursion so deep nesting cannot exhaust the
// stack.
#include "data/import/sheet/xlsx_workbook.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "data/import/sheet/sheet_errors.h"
#include "data/import/sheet/utf8_text.h"
#include "data/import/sheet/zip_package.h"
#include "data/import/sheet_reader.h"

namespace morvane::sheet {
namespace {

using Document = std::unique_ptr<pugi::xml_document>;

[[noreturn]] void broken() { throw UnreadableSheet("broken"); }

// The named part parsed as UTF-8 XML, or null when the package lacks it.
Document parsePart(ZipPackage& package, const std::string& name) {
  const std::optional<std::string> bytes = package.read(name);
  if (!bytes) return nullptr;
  if (static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '<')) > kMaxMarkup) {
    broken();
  }
  if (!isValidUtf8(*bytes)) throw SheetXmlError(name + ": not valid UTF-8");
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result result =
      doc->load_buffer(bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_ws_pcdata,
                       pugi::encoding_utf8);
  if (!result) {
    throw SheetXmlError(name + ": " + result.description() + " at offset " +
                        std::to_string(result.offset));
  }
  return doc;
}

// Every descendant element with this exact name, in document order.
std::vector<pugi::xml_node> descendants(pugi::xml_node root, const char* name) {
  struct Walker : pugi::xml_tree_walker {
    const char* name;
    std::vector<pugi::xml_node> found;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && std::string_view(node.name()) == name) {
        found.push_back(node);
      }
      return true;
    }
  } walker;
  walker.name = name;
  root.traverse(walker);
  return std::move(walker.found);
}

// All text and character data inside the node, concatenated.
std::string textOf(pugi::xml_node node) {
  struct Walker : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
      return true;
    }
  } walker;
  node.traverse(walker);
  return std::move(walker.text);
}

// The concatenated texts of every descendant element named "t".
std::string runsOf(pugi::xml_node node) {
  std::string text;
  for (const pugi::xml_node t : descendants(node, "t")) text += textOf(t);
  return text;
}

// An integer in decimal with an optional sign and surrounding white space; values beyond
// the 64-bit range saturate, which every caller treats as out of range.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  text = trimSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    if (value < INT64_MAX / 10)
      value = value * 10 + (ch - '0');
    else
      value = INT64_MAX;
  }
  return negative ? -value : value;
}

std::vector<std::string> sharedStrings(ZipPackage& package) {
  std::vector<std::string> strings;
  const Document doc = parsePart(package, "xl/sharedStrings.xml");
  if (!doc) return strings;
  for (const pugi::xml_node si : descendants(*doc, "si")) strings.push_back(runsOf(si));
  return strings;
}

std::string firstSheetPath(ZipPackage& package) {
  const std::string fallback = "xl/worksheets/sheet1.xml";
  const Document workbook = parsePart(package, "xl/workbook.xml");
  if (!workbook) return fallback;
  const std::vector<pugi::xml_node> sheets = descendants(*workbook, "sheet");
  if (sheets.empty()) return fallback;
  std::optional<std::string> relationId;
  for (const pugi::xml_attribute attribute : sheets.front().attributes()) {
    std::string_view name = attribute.name();
    if (const auto colon = name.rfind(':'); colon != std::string_view::npos) {
      name.remove_prefix(colon + 1);
    }
    if (name == "id") {
      relationId = attribute.value();
      break;
    }
  }
  if (!relationId) return fallback;
  const Document rels = parsePart(package, "xl/_rels/workbook.xml.rels");
  if (!rels) return fallback;
  for (const pugi::xml_node relation : descendants(*rels, "Relationship")) {
    const pugi::xml_attribute id = relation.attribute("Id");
    if (!id || *relationId != id.value()) continue;
    const pugi::xml_attribute target = relation.attribute("Target");
    if (!target) return fallback;
    const std::string path = target.value();
    return path.starts_with('/') ? path.substr(1) : "xl/" + path;
  }
  return fallback;
}

// The shared string a cell of type "s" names, or none when its index is not in the list.
const std::string* sharedStringOf(pugi::xml_node cell, const std::vector<std::string>& strings) {
  const pugi::xml_node v = cell.child("v");
  const std::optional<std::int64_t> index = parseInteger(v ? textOf(v) : std::string());
  if (!index || *index < 0 || static_cast<std::uint64_t>(*index) >= strings.size()) {
    return nullptr;
  }
  return &strings[static_cast<std::size_t>(*index)];
}

std::string cellText(pugi::xml_node cell, const std::vector<std::string>& strings) {
  const std::string type = cell.attribute("t").value();
  if (type == "inlineStr") return runsOf(cell);
  if (type == "s") {
    const std::string* shared = sharedStringOf(cell, strings);
    return shared != nullptr ? *shared : std::string();
  }
  const pugi::xml_node v = cell.child("v");
  const std::string raw = v ? textOf(v) : std::string();
  if (type == "b") return raw == "1" ? "TRUE" : "FALSE";
  if (type == "str" || type == "e") return raw;
  return SheetReader::number(raw);
}

bool isShared(pugi::xml_node cell) { return std::string_view(cell.attribute("t").value()) == "s"; }

// Refuses the sheet before anything is padded or copied: row numbers and references past
// the largest sheet, too many rows with cells, too many cells once every row is as wide
// as its last cell, and shared strings that copied into their cells would be too much.
void checkLimits(const std::vector<pugi::xml_node>& rowNodes,
                 const std::vector<std::string>& strings) {
  std::size_t rowsWithCells = 0;
  std::size_t cells = 0;
  std::size_t sharedBytes = 0;
  for (const pugi::xml_node row : rowNodes) {
    if (const pugi::xml_attribute r = row.attribute("r")) {
      const std::optional<std::int64_t> number = parseInteger(r.value());
      if (number && *number > kMaxRowNumber) broken();
    }
    std::size_t width = 0;
    for (const pugi::xml_node cell : row.children("c")) {
      // A cell left of the ones before it is added next, so the row grows by one.
      width = std::max(width, cellColumn(cell.attribute("r").value()).value_or(width)) + 1;
      if (isShared(cell)) {
        if (const std::string* shared = sharedStringOf(cell, strings)) {
          sharedBytes += shared->size();
          if (sharedBytes > kMaxCellTextBytes) broken();
        }
      }
    }
    if (width > 0 && ++rowsWithCells > kMaxRowsWithCells) broken();
    cells += width;
    if (cells > kMaxCells) broken();
  }
}

std::vector<std::vector<std::string>> sheetRows(const pugi::xml_document& doc,
                                                const std::vector<std::string>& strings) {
  const std::vector<pugi::xml_node> rowNodes = descendants(doc, "row");
  checkLimits(rowNodes, strings);

  std::vector<std::vector<std::string>> rows;
  std::size_t textBytes = 0;
  for (const pugi::xml_node row : rowNodes) {
    const std::optional<std::int64_t> parsed = parseInteger(row.attribute("r").value());
    const std::int64_t number = parsed ? *parsed : static_cast<std::int64_t>(rows.size()) + 1;
    while (static_cast<std::int64_t>(rows.size()) < number - 1) rows.emplace_back();
    std::vector<std::string> cells;
    for (const pugi::xml_node cell : row.children("c")) {
      const std::size_t column = cellColumn(cell.attribute("r").value()).value_or(cells.size());
      while (cells.size() < column) cells.emplace_back();
      cells.push_back(cellText(cell, strings));
      textBytes += cells.back().size();
      if (textBytes > kMaxCellTextBytes) broken();
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace

std::optional<std::size_t> cellColumn(std::string_view reference) {
  std::size_t letters = 0;
  std::int64_t value = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
    value = value * 26 + (reference[letters] - 'A' + 1);
    if (value > kMaxColumns) broken();
    ++letters;
  }
  if (letters == 0) return std::nullopt;
  std::size_t digits = letters;
  std::int64_t rowNumber = 0;
  while (digits < reference.size() && reference[digits] >= '0' && reference[digits] <= '9') {
    rowNumber = rowNumber * 10 + (reference[digits] - '0');
    if (rowNumber > kMaxRowNumber) broken();
    ++digits;
  }
  return static_cast<std::size_t>(value - 1);
}

std::vector<std::vector<std::string>> readFirstSheet(std::span<const std::uint8_t> bytes) {
  ZipPackage package(bytes);
  const std::vector<std::string> strings = sharedStrings(package);
  std::string path = firstSheetPath(package);
  if (!package.has(path)) path = "xl/worksheets/sheet1.xml";
  const Document sheet = parsePart(package, path);
  if (!sheet) broken();
  return sheetRows(*sheet, strings);
}

}  // namespace morvane::sheet
