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

// Names made from a party's name or a bill number may be longer than a file name can be:
// they are cut to 255 bytes of UTF-8 on a character boundary, before the extension.
TEST(SafeFileName, ALongNameIsCutToTwoHundredFiftyFiveBytesBeforeItsExtension) {
  const auto repeat = [](const char* piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  struct Case {
    std::string name;
    std::string safe;
    std::string numbered;  // the second file of that name
  };
  const Case cases[] = {
      {repeat("a", 300) + ".pdf", repeat("a", 251) + ".pdf", repeat("a", 247) + " (2).pdf"},
      // Three bytes a letter: 251 bytes hold 83 letters, 247 hold 82.
      {"statement-" + repeat("\u0915", 100) + ".pdf", "statement-" + repeat("\u0915", 80) + ".pdf",
       "statement-" + repeat("\u0915", 79) + " (2).pdf"},
      // Four bytes a letter.
      {repeat("\U00020000", 70) + ".xlsx", repeat("\U00020000", 62) + ".xlsx",
       repeat("\U00020000", 61) + " (2).xlsx"},
      // No extension to keep, and a dot far inside is no extension.
      {repeat("b", 260), repeat("b", 255), repeat("b", 251) + " (2)"},
      {"x." + repeat("c", 300), "x." + repeat("c", 253), "x." + repeat("c", 249) + " (2)"},
      {"INV-0007.pdf", "INV-0007.pdf", "INV-0007 (2).pdf"},
  };
  for (const Case& c : cases) {
    const QString safe = safeFileName(QString::fromStdString(c.name));
    EXPECT_EQ(safe.toStdString(), c.safe) << c.name;
    EXPECT_LE(safe.toUtf8().size(), 255) << c.name;
    const QString numbered = numberedName(safe, 2);
    EXPECT_EQ(numbered.toStdString(), c.numbered) << c.name;
    EXPECT_LE(numbered.toUtf8().size(), 255) << c.name;
  }
}

TEST(NumberedName, PutsTheNumberBeforeTheExtension) {
  EXPECT_EQ(numberedName("receipt.pdf", 2), "receipt (2).pdf");
  EXPECT_EQ(numberedName("a.tar.gz", 3), "a.tar (3).gz");
  EXPECT_EQ(numberedName("notes", 2), "notes (2)");
  EXPECT_EQ(numberedName("_hidden", 2), "_hidden (2)");
}

}  // namespace
}  // namespace morvane
