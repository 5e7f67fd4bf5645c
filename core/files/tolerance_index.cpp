#include "files/tolerance_index.h"

#include "files/record_reader.h"
#include "files/run_error.h"

namespace galvora {

std::uint64_t ToleranceIndex::key_of(std::uint8_t kind, std::uint8_t range_no, const Letter& letter,
                                     std::uint8_t grade)
{
    const std::string_view l = letter.view();
    std::uint64_t key = kind;
    key = key << 8 | range_no;
    key = key << 8 | grade;
    key = key << 8 | l.size();
    for (std::size_t i = 0; i < 2; ++i) key = key << 8 | (i < l.size() ? static_cast<unsigned char>(l[i]) : 0u);
    return key;
}

ToleranceIndex ToleranceIndex::load(const std::filesystem::path& file)
{
    ToleranceIndex index;
    index.file_ = file;
    RecordReader reader(file, 1);  // bytes, so a partial record is kept, not refused
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block())
        index.bytes_.insert(index.bytes_.end(), block.begin(), block.end());
    index.records_ = index.bytes_.size() / kToleranceRecSize;
    index.partial_ = index.bytes_.size() % kToleranceRecSize != 0;
    for (std::size_t r = 0; r < index.records_; ++r) {
        const TToleranceRec rec = decode_tolerance_rec(
            std::span<const std::uint8_t, kToleranceRecSize>(index.bytes_.data() + r * kToleranceRecSize,
                                                              kToleranceRecSize));
        if (!is_record_header(rec)) {
            index.first_bad_ = r;
            break;
        }
        // The first record of a key wins, as in a scan.
        index.first_.try_emplace(key_of(rec.kind, rec.range_no, rec.letter, rec.grade), static_cast<std::uint32_t>(r));
    }
    return index;
}

void ToleranceIndex::fail() const
{
    // The error a scan meets first on its way to the end of the content.
    if (first_bad_) {
        const std::size_t r = *first_bad_;
        const TToleranceRec rec = decode_tolerance_rec(
            std::span<const std::uint8_t, kToleranceRecSize>(bytes_.data() + r * kToleranceRecSize, kToleranceRecSize));
        throw RunError::damaged_file(file_, describe_header_fault(rec, r + 1));
    }
    if (partial_) throw RunError::read_beyond_end(file_);
    throw RunError::damaged_file(file_, "nie zawiera żadnego rekordu");
}

void ToleranceIndex::find(std::span<const ToleranceKey> keys, std::span<std::optional<TToleranceRec>> found) const
{
    bool all_found = true;
    bool any_chosen = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        found[i].reset();
        const ToleranceKey& k = keys[i];
        if (k.letter.length == 0 || k.grade == 0) continue;  // matches no record
        any_chosen = true;
        const auto it = first_.find(key_of(static_cast<std::uint8_t>(k.side), k.range_no, k.letter, k.grade));
        if (it == first_.end()) {
            all_found = false;
            continue;
        }
        found[i] = decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(
            bytes_.data() + std::size_t{it->second} * kToleranceRecSize, kToleranceRecSize));
    }
    // A scan stops once every chosen key has its record; otherwise it reads
    // to the end and meets whatever is wrong there.
    if (!any_chosen || !all_found) {
        if (first_bad_ || partial_ || records_ == 0) fail();
    }
}

std::vector<TToleranceRec> ToleranceIndex::range_records(std::uint8_t range_no) const
{
    // A search reads the whole file, so it meets any fault of it.
    if (first_bad_ || partial_ || records_ == 0) fail();
    std::vector<TToleranceRec> records;
    for (std::size_t r = 0; r < records_; ++r) {
        const std::uint8_t* p = bytes_.data() + r * kToleranceRecSize;
        if (p[1] == range_no)
            records.push_back(decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize)));
    }
    return records;
}

} // namespace galvora
