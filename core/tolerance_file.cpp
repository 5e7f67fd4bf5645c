#include "tolerance_file.h"

#include "byte_order.h"
#include "record_reader.h"
#include "run_error.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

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

bool is_record_header(const TToleranceRec& rec)
{
    return rec.kind <= kHoleKind && rec.range_no >= 1 && rec.range_no <= 41 && rec.grade >= 1 && rec.grade <= 18 &&
           rec.letter.length >= 1 && rec.letter.length <= 2;
}

Deviations judge_deviations(double upper, double lower)
{
    if (std::isnan(upper) || std::isnan(lower)) throw RunError::invalid_float_operation();
    if (std::isinf(upper) || std::isinf(lower)) return Deviations::implausible;
    if (upper > kNoValueAbove || lower > kNoValueAbove) return Deviations::no_value;
    if (std::fabs(upper) >= kNoValueAbove || std::fabs(lower) >= kNoValueAbove) return Deviations::implausible;
    return Deviations::value;
}

namespace {

// Range and grade are adjacent bytes: one 16-bit compare rejects a record,
// so most records are passed over without being decoded.
std::uint16_t key_bits(std::uint8_t range_no, std::uint8_t grade)
{
    const std::array<std::uint8_t, 2> key{range_no, grade};
    std::uint16_t bits;
    std::memcpy(&bits, key.data(), sizeof bits);
    return bits;
}

std::uint16_t record_key_bits(const std::uint8_t* bytes)
{
    std::uint16_t bits;
    std::memcpy(&bits, bytes + 1, sizeof bits);
    return bits;
}

// Not a record header: kind above 1, range outside 1..41, grade outside
// 1..18 or a letter length outside 1..2. Branch-free, so testing every
// record read costs little beside the key test.
bool bad_header(const std::uint8_t* b)
{
    return (b[0] > kHoleKind) | (static_cast<std::uint8_t>(b[1] - 1) > 40) |
           (static_cast<std::uint8_t>(b[2] - 1) > 17) | (static_cast<std::uint8_t>(b[3] - 1) > 1);
}

std::string header_fault(const TToleranceRec& rec, std::size_t number)
{
    const std::string where = "rekord " + std::to_string(number) + " ma ";
    if (rec.kind > kHoleKind) return where + "rodzaj " + std::to_string(rec.kind) + " (dozwolone 0 i 1)";
    if (rec.range_no < 1 || rec.range_no > 41)
        return where + "numer zakresu wymiarów " + std::to_string(rec.range_no) + " (dozwolone 1–41)";
    if (rec.grade < 1 || rec.grade > 18) return where + "klasę IT " + std::to_string(rec.grade) + " (dozwolone 1–18)";
    return where + "literę o długości " + std::to_string(rec.letter.length) + " (dozwolone 1 i 2)";
}

} // namespace

