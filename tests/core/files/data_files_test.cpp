// Reading the data files once (a batch) gives what reading them afresh for
// each query gives, answers and errors alike, and nothing that happens to
// the files afterwards changes it.
#include "answer/answers.h"
#include "selection/class_table.h"
#include "files/data_files.h"
#include "files/run_error.h"

#include "support/fixture_files.h"
#include "outcome/wording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace galvora {
namespace {

using testing::fit;
using testing::TempDir;
using testing::tol;
using testing::tolerance_bytes;
using testing::write_bytes;
using testing::write_fits_file;
using testing::write_tolerance_file;

constexpr std::uint8_t kRange25 = 7;  // above 24 up to 30 mm
constexpr std::uint8_t kRange50 = 9;  // above 40 up to 50 mm

// What a query gave, as text: the figures or the error, so that two ways
// of reading compare on one line.
std::string outcome(const std::function<std::string()>& run)
{
    try {
        return run();
    } catch (const RunError& e) {
        return std::string("error: ") + e.what();
    }
}

std::string summary(const Answer& a)
{
    std::ostringstream s;
    for (const SideAnswer* side : a.sides())
        s << side->key.text() << ' ' << static_cast<int>(side->no_value) << ' ' << side->upper << ' ' << side->lower
          << "; ";
    if (a.clearances) s << "Lmax " << a.clearances->Lmax << "; ";
    s << "catalogue " << a.catalogue_word << "; failure " << (a.failure ? wording(*a.failure, Wording::full) : "-") << ';';
    for (const Note& n : a.notes) s << ' ' << n.text;
    return s.str();
}

// Every way a query reaches the two files.
std::vector<std::string> everything_asked(const DataFiles& files)
{
    const FitQuery fit_query{{Side::hole, Letter::from("H"), 7}, {Side::shaft, Letter::from("g"), 6}, true};
    return {
        summary(answer(files, {"25", ClassKey{Side::hole, Letter::from("H"), 7}})),
        summary(answer(files, {"25", ClassKey{Side::shaft, Letter::from("k"), 6}})),
        summary(answer(files, {"25", fit_query})),
        summary(answer(files, {"25", CatalogueQuery{"H7/g6", BasisChoice::hole}})),
        outcome([&] { return std::to_string(read_class_table(files, read_size("25")).holes.size()); }),
        outcome([&] { return std::to_string(read_class_table(files, read_size("45")).shafts.size()); }),
        outcome([&] { return std::to_string(read_catalogue(files).size()); }),
        outcome([&] { return std::to_string(load_fit_list(files, BasisChoice::hole, false).size()); }),
        outcome([&] { return find_fit_kind(files, "H7/g6"); }),
        outcome([&] { return find_fit_kind(files, "H8/f7"); }),
    };
}

const std::vector<TToleranceRec> kGood = {
    tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),
    tol(kShaftKind, kRange25, "g", 6, -0.007, -0.020),
    tol(kShaftKind, kRange50, "g", 6, -0.009, -0.025),
};

struct Contents {
    const char* what;
    std::function<void(const TempDir&)> write;
};

TEST(DataFilesReadOnce, AnswerAsReadingAfreshDoes)
{
    const std::vector<TFitRec> fits = {fit(kHoleBasis, "luzne", "H7/g6", 1), fit(kHoleBasis, "ciasne", "H7/s6", 0)};
    const std::vector<Contents> cases = {
        {"both files whole",
         [&](const TempDir& d) {
             write_tolerance_file(d / "dravimor.dan", kGood);
             write_fits_file(d / "pas_vek.dan", fits);
         }},
        {"neither file there", [](const TempDir&) {}},
        {"no record at all",
         [&](const TempDir& d) {
             write_bytes(d / "dravimor.dan", {});
             write_fits_file(d / "pas_vek.dan", fits);
         }},
        {"damaged at the first record",
         [&](const TempDir& d) {
             write_tolerance_file(d / "dravimor.dan", {tol(kHoleKind, kRange25, "H", 19, 0.1, 0.0)});
         }},
        {"damaged after the classes of 25 mm",
         [&](const TempDir& d) {
             auto records = kGood;
             records.insert(records.begin() + 2, tol(kHoleKind, 42, "H", 7, 0.1, 0.0));
             write_tolerance_file(d / "dravimor.dan", records);
             write_fits_file(d / "pas_vek.dan", fits);
         }},
        {"a partial last record in both",
         [&](const TempDir& d) {
             auto bytes = tolerance_bytes(kGood);
             bytes.resize(bytes.size() + 5, 0);
             write_bytes(d / "dravimor.dan", bytes);
             write_fits_file(d / "pas_vek.dan", fits);
             std::ofstream(d / "pas_vek.dan", std::ios::binary | std::ios::app) << "abc";
         }},
        {"a missing value and a NaN",
         [&](const TempDir& d) {
             write_tolerance_file(d / "dravimor.dan", {tol(kHoleKind, kRange25, "H", 7, 99.0, 99.0),
                                                       tol(kShaftKind, kRange25, "g", 6, std::numeric_limits<double>::quiet_NaN(), 0.0)});
         }},
    };
    for (const Contents& c : cases) {
        TempDir dir;
        c.write(dir);
        const DataFiles afresh{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
        const std::vector<std::string> expected = everything_asked(afresh);
        EXPECT_EQ(everything_asked(read_files_once(afresh)), expected) << c.what;

        // The same bytes handed in, as a web page hands them: the errors
        // name the files by their bare names, as a lookup in the working
        // folder does.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        const std::vector<std::string> in_folder = everything_asked(DataFiles{});
        std::filesystem::current_path(before);
        const auto bytes_of = [&](const char* name) -> std::optional<std::vector<std::uint8_t>> {
            std::ifstream in(dir / name, std::ios::binary);
            if (!in) return std::nullopt;
            return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
        };
        EXPECT_EQ(everything_asked(files_from_bytes(bytes_of("dravimor.dan"), bytes_of("pas_vek.dan"))), in_folder)
            << c.what;
    }
}

TEST(DataFilesReadOnce, AreOneMomentWhateverHappensToTheFilesAfterwards)
{
    TempDir dir;
    write_tolerance_file(dir / "dravimor.dan", kGood);
    write_fits_file(dir / "pas_vek.dan", {fit(kHoleBasis, "luzne", "H7/g6", 1)});
    const DataFiles once = read_files_once({dir / "dravimor.dan", dir / "pas_vek.dan", nullptr});
    const std::vector<std::string> before = everything_asked(once);
    ASSERT_EQ(before[0].find("H7 0 0.021 0"), 0u) << before[0];

    write_tolerance_file(dir / "dravimor.dan", {tol(kHoleKind, kRange25, "H", 7, 0.5, 0.1)});
    write_fits_file(dir / "pas_vek.dan", {fit(kHoleBasis, "ciasne", "H7/g6", 0)});
    EXPECT_EQ(everything_asked(once), before);
    std::filesystem::remove(dir / "dravimor.dan");
    std::filesystem::remove(dir / "pas_vek.dan");
    EXPECT_EQ(everything_asked(once), before);
}

} // namespace
} // namespace galvora
