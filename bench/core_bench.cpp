// The tolerance lookup scans the whole file for an absent key; it should cost
// little more than reading the file's bytes at all.
#include "support/fixture_files.h"
#include "tolerance_file.h"

#include <benchmark/benchmark.h>

#include <fstream>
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
