// Runs a fuzz target without libFuzzer, as a plain test of the normal build: every file
// of the corpus folders (or single files) given, then --runs mutations of them drawn
// from --seed. The same seed always makes the same inputs, so a failure reproduces;
// --verbose names each input before it runs, to find the one that failed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Each fuzz target defines this one function, so a program links this main with exactly one
// target. C linkage keeps the name the same on both sides.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// Bounds mutated inputs only; corpus files run at their full length.
constexpr std::size_t kMaxSize = 64 * 1024;

// SplitMix64: small, fast and the same on every platform.
class Random {
 public:
  // Any seed will do, 0 included: next() adds its constant before it mixes.
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    // Only this addition changes the state; the lines below scramble a copy. The constant is odd,
    // so the state, which wraps at 2^64, takes every 64-bit value once before it repeats.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. bound - 1; bound must be above 0.
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

 private:
  std::uint64_t state_;
};

// Tokens that readers of JSON, CSV, XML and zip files treat specially.
const std::vector<std::string_view> kTokens = {"\"",
                                               "{",
                                               "}",
                                               "[",
                                               "]",
                                               ",",
                                               ":",
                                               "null",
                                               "true",
                                               "false",
                                               "0",
                                               "-1",
                                               "1e9",
                                               "1.5",
                                               "9007199254740993",
                                               "\n",
                                               "\r\n",
                                               "\t",
                                               ";",
                                               "\xEF\xBB\xBF",
                                               "\xFF",
                                               "\xC3",
                                               "<",
                                               ">",
                                               "</",
                                               "&amp;",
                                               "PK\x03\x04",
                                               "PK\x01\x02",
                                               "PK\x05\x06",
                                               "\x00",
                                               "\x7F",
                                               "\xFF\xFF\xFF\xFF",
                                               "-0",
                                               "\"\"",
                                               "{}",
                                               "[]"};

// Changes in place; the corpus must not be empty, or the splice would ask below() for a number
// under 0. What a seed produces depends on every draw and its order, so adding a case, a token or
// a draw changes the inputs that known seeds stand for.
void mutate(Input& in, const std::vector<Input>& corpus, Random& random) {
  // One to four changes, each applied to the result of the one before.
  const std::size_t steps = 1 + random.below(4);
  for (std::size_t s = 0; s < steps; ++s) {
    // The bound must match the number of cases: 0 to 6 are named and 7 lands in default.
    switch (random.below(8)) {
      case 0:  // flip a bit
        // The right side of an assignment is evaluated first, so the bit is drawn before the
        // position. A draw of 3 gives the mask 8 and turns 0x41 into 0x49.
        if (!in.empty()) in[random.below(in.size())] ^= std::uint8_t(1u << random.below(8));
        break;
      case 1:  // set a byte
        if (!in.empty()) in[random.below(in.size())] = std::uint8_t(random.next());
        break;
      case 2: {  // insert random bytes
        // The + 1 allows a position just past the last byte, and makes an empty input work:
        // below(1) is 0.
        const std::size_t at = random.below(in.size() + 1);
        const std::size_t n = 1 + random.below(8);
        for (std::size_t i = 0; i < n; ++i) {
          // Each byte goes in at the same position and pushes the earlier ones back, so they end
          // up in the reverse of the order drawn. begin() is asked anew each time because an
          // insert may move the storage.
          in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), std::uint8_t(random.next()));
        }
        break;
      }
      case 3: {  // erase a range
        // below(0) would divide by zero, so an empty input is left as it is.
        if (in.empty()) break;
        const std::size_t at = random.below(in.size());
        // Takes at most 16 bytes and stays inside the input: with 10 bytes and at = 7, the bound
        // is min(3, 16) = 3, so n is 1 to 3 and at + n is at most 10.
        const std::size_t n = 1 + random.below(std::min<std::size_t>(in.size() - at, 16));
        in.erase(in.begin() + static_cast<std::ptrdiff_t>(at),
                 in.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 4: {  // insert a token
        const std::string_view token = kTokens[random.below(kTokens.size())];
        const std::size_t at = random.below(in.size() + 1);
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
        break;
      }
      case 5: {  // copy a range of this input elsewhere
        if (in.empty()) break;
        const std::size_t from = random.below(in.size());
        const std::size_t n = 1 + random.below(std::min<std::size_t>(in.size() - from, 32));
        // Copied out first, because a vector may not insert a range of its own elements.
        const Input piece(in.begin() + static_cast<std::ptrdiff_t>(from),
                          in.begin() + static_cast<std::ptrdiff_t>(from + n));
        const std::size_t at = random.below(in.size() + 1);
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        break;
      }
      case 6: {  // splice in part of another corpus input
        // May be the very entry this input began as. That is no clash, since main passes a copy
        // and the corpus itself does not change.
        const Input& other = corpus[random.below(corpus.size())];
        if (other.empty()) break;
        const std::size_t from = random.below(other.size());
        // Unlike the cases above, the length has no small cap: the whole rest of the other input
        // may come in.
        const std::size_t n = 1 + random.below(other.size() - from);
        const std::size_t at = random.below(in.size() + 1);
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at),
                  other.begin() + static_cast<std::ptrdiff_t>(from),
                  other.begin() + static_cast<std::ptrdiff_t>(from + n));
        break;
      }
      default:  // cut the tail off
        // The new size is below the old one, so at least one byte goes and perhaps all of them.
        if (!in.empty()) in.resize(random.below(in.size()));
        break;
    }
  }
  // Cut once after all steps, so an input may be longer than the limit in between.
  if (in.size() > kMaxSize) in.resize(kMaxSize);
}

Input readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Input(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Passes nothing back to main, so a target that finds a failure has to end the process itself.
void run(const Input& in) { LLVMFuzzerTestOneInput(in.data(), in.size()); }

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 0;
  std::uint64_t seed = 1;
  bool verbose = false;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last, without its value, does not match here and is tried as a path instead.
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (std::filesystem::is_directory(arg)) {
      // Not recursive: folders inside a corpus folder are passed over.
      for (const auto& entry : std::filesystem::directory_iterator(arg)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else if (std::filesystem::is_regular_file(arg)) {
      files.emplace_back(arg);
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--seed S] [--verbose] corpus-folder-or-file...\n",
                   argv[0]);
      return 2;
    }
  }
  // Mutations pick their starting input by index, so this order is part of what a seed stands for;
  // adding or renaming a file can change them too.
  std::sort(files.begin(), files.end());  // directory order is not fixed
  std::vector<Input> corpus;
  for (const auto& path : files) {
    if (verbose) std::fprintf(stderr, "input %s\n", path.c_str());
    corpus.push_back(readFile(path));
    run(corpus.back());
  }
  // Without any files, mutations start from one empty input, which also keeps the bound of below()
  // above 0.
  if (corpus.empty()) corpus.emplace_back();
  // One generator serves the whole run, so mutation 5 depends on the draws of 0 to 4. To repeat
  // it, use the same corpus and seed with --runs 6.
  Random random(seed);
  for (std::size_t r = 0; r < runs; ++r) {
    Input in = corpus[random.below(corpus.size())];
    mutate(in, corpus, random);
    if (verbose) std::fprintf(stderr, "mutation %zu (seed %llu)\n", r, (unsigned long long)seed);
    run(in);
  }
  std::printf("%zu corpus inputs and %zu mutations (seed %llu) ran clean\n", files.size(), runs,
              static_cast<unsigned long long>(seed));
  return 0;
}
