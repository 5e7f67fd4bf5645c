#include "files/data_file_location.h"

#include "support/fixture_files.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace galvora;

namespace {

// Where the file is put, and where the search must find it.
enum Place { working_dir = 1, beside_executable = 2, installed_share = 4 };

struct LocationCase {
    const char* rule;
    int places;     // the Place values that hold the file
    Place expected; // 0 when no place has it: the bare name stays
};

const LocationCase kLocationCases[] = {
    {"the working directory alone has it", working_dir, working_dir},
    {"the working directory wins over the executable's folder", working_dir | beside_executable | installed_share,
     working_dir},
    {"the executable's folder is next", beside_executable, beside_executable},
    {"the executable's folder wins over share/galvora", beside_executable | installed_share, beside_executable},
    {"share/galvora beside bin/ is last", installed_share, installed_share},
    {"nowhere leaves the bare name", 0, static_cast<Place>(0)},
};

// An installed layout: <root>/usr/bin for the executable, <root>/usr/share/galvora
// for the data, and a working directory elsewhere, made current for the test.
class DataFileLocation : public ::testing::TestWithParam<LocationCase> {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directories(work_);
        std::filesystem::create_directories(bin_);
        std::filesystem::create_directories(share_);
        std::filesystem::current_path(work_);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    std::filesystem::path folder(Place place) const
    {
        switch (place) {
        case working_dir: return work_;
        case beside_executable: return bin_;
        case installed_share: return share_;
        }
        return {};
    }

    galvora::testing::TempDir root_;
    std::filesystem::path work_ = root_ / "home";
    std::filesystem::path bin_ = root_ / "usr/bin";
    std::filesystem::path share_ = root_ / "usr/share/galvora";
    std::filesystem::path previous_;
};

TEST_P(DataFileLocation, FirstPlaceThatHasTheFileWins)
{
    const LocationCase& c = GetParam();
    for (Place place : {working_dir, beside_executable, installed_share})
        if (c.places & place) std::ofstream(folder(place) / "dravimor.dan") << "x";

    const std::filesystem::path found = locate_data_file("dravimor.dan", bin_);

    if (c.expected == 0 || c.expected == working_dir) {
        EXPECT_EQ(found, std::filesystem::path("dravimor.dan"));
    } else {
        EXPECT_TRUE(std::filesystem::equivalent(found, folder(c.expected) / "dravimor.dan")) << found;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, DataFileLocation, ::testing::ValuesIn(kLocationCases),
                         galvora::testing::RuleName{});

} // namespace
