// Writes workbook sheets as an XLSX file and reads them back with openpyxl: each sheet's
// name, its cells by coordinate ("A1") and its column widths by letter. Header only: the
// test programs pick up only *_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/export/xlsx_writer.h"
#include "features/sharing/outside_tools.h"

namespace morvane::testing_tools {

struct ReadSheet {
  std::string name;
  std::map<std::string, nlohmann::json> cells;
  nlohmann::json widths;
};

inline std::vector<ReadSheet> readWorkbook(const std::vector<XlsxSheet>& sheets) {
  const auto bytes = XlsxWriter::build(sheets);
  QTemporaryDir dir;
  const auto file = writeFile(std::filesystem::path(dir.path().toStdString()) / "book.xlsx",
                              QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size())));
  const auto read =
      runCommand(std::string(MORVANE_PYTHON3) + " " +
                 testing_tools::quoted(std::string(MORVANE_SOURCE_DIR) +
                                       "/tests/data/export/fixtures/read_workbook.py") +
                 " " + testing_tools::quoted(file));
  EXPECT_EQ(read.exitCode, 0);
  std::vector<ReadSheet> out;
  const nlohmann::json book = nlohmann::json::parse(read.output, nullptr, false);
  if (book.is_discarded()) return out;
  for (const auto& sheet : book["sheets"]) {
    ReadSheet s;
    s.name = sheet["name"];
    s.widths = sheet["widths"];
    for (const auto& cell : sheet["cells"]) s.cells[cell[0].template get<std::string>()] = cell[1];
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace morvane::testing_tools
