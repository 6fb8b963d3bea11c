// Safe file names keep the letters and marks of every script and replace the rest.
#include "features/sharing/share/safe_file_name.h"

#include <gtest/gtest.h>

#include "features/sharing/share/file_writing.h"

namespace morvane {
namespace {

TEST(SafeFileName, KeepsLettersMarksDigitsAndReplacesSeparatorsAndControls) {
  struct Case {
    const char* name;
    const char* safe;
  };
  const Case cases[] = {
      {"statement-क्षत्रिय / A..B.pdf", "statement-क्षत्रिय _ A..B.pdf"},
      {"INV-0007.pdf", "INV-0007.pdf"},
      {"receipt-ગોપાલ ટ્રેડર્સ.pdf", "receipt-ગોપાલ ટ્રેડર્સ.pdf"},
      {"bill-দোকান_2.pdf", "bill-দোকান_2.pdf"},
      {"a\\b:c*d?.csv", "a_b_c_d_.csv"},
      {"line\nbreak\ttab\x01.pdf", "line_break_tab_.pdf"},
      {".hidden", "_hidden"},
      {"..", "_."},
      {"../../etc/passwd", "_._.._etc_passwd"},
      {"", "_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(safeFileName(QString::fromUtf8(c.name)).toStdString(), c.safe) << c.name;
  }
}

TEST(SafeFileName, KeepsTheJoinersThatIndicNamesNeed) {
  const QString name = QString::fromUtf8("र\u200D्य\u200C.pdf");
  EXPECT_EQ(safeFileName(name), name);
}

TEST(NumberedName, PutsTheNumberBeforeTheExtension) {
  EXPECT_EQ(numberedName("receipt.pdf", 2), "receipt (2).pdf");
  EXPECT_EQ(numberedName("a.tar.gz", 3), "a.tar (3).gz");
  EXPECT_EQ(numberedName("notes", 2), "notes (2)");
  EXPECT_EQ(numberedName("_hidden", 2), "_hidden (2)");
}

}  // namespace
}  // namespace morvane
