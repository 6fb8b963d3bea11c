// Loading the whole HSN/SAC index from the shipped asset (decompression, parsing and the
// word sets of all codes; goal: under 0.2 s) and answering one keystroke of the product
// name field. Decompression alone is the baseline that the load is compared with.
#include <benchmark/benchmark.h>

#include "domain/hsn/gzip_text.h"
#include "domain/hsn/hsn_index.h"

namespace {

const char* const kAsset = MORVANE_SOURCE_DIR "/assets/hsn/hsn_sac.tsv.gz";

void BM_DecompressAssetOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(morvane::readGzipFile(kAsset));
}
BENCHMARK(BM_DecompressAssetOnly)->Unit(benchmark::kMillisecond);

void BM_LoadWholeIndex(benchmark::State& state) {
  std::size_t codes = 0;
  for (auto _ : state) {
    const morvane::HsnIndex index = morvane::HsnIndex::load(kAsset);
    codes = index.codes().size();
    benchmark::DoNotOptimize(codes);
  }
  state.counters["codes"] = static_cast<double>(codes);
}
BENCHMARK(BM_LoadWholeIndex)->Unit(benchmark::kMillisecond);

void BM_SearchWords(benchmark::State& state) {
  const morvane::HsnIndex index = morvane::HsnIndex::load(kAsset);
  const morvane::ShopCodes shop = {{"Basmati Gold 5kg", "10063020"}, {"Toor dal", "0713"}};
  for (auto _ : state) benchmark::DoNotOptimize(index.search("basmati rice 5kg", 3, shop));
}
BENCHMARK(BM_SearchWords)->Unit(benchmark::kMicrosecond);

void BM_SearchCodePrefix(benchmark::State& state) {
  const morvane::HsnIndex index = morvane::HsnIndex::load(kAsset);
  for (auto _ : state) benchmark::DoNotOptimize(index.search("1006 30", 25, {}));
}
BENCHMARK(BM_SearchCodePrefix)->Unit(benchmark::kMicrosecond);

}  // namespace
