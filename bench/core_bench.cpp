// The tolerance lookup scans the whole file for an absent key; it should cost
// little more than reading the file's bytes at all.
#include "support/fixture_files.h"
#include "tolerance_file.h"

#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <optional>
#include <iterator>

using namespace galvora;

namespace {

constexpr std::size_t kRecords = 30000;

const testing::TempDir& bench_dir()
{
    static testing::TempDir dir;
    static bool written = [] {
        std::vector<TToleranceRec> records;
        records.reserve(kRecords);
        for (std::size_t i = 0; i < kRecords; ++i)
            records.push_back(testing::tol(static_cast<std::uint8_t>(i % 2), static_cast<std::uint8_t>(1 + i % 41),
                                           i % 2 ? "H" : "h", static_cast<std::uint8_t>(1 + i % 18), 0.021, 0.0));
        testing::write_tolerance_file(dir / "dravimor.dan", records);
        return true;
    }();
    (void)written;
    return dir;
}

void BM_FindToleranceFullScan(benchmark::State& state)
{
    const auto file = bench_dir() / "dravimor.dan";
    const Letter absent = Letter::from("ZC");  // the scan reads every record
    for (auto _ : state) {
        const ToleranceLookup t = find_tolerance(file, 7, absent, 7, Side::hole);
        benchmark::DoNotOptimize(t);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecords * kToleranceRecSize));
}
BENCHMARK(BM_FindToleranceFullScan);

// A fit asks for its hole and its shaft in one pass: about one scan, not two.
void BM_FitLookupOnePass(benchmark::State& state)
{
    const auto file = bench_dir() / "dravimor.dan";
    const std::array<ToleranceKey, 2> keys{{{7, Letter::from("ZC"), 7, Side::hole}, {7, Letter::from("zc"), 7, Side::shaft}}};
    std::array<std::optional<TToleranceRec>, 2> found;
    for (auto _ : state) {
        find_tolerance_records(file, keys, found);
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecords * kToleranceRecSize));
}
BENCHMARK(BM_FitLookupOnePass);

void BM_RawReadOfTheSameFile(benchmark::State& state)
{
    const auto file = bench_dir() / "dravimor.dan";
    std::vector<char> bytes(kRecords * kToleranceRecSize);
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_RawReadOfTheSameFile);

} // namespace

BENCHMARK_MAIN();
