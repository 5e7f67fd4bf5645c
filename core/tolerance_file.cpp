#include "tolerance_file.h"

#include "byte_order.h"
#include "record_reader.h"
#include "run_error.h"

#include <cmath>
#include <cstring>

namespace galvora {

TToleranceRec decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize> bytes)
{
    TToleranceRec rec;
    rec.kind = bytes[0];
    rec.range_no = bytes[1];
    rec.grade = bytes[2];
    rec.letter.length = bytes[3];
    rec.letter.chars = {static_cast<char>(bytes[4]), static_cast<char>(bytes[5])};
    rec.alignment[0] = bytes[6];
    rec.alignment[1] = bytes[7];
    rec.upper = load_le_double(bytes.data() + 8);
    rec.lower = load_le_double(bytes.data() + 16);
    return rec;
}

ToleranceRecBytes encode_tolerance_rec(const TToleranceRec& rec)
{
    ToleranceRecBytes bytes{};
    bytes[0] = rec.kind;
    bytes[1] = rec.range_no;
    bytes[2] = rec.grade;
    bytes[3] = rec.letter.length;
    bytes[4] = static_cast<std::uint8_t>(rec.letter.chars[0]);
    bytes[5] = static_cast<std::uint8_t>(rec.letter.chars[1]);
    bytes[6] = rec.alignment[0];
    bytes[7] = rec.alignment[1];
    store_le_double(bytes.data() + 8, rec.upper);
    store_le_double(bytes.data() + 16, rec.lower);
    return bytes;
}

bool matches_key(const TToleranceRec& rec, std::uint8_t range_no, const Letter& letter, std::uint8_t grade)
{
    // An empty letter or grade 0 is the key of nothing chosen, so a damaged
    // record without a letter or a grade must not answer it.
    if (letter.length == 0 || grade == 0) return false;
    return rec.range_no == range_no && rec.grade == grade && rec.letter == letter;
}

bool is_usable(double upper, double lower)
{
    if (std::isnan(upper) || std::isnan(lower)) throw RunError::invalid_float_operation();
    // An infinite deviation is no tolerance: minus infinity is not above 90,
    // but it would show limits of -INF mm and NaN clearances.
    if (std::isinf(upper) || std::isinf(lower)) return false;
    return !(upper > kNoValueAbove) && !(lower > kNoValueAbove);
}

std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade, Side side)
{
    // Range and grade are adjacent bytes: one 16-bit compare rejects a record,
    // so most records are passed over without being decoded.
    const std::array<std::uint8_t, 2> key{range_no, grade};
    std::uint16_t key_bits;
    std::memcpy(&key_bits, key.data(), sizeof key_bits);
    const auto kind = static_cast<std::uint8_t>(side);

    auto key_matches = [key_bits](const std::uint8_t* bytes) {
        std::uint16_t bits;
        std::memcpy(&bits, bytes + 1, sizeof bits);
        return bits == key_bits;
    };
    auto full_match = [&](const std::uint8_t* bytes) -> std::optional<TToleranceRec> {
        const TToleranceRec rec =
            decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(bytes, kToleranceRecSize));
        if (rec.kind == kind && matches_key(rec, range_no, letter, grade)) return rec;
        return std::nullopt;
    };

    RecordReader reader(file, kToleranceRecSize);
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        const std::uint8_t* p = block.data();
        const std::uint8_t* const end = p + block.size();
        // Four records a step: in the common case one branch passes over all four.
        constexpr std::size_t kStep = 4 * kToleranceRecSize;
        for (; end - p >= static_cast<std::ptrdiff_t>(kStep); p += kStep) {
            if (!(key_matches(p) | key_matches(p + 24) | key_matches(p + 48) | key_matches(p + 72))) continue;
            for (const std::uint8_t* r = p; r < p + kStep; r += kToleranceRecSize)
                if (key_matches(r))
                    if (auto rec = full_match(r)) return rec;
        }
        for (; p < end; p += kToleranceRecSize)
            if (key_matches(p))
                if (auto rec = full_match(p)) return rec;
    }
    return std::nullopt;
}

ToleranceLookup find_tolerance(const std::filesystem::path& file, std::uint8_t range_no, const Letter& letter,
                               std::uint8_t grade, Side side)
{
    // The file is read even when nothing is chosen, so a missing or damaged
    // file is reported the same way whatever the selection.
    const std::optional<TToleranceRec> rec = find_tolerance_record(file, range_no, letter, grade, side);
    if (letter.length == 0 || grade == 0) return {NoValue::not_chosen};
    if (!rec) return {NoValue::not_in_file};
    if (!is_usable(rec->upper, rec->lower)) return {NoValue::not_defined};
    return {NoValue::none, rec->upper, rec->lower};
}

} // namespace galvora
