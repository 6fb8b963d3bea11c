// Packs the workbook parts into a zip archive in memory, in their fixed order. Entries get
// a fixed modification time so that the same sheets always give the same bytes.
#include "data/export/xlsx_writer.h"

#include "core/errors/morvane_error.h"
#include "core/time/civil.h"
#include "data/export/xlsx/xlsx_parts.h"
#include "data/export/xlsx_sheet_stream.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace morvane {
namespace {

// 1 January 1980, the earliest time a zip entry can record.
constexpr time_t kEntryTime = 315532800;

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// A failure of libzip on memory it manages itself: not something the caller can mend.
[[noreturn]] void zipFailed(const char* what) {
  throw MorvaneError("xlsx_packaging", std::string("xlsx packaging failed: ") + what);
}

// 1 January 1970 in the spreadsheet's count of days.
constexpr std::int64_t kSpreadsheetDayOf1970 = 25569;

bool digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// libzip packs a part of a known size from a file as it packs one held in memory, so the
// workbook's bytes are the same either way.
XlsxWorksheetPart::XlsxWorksheetPart(const std::map<int, double>& widths)
    : file_(std::tmpfile()), pending_(xlsx::worksheetStart(widths)) {
  if (!file_) zipFailed("temporary file");
}

void XlsxWorksheetPart::add(const std::vector<std::optional<XlsxCell>>& cells) {
  xlsx::worksheetRow(pending_, rows_++, cells);
}

void XlsxWorksheetPart::flush() {
  if (std::fwrite(pending_.data(), 1, pending_.size(), file_.get()) != pending_.size())
    zipFailed("temporary file");
  pending_.clear();
}

std::optional<XlsxNumber> XlsxNumber::day(std::string_view ymd) {
  if (ymd.size() != 10 || ymd[4] != '-' || ymd[7] != '-') return std::nullopt;
  if (!digits(ymd.substr(0, 4)) || !digits(ymd.substr(5, 2)) || !digits(ymd.substr(8, 2))) {
    return std::nullopt;
  }
  const int year = std::stoi(std::string(ymd.substr(0, 4)));
  const auto month = static_cast<unsigned>(std::stoi(std::string(ymd.substr(5, 2))));
  const auto dayOfMonth = static_cast<unsigned>(std::stoi(std::string(ymd.substr(8, 2))));
  static constexpr unsigned kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Before 1901 the spreadsheet's count takes 1900 for a leap year; no bill is that old.
  if (year < 1901 || month < 1 || month > 12 || dayOfMonth < 1) return std::nullopt;
  if (dayOfMonth > kLengths[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  const std::int64_t days =
      civil::daysFromCivil(year, static_cast<int>(month), static_cast<int>(dayOfMonth));
  XlsxNumber cell{days + kSpreadsheetDayOf1970};
  cell.date = true;
  return cell;
}

std::string XlsxNumber::dayText() const {
  const double days = std::holds_alternative<std::int64_t>(value)
                          ? static_cast<double>(std::get<std::int64_t>(value))
                          : std::get<double>(value);
  const civil::Ymd ymd =
      civil::civilFromDays(static_cast<std::int64_t>(std::floor(days)) - kSpreadsheetDayOf1970);
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", ymd.day, ymd.month, ymd.year);
  return text;
}

std::vector<std::uint8_t> XlsxWriter::build(const std::vector<XlsxSheet>& sheets) {
  return build(streamsOf(sheets));
}

std::vector<std::uint8_t> XlsxWriter::build(const std::vector<XlsxSheetStream>& sheets) {
  // A page of the sheet's rows is held at a time; a failure making them (a database read)
  // reaches the caller.
  std::vector<std::string> names;
  std::vector<XlsxWorksheetPart> worksheets;
  for (const XlsxSheetStream& sheet : sheets) {
    names.push_back(sheet.name);
    XlsxWorksheetPart& part = worksheets.emplace_back(sheet.widths);
    const auto rows = [&part](const std::vector<XlsxRow>& rows) {
      for (const XlsxRow& cells : rows) part.add(cells);
      part.flush();
    };
    rows(sheet.head);
    for (std::size_t i = 0; i < sheet.pageCount; ++i) rows(sheet.page(i));
    rows(sheet.tail);
  }
  return build(names, std::move(worksheets));
}

std::vector<std::uint8_t> XlsxWriter::build(const std::vector<std::string>& sheetNames,
                                            std::vector<XlsxWorksheetPart> worksheets) {
  std::vector<std::pair<std::string, std::string>> parts;
  std::vector<std::string> names;
  for (const std::string& name : sheetNames)
    names.push_back(xlsx::escapeText(xlsx::sheetName(name)));
  parts.emplace_back("[Content_Types].xml", xlsx::contentTypes(names.size()));
  parts.emplace_back("_rels/.rels", xlsx::packageRelationships());
  parts.emplace_back("xl/workbook.xml", xlsx::workbook(names));
  parts.emplace_back("xl/_rels/workbook.xml.rels", xlsx::workbookRelationships(names.size()));
  parts.emplace_back("xl/styles.xml", xlsx::styles());
  for (XlsxWorksheetPart& part : worksheets) {
    part.pending_ += xlsx::worksheetEnd();
    part.flush();
    if (std::fflush(part.file_.get()) != 0) zipFailed("temporary file");
    std::rewind(part.file_.get());
  }

  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFree> target(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!target) zipFailed("buffer");
  zip_source_keep(target.get());
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (archive == nullptr) zipFailed("open");
  const auto add = [archive](const std::string& name, zip_source_t* source) {
    if (source == nullptr) {
      zip_discard(archive);
      zipFailed("entry");
    }
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      zipFailed("add");
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
  };
  // The sources read the parts' texts in place (they outlive zip_close below) and take
  // the worksheets' files over, closing them when they are done.
  for (const auto& [name, content] : parts)
    add(name, zip_source_buffer(archive, content.data(), content.size(), 0));
  for (std::size_t i = 0; i < worksheets.size(); ++i) {
    zip_source_t* source = zip_source_filep(archive, worksheets[i].file_.get(), 0, -1);
    if (source != nullptr) worksheets[i].file_.release();
    add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", source);
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zipFailed("close");
  }

  zip_source_t* out = target.get();
  if (zip_source_open(out) != 0) zipFailed("reopen");
  zip_source_seek(out, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  const zip_int64_t got = zip_source_read(out, bytes.data(), bytes.size());
  zip_source_close(out);
  if (got != size) zipFailed("read");
  return bytes;
}

}  // namespace morvane
