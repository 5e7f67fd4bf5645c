// The tolerance file read once for a batch must answer every query as the
// scan of the same file answers it, errors and all: a table of small files,
// sound and damaged, each asked for keys before, at and after the fault.
#include "files/run_error.h"
#include "support/fixture_files.h"
#include "files/tolerance_index.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace galvora;
using namespace galvora::testing;

namespace {

struct Outcome {
    std::array<std::optional<TToleranceRec>, 2> found;
    std::string error;
};

template <typename Find>
Outcome ask(Find find, const std::array<ToleranceKey, 2>& keys, std::size_t count)
{
    Outcome o;
    try {
        find(std::span<const ToleranceKey>(keys.data(), count),
             std::span<std::optional<TToleranceRec>>(o.found.data(), count));
    } catch (const RunError& e) {
        o.error = e.what();
    }
    return o;
}

bool same(const std::optional<TToleranceRec>& a, const std::optional<TToleranceRec>& b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->kind == b->kind && a->letter == b->letter && a->upper == b->upper && a->lower == b->lower);
}

TEST(ToleranceIndex, AnswersAsTheScanOfTheSameFile)
{
    const TToleranceRec h7 = tol(kHoleKind, 7, "H", 7, 0.021, 0.0);
    const TToleranceRec g6 = tol(kShaftKind, 7, "g", 6, -0.007, -0.020);
    const TToleranceRec g6_again = tol(kShaftKind, 7, "g", 6, 0.5, 0.4);
    const TToleranceRec p6_as_hole = tol(kHoleKind, 7, "p", 6, 0.9, 0.8);
    const TToleranceRec bad = tol(kHoleKind, 42, "H", 7, 0.0, 0.0);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"sound", tolerance_bytes({h7, g6, g6_again})},
        {"the other kind first", tolerance_bytes({p6_as_hole, g6, h7})},
        {"damaged after both keys", tolerance_bytes({h7, g6, bad})},
        {"damaged between the keys", tolerance_bytes({h7, bad, g6})},
        {"damaged first", tolerance_bytes({bad, h7, g6})},
        {"empty", {}},
        {"partial only", std::vector<std::uint8_t>(10, 1)},
        {"partial after the hole", [&] {
             auto b = tolerance_bytes({h7});
             b.resize(b.size() + 7, 0);
             return b;
         }()},
    };
    const std::array<std::array<ToleranceKey, 2>, 4> queries = {{
        {{{7, Letter::from("H"), 7, Side::hole}, {7, Letter::from("g"), 6, Side::shaft}}},
        {{{7, Letter::from("g"), 6, Side::shaft}, {7, Letter::from("p"), 6, Side::shaft}}},
        {{{7, Letter::from(""), 7, Side::hole}, {7, Letter::from("H"), 0, Side::hole}}},
        {{{8, Letter::from("H"), 7, Side::hole}, {7, Letter::from("H"), 7, Side::hole}}},
    }};
    TempDir dir;
    for (const auto& [rule, bytes] : files) {
        const auto file = dir / "dravimor.dan";
        write_bytes(file, bytes);
        const ToleranceIndex index = ToleranceIndex::load(file);
        for (const auto& keys : queries) {
            for (std::size_t count : {std::size_t{1}, std::size_t{2}}) {
                const Outcome scanned = ask(
                    [&](auto k, auto f) { find_tolerance_records(file, k, f); }, keys, count);
                const Outcome indexed = ask([&](auto k, auto f) { index.find(k, f); }, keys, count);
                EXPECT_EQ(indexed.error, scanned.error) << rule << ", " << keys[0].letter.str() << " x" << count;
                for (std::size_t i = 0; i < count; ++i)
                    EXPECT_TRUE(same(indexed.found[i], scanned.found[i]))
                        << rule << ", key " << i << " of " << keys[0].letter.str();
            }
        }
    }
}

// A batch once read a 4 GiB sparse file whole before finding it damaged;
// a size no tolerance file has is refused by the load and the scan alike,
// before either reads it, and one the format allows is judged by its records.
TEST(ToleranceIndex, ASizeNoToleranceFileHasIsRefusedAsTheScanRefusesIt)
{
    const TToleranceRec h7 = tol(kHoleKind, 7, "H", 7, 0.021, 0.0);
    struct Case {
        const char* rule;
        std::uintmax_t size;
        const char* error;
    };
    const Case cases[] = {
        {"one byte over the largest", kLargestToleranceFile + 1, "bajtów, a plik tolerancji ma ich najwyżej"},
        {"gigabytes of nothing", std::uintmax_t{4} << 30, "bajtów, a plik tolerancji ma ich najwyżej"},
        {"the largest, zeros after one record", kLargestToleranceFile, "rekord 2"},
    };
    TempDir dir;
    const std::array<ToleranceKey, 2> keys = {{{8, Letter::from("H"), 7, Side::hole}, {}}};
    for (const Case& c : cases) {
        const auto file = dir / "dravimor.dan";
        write_bytes(file, tolerance_bytes({h7}));
        std::filesystem::resize_file(file, c.size);  // sparse: nothing of it is written
        const Outcome scanned = ask([&](auto k, auto f) { find_tolerance_records(file, k, f); }, keys, 1);
        EXPECT_NE(scanned.error.find(c.error), std::string::npos) << c.rule << ": " << scanned.error;
        std::string loaded;
        try {
            const ToleranceIndex index = ToleranceIndex::load(file);
            loaded = ask([&](auto k, auto f) { index.find(k, f); }, keys, 1).error;
        } catch (const RunError& e) {
            loaded = e.what();
        }
        EXPECT_EQ(loaded, scanned.error) << c.rule;
    }
}

TEST(ToleranceIndex, AFileThatCannotBeOpenedFailsTheLoad)
{
    TempDir dir;
    EXPECT_THROW(ToleranceIndex::load(dir / "missing.dan"), RunError);
}

} // namespace
