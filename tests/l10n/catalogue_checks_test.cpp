// The generator refuses a catalogue that breaks a rule, naming the key, and accepts the
// real catalogue. It is run as the build runs it, on small catalogues of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Runs the generator script as a child process on one catalogue folder at a time and judges it by
// its wait status and by what it printed. fixture turns a folder name into a path, and generate
// runs the script there and returns both results. The two tests then look for a failing status
// with the expected message, or for a zero status.
struct GeneratorRun {
  int status;
  std::string output;
};

GeneratorRun generate(const std::string& catalogue) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("morvane_l10n_check_" + std::to_string(::getpid()));
  // popen reads only standard output, so 2>&1 is what brings messages written to standard error
  // into the searched text.
  const std::string command = std::string(MORVANE_PYTHON3) + " " + MORVANE_SOURCE_DIR +
                              "/tools/l10n/generate_texts.py --catalogue '" + catalogue +
                              "' --out '" + out.string() + "' 2>&1";
  // Stays at -1 with no output when popen fails, so both tests fail: one wants zero, the other
  // also wants a message.
  GeneratorRun run{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // Waits for the script to end, so the output folder is removed after its last write. The value
  // is a wait status, not the plain exit code, hence the tests compare it only with zero.
  run.status = ::pclose(pipe);
  std::filesystem::remove_all(out);
  return run;
}

std::string fixture(const char* name) {
  return std::string(MORVANE_SOURCE_DIR) + "/tests/l10n/fixtures/" + name;
}

TEST(TextCatalogueChecks, RefuseAFaultNamingTheKey) {
  struct Case {
    const char* folder;
    const char* says;
  };
  // The rows sharing several_faults look for different messages from the same folder, so the
  // generator must report all five faults in one run instead of stopping at the first.
  const Case cases[] = {
      {"missing_marathi", "key 'saveNow': the mr text is missing"},
      {"dropped_argument", "key 'binDeletedBy': the mr text leaves out the argument {user}"},
      {"devanagari_digit", "key 'pinHint': the hi text uses the digit '६' (U+096C)"},
      {"twice", "key 'closeNow' is defined twice: in a.json and in b.json"},
      {"unknown_placeholder", "key 'savedFile': the gu text uses {fiel}"},
      {"several_faults", "key 'twiceHere' is defined twice in this file"},
      {"several_faults", "key 'emptyHint': the hi text is empty"},
      {"several_faults", "key 'rowsCount': the hi text has forms but no 'one' form"},
      {"several_faults", "key 'openNow': unknown field 'hn'"},
      {"several_faults", "key 'pluralWithoutCount': has plural forms but no int argument"},
  };
  for (const Case& c : cases) {
    const GeneratorRun run = generate(fixture(c.folder));
    EXPECT_NE(run.status, 0) << c.folder;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.folder << ":\n" << run.output;
  }
}

TEST(TextCatalogueChecks, AcceptTheCatalogues) {
  for (const std::string& folder :
       {std::string(MORVANE_SOURCE_DIR) + "/src/l10n/catalogue", fixture("tables")}) {
    const GeneratorRun run = generate(folder);
    EXPECT_EQ(run.status, 0) << folder << ":\n" << run.output;
  }
}

}  // namespace
