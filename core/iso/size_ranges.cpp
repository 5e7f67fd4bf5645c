#include "iso/size_ranges.h"

namespace galvora {

const std::array<SizeRange, 41> kSizeRanges = {{
    {1, 0, 3},         {2, 3, 6},         {3, 6, 10},        {4, 10, 14},
    {5, 14, 18},       {6, 18, 24},       {7, 24, 30},       {8, 30, 40},
    {9, 40, 50},       {10, 50, 65},      {11, 65, 80},      {12, 80, 100},
    {13, 100, 120},    {14, 120, 140},    {15, 140, 160},    {16, 160, 180},
    {17, 180, 200},    {18, 200, 225},    {19, 225, 250},    {20, 250, 280},
    {21, 280, 315},    {22, 315, 355},    {23, 355, 400},    {24, 400, 450},
    {25, 450, 500},    {26, 500, 560},    {27, 560, 630},    {28, 630, 710},
    {29, 710, 800},    {30, 800, 900},    {31, 900, 1000},   {32, 1000, 1120},
    {33, 1120, 1250},  {34, 1250, 1400},  {35, 1400, 1600},  {36, 1600, 1800},
    {37, 1800, 2000},  {38, 2000, 2240},  {39, 2240, 2500},  {40, 2500, 2800},
    {41, 2800, 3150},
}};

bool size_accepted(double size_mm)
{
    // Written so that NaN fails both comparisons and is refused.
    return size_mm > 0.0 && size_mm <= kLargestSize;
}

std::uint8_t classify_range(double nominal_mm)
{
    for (const SizeRange& r : kSizeRanges)
        if (nominal_mm > r.above_mm && nominal_mm <= r.up_to_mm) return r.range_no;
    return 0;
}

} // namespace galvora
