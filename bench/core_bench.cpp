// The tolerance lookup scans the whole file for an absent key; it should cost
// little more than reading the file's bytes at all.
#include "support/fixture_files.h"
#include "press_fit/load_search.h"
#include "selection/fit_selection.h"
#include "files/tolerance_file.h"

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
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecords * kToleranceRecSize));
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
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kRecords * kToleranceRecSize));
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
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_RawReadOfTheSameFile);

#ifdef GALVORA_TOLERANCE_FILE
// The built file (29,311 classes): the yardstick of the searches below.
void BM_FindToleranceFullScanBuiltFile(benchmark::State& state)
{
    const Letter absent = Letter::from("Q");  // no record has it: the scan reads every record
    for (auto _ : state) {
        const ToleranceLookup t = find_tolerance(GALVORA_TOLERANCE_FILE, 16, absent, 7, Side::hole);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_FindToleranceFullScanBuiltFile);

// Every hole class with every shaft class at 40 mm, grades 1 to 18 (about
// 250,000 pairs of letters and grades, the defined ones tried): the file
// read once, the catalogue once, the admitted fits ranked.
FitSearch every_pair(const char* size, double min_um, double max_um)
{
    FitSearch s;
    s.size_text = size;
    s.min_clearance = min_um / 1000;
    s.max_clearance = max_um / 1000;
    s.basis = SearchBasis::any;
    s.grades = {1, 18};
    return s;
}

void run_search(benchmark::State& state, const FitSearch& search)
{
    const DataFiles files{GALVORA_TOLERANCE_FILE, GALVORA_FITS_FILE};
    std::size_t pairs = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const FitSelection r = select_fits(files, search);
        pairs = r.pairs_tried;
        found = r.fits.size() + r.nearest.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["listed"] = static_cast<double>(found);
}

void BM_FitSearchEveryPair(benchmark::State& state)
{
    run_search(state, every_pair("40", 20, 60));
}
BENCHMARK(BM_FitSearchEveryPair)->Unit(benchmark::kMicrosecond);

// None qualifies: every pair's miss is measured and the nearest are ranked.
void BM_FitSearchEveryPairNoneQualifies(benchmark::State& state)
{
    run_search(state, every_pair("500", 0, 1));
}
BENCHMARK(BM_FitSearchEveryPairNoneQualifies)->Unit(benchmark::kMicrosecond);

// The load search (every H fit in IT5–IT8 carrying 600 N·m at 50 mm in a
// 90 mm hub, 40 mm long) against the Dobór search it stands on, in
// Dobór's default scope (H with every shaft, IT5–IT11) for an interference
// of 20 to 60 µm at the same size: it should cost no more.
void BM_PressFitLoadSearch(benchmark::State& state)
{
    const DataFiles files{GALVORA_TOLERANCE_FILE, GALVORA_FITS_FILE};
    PressFitSearch search;
    search.size_text = "50";
    search.conditions.length = 40;
    search.conditions.hub_outer = 90;
    search.conditions.torque_nm = 600;
    std::size_t found = 0;
    for (auto _ : state) {
        const PressFitSelection r = select_press_fits(files, search);
        found = r.fits.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["listed"] = static_cast<double>(found);
}
BENCHMARK(BM_PressFitLoadSearch)->Unit(benchmark::kMicrosecond);

void BM_DoborSearchDefaultScope(benchmark::State& state)
{
    FitSearch search;
    search.size_text = "50";
    search.min_clearance = -0.060;
    search.max_clearance = -0.020;
    run_search(state, search);
}
BENCHMARK(BM_DoborSearchDefaultScope)->Unit(benchmark::kMicrosecond);

// Dobór over the very range the load search derives (IT5–IT8): what the
// load search adds to it is the press-fit arithmetic of each fit listed.
void BM_DoborSearchLoadsRange(benchmark::State& state)
{
    PressFitSearch load;
    load.size_text = "50";
    load.conditions.length = 40;
    load.conditions.hub_outer = 90;
    load.conditions.torque_nm = 600;
    const PressFitSelection bounds = select_press_fits({GALVORA_TOLERANCE_FILE, GALVORA_FITS_FILE}, load);
    FitSearch search;
    search.size_text = "50";
    search.grades = load.grades;
    search.min_clearance = -bounds.allowed_interference;
    search.max_clearance = -bounds.needed_interference;
    search.nearest_count = 0;
    run_search(state, search);
}
BENCHMARK(BM_DoborSearchLoadsRange)->Unit(benchmark::kMicrosecond);

// One press-fit answer: one answer of the fit, then arithmetic.
void BM_PressFitOneAnswer(benchmark::State& state)
{
    const DataFiles files{GALVORA_TOLERANCE_FILE, GALVORA_FITS_FILE};
    PressFitQuery query;
    query.size_text = "50";
    query.fit = FitQuery{ClassKey{Side::hole, Letter::from("H"), 7}, ClassKey{Side::shaft, Letter::from("s"), 6}, false};
    query.conditions.length = 40;
    query.conditions.hub_outer = 90;
    for (auto _ : state) benchmark::DoNotOptimize(answer_press_fit(files, query));
}
BENCHMARK(BM_PressFitOneAnswer)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