void find_tolerance_records(const std::filesystem::path& file, std::span<const ToleranceKey> keys,
                            std::span<std::optional<TToleranceRec>> found)
{
    constexpr std::size_t kMaxKeys = 4;  // a fit asks two; more are not taken
    std::array<std::uint16_t, kMaxKeys> bits{};
    std::size_t pending = 0;
    const std::size_t count = std::min(keys.size(), kMaxKeys);
    for (std::size_t i = 0; i < count; ++i) {
        found[i].reset();
        // A key of nothing chosen matches no record; the file is read all the
        // same, so a missing or damaged file is reported whatever the choice.
        const bool chosen = keys[i].letter.length != 0 && keys[i].grade != 0;
        bits[i] = chosen ? key_bits(keys[i].range_no, keys[i].grade) : std::uint16_t{0};
        if (chosen) ++pending;
    }
    auto any_key = [&](const std::uint8_t* bytes) {
        const std::uint16_t b = record_key_bits(bytes);
        bool hit = false;
        for (std::size_t i = 0; i < count; ++i) hit |= b == bits[i];
        return hit;
    };
    // Fills the keys this record answers for the first time; true when every key has its record.
    auto take = [&](const std::uint8_t* bytes) {
        const TToleranceRec rec =
            decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(bytes, kToleranceRecSize));
        for (std::size_t i = 0; i < count; ++i) {
            const ToleranceKey& k = keys[i];
            if (found[i] || rec.kind != static_cast<std::uint8_t>(k.side)) continue;
            if (!matches_key(rec, k.range_no, k.letter, k.grade)) continue;
            found[i] = rec;
            --pending;
        }
        return pending == 0;
    };

    RecordReader reader(file, kToleranceRecSize);
    std::size_t records_before = 0;  // records of the blocks already passed
    auto damaged = [&](const std::uint8_t* block, const std::uint8_t* bytes) {
        const TToleranceRec rec =
            decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(bytes, kToleranceRecSize));
        const auto number = records_before + static_cast<std::size_t>(bytes - block) / kToleranceRecSize + 1;
        return RunError::damaged_file(file, header_fault(rec, number));
    };
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        const std::uint8_t* const begin = block.data();
        const std::uint8_t* p = begin;
        const std::uint8_t* const end = p + block.size();
        // Four records a step: in the common case one branch passes over all four.
        constexpr std::size_t kStep = 4 * kToleranceRecSize;
        for (; end - p >= static_cast<std::ptrdiff_t>(kStep); p += kStep) {
            const bool bad = bad_header(p) | bad_header(p + 24) | bad_header(p + 48) | bad_header(p + 72);
            const bool hit = any_key(p) | any_key(p + 24) | any_key(p + 48) | any_key(p + 72);
            if (!(bad | hit)) continue;
            for (const std::uint8_t* r = p; r < p + kStep; r += kToleranceRecSize) {
                if (bad_header(r)) throw damaged(begin, r);
                if (any_key(r) && take(r)) return;
            }
        }
        for (; p < end; p += kToleranceRecSize) {
            if (bad_header(p)) throw damaged(begin, p);
            if (any_key(p) && take(p)) return;
        }
        records_before += block.size() / kToleranceRecSize;
    }
    if (records_before == 0) throw RunError::damaged_file(file, "nie zawiera żadnego rekordu");
}

std::vector<TToleranceRec> read_range_records(const std::filesystem::path& file, std::uint8_t range_no)
{
    std::vector<TToleranceRec> records;
    RecordReader reader(file, kToleranceRecSize);
    std::size_t records_before = 0;
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        for (const std::uint8_t* p = block.data(); p < block.data() + block.size(); p += kToleranceRecSize) {
            // Only the records of the range are decoded; every header is
            // still tested, so a damaged file is refused as a lookup refuses it.
            if (bad_header(p)) {
                const TToleranceRec rec =
                    decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize));
                const auto number = records_before + static_cast<std::size_t>(p - block.data()) / kToleranceRecSize + 1;
                throw RunError::damaged_file(file, header_fault(rec, number));
            }
            if (p[1] == range_no)
                records.push_back(
                    decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize)));
        }
        records_before += block.size() / kToleranceRecSize;
    }
    if (records_before == 0) throw RunError::damaged_file(file, "nie zawiera żadnego rekordu");
    return records;
}

std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade, Side side)
{
    const ToleranceKey key{range_no, letter, grade, side};
    std::optional<TToleranceRec> rec;
    find_tolerance_records(file, std::span(&key, 1), std::span(&rec, 1));
    return rec;
}

ToleranceLookup judge_lookup(const std::filesystem::path& file, const ToleranceKey& key,
                             const std::optional<TToleranceRec>& rec)
{
    if (key.letter.length == 0 || key.grade == 0) return {NoValue::not_chosen};
    if (!rec) return {NoValue::not_in_file};
    switch (judge_deviations(rec->upper, rec->lower)) {
    case Deviations::value: return {NoValue::none, rec->upper, rec->lower};
    case Deviations::no_value: return {NoValue::not_defined};
    case Deviations::implausible: break;
    }
    throw RunError::damaged_file(file, "klasa " + key.letter.str() + std::to_string(key.grade) + " w zakresie " +
                                           std::to_string(key.range_no) +
                                           " ma odchyłkę, której nie podaje żadna norma (nieskończoną albo "
                                           "co najmniej 90 mm)");
}

ToleranceLookup find_tolerance(const std::filesystem::path& file, std::uint8_t range_no, const Letter& letter,
                               std::uint8_t grade, Side side)
{
    const ToleranceKey key{range_no, letter, grade, side};
    return judge_lookup(file, key, find_tolerance_record(file, range_no, letter, grade, side));
}

} // namespace galvora
