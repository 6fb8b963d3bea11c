// Tests of the GSTIN rules, with python-stdnum as an outside judge of the check character.
#include "domain/tax/gstin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace morvane {
namespace {

// isValid takes 15 characters; checkDigit gets the first 14 and returns the one that must stand
// last. All 36 characters of the alphabet are tried in that place, and the 35 wrong ones must
// fail.
TEST(Gstin, KnownNumbersPassAndFailWithAnyOtherLastCharacter) {
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const std::string good : {"27AAPFU0939F1ZV", "29AAGCB7383J1Z4"}) {
    EXPECT_TRUE(Gstin::isValid(good)) << good;
    EXPECT_EQ(Gstin::checkDigit(good.substr(0, 14)), good[14]);
    for (const char c : alphabet) {
      if (c == good[14]) continue;
      std::string bad = good;
      bad[14] = c;
      EXPECT_FALSE(Gstin::isValid(bad)) << bad;
    }
  }
  EXPECT_EQ(Gstin::stateOf("27AAPFU0939F1ZV"), "27");
}

// The rows break one rule each: lower case is not folded to upper, 14 and 16 characters are
// refused, the state code must be digits, a hyphen is outside the alphabet, and a leading space is
// not trimmed.
TEST(Gstin, ShapeIsCheckedBeforeTheCheckCharacter) {
  for (const char* bad : {"27aapfu0939f1zv", "27AAPFU0939F1Z", "27AAPFU0939F1ZVX",
                          "A7AAPFU0939F1ZV", "27AAPFU0939F1Z-", " 27AAPFU0939F1ZV", ""}) {
    EXPECT_FALSE(Gstin::isValid(bad)) << bad;
  }
}

TEST(Gstin, CheckCharacterAgreesWithPythonStdnum) {
  // A fixed seed repeats the same prefixes from run to run with one standard library, so a
  // disagreement can be reproduced.
  std::mt19937 gen(20240405);
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uniform_int_distribution<int> pick(0, 35), digit(0, 9);
  std::vector<std::string> prefixes;
  // Only the two leading digits follow the GSTIN shape; the other 12 characters are free, so this
  // compares checkDigit alone and not isValid.
  for (int n = 0; n < 300; ++n) {
    std::string p;
    p += static_cast<char>('0' + digit(gen));
    p += static_cast<char>('0' + digit(gen));
    for (int i = 0; i < 12; ++i) p += alphabet[pick(gen)];
    prefixes.push_back(p);
  }
  const auto dir = std::filesystem::temp_directory_path() /
                   ("gstin_check_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto input = dir / "prefixes.txt";
  {
    // The inner block closes the stream, which flushes the prefixes to disk before Python opens
    // the file.
    std::ofstream out(input);
    for (const auto& p : prefixes) out << p << "\n";
  }
  const std::string script =
      "import sys\n"
      "from stdnum import luhn\n"
      "from stdnum.in_ import gstin\n"
      "for line in open(sys.argv[1]):\n"
      "    print(luhn.calc_check_digit(line.strip(), gstin._ALPHABET))\n";
  const auto scriptPath = dir / "check.py";
  // The temporary stream is destroyed at the end of this statement, so the script is complete
  // before popen runs it.
  std::ofstream(scriptPath) << script;
  const std::string command =
      std::string(MORVANE_PYTHON3) + " " + scriptPath.string() + " " + input.string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // A Python error, such as stdnum not being installed, gives a nonzero status and fails the test
  // here.
  ASSERT_EQ(pclose(pipe), 0) << output;
  std::filesystem::remove_all(dir);

  std::string expected;
  for (const auto& p : prefixes) expected += std::string(1, Gstin::checkDigit(p)) + "\n";
  EXPECT_EQ(output, expected);
}

}  // namespace
}  // namespace morvane
