// The files the report tests hold their output to, in tests/features/reports/data/, and the
// shop and the PDF bytes they compare. Header only: the test programs pick up only *_test.cpp
// files.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/local/tables.h"
#include "features/sharing/outside_tools.h"

namespace morvane::testing_tools {

// The whole file; empty when there is none.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/tests/features/reports/data/" + name,
                   std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Keeps what a case made where a person can compare it with the golden file.
inline void keep(const std::string& name, const std::string& made) {
  std::ofstream(std::filesystem::current_path() / ("made-" + name), std::ios::binary) << made;
}

// Every part of a workbook by name with the SHA-256 of its uncompressed bytes, one a line.
inline std::string partDigests(const std::filesystem::path& xlsx) {
  return runCommand(std::string(MORVANE_PYTHON3) +
                    " -c 'import hashlib, sys, zipfile\n"
                    "z = zipfile.ZipFile(sys.argv[1])\n"
                    "for n in z.namelist(): print(n, hashlib.sha256(z.read(n)).hexdigest())' " +
                    quoted(xlsx))
      .output;
}

// The shop whose header the report PDFs of the golden files carry.
inline BusinessData goldenShop() {
  BusinessData business;
  business.id = "b1";
  business.name = "Sharma Stores";
  business.gstin = "27AAPFU0939F1ZV";
  business.address = "12 MG Road, Pune";
  return business;
}

// A PDF's bytes without the time it was made at.
inline QByteArray timeless(const QByteArray& pdf) {
  static const QRegularExpression made(QStringLiteral("/CreationDate \\([^)]*\\)"));
  return QString::fromLatin1(pdf).replace(made, QStringLiteral("/CreationDate ()")).toLatin1();
}

}  // namespace morvane::testing_tools
