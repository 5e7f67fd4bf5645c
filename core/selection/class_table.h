// Every tolerance class of one size, read from the tolerance file in one
// pass: what the searches from a requirement to a fit or a class work on.
// Figures are kept in mm as the file holds them and as whole nanometres, so
// that a search compares and ranks exactly (every ISO 286 deviation is a
// multiple of half a micrometre) while the answer shows the file's values.
#pragma once

#include "answer/answers.h"
#include "files/data_files.h"
#include "outcome/notes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace galvora {

/// A length in whole nanometres, for exact comparisons of deviations.
using Nanometres = std::int64_t;

/// `mm` rounded to the nearest nanometre.
Nanometres to_nanometres(double mm);

/// One class with a value at the size.
struct TableClass {
    ClassKey key;
    double upper = 0.0;  ///< ES or es, mm
    double lower = 0.0;  ///< EI or ei, mm
    Nanometres upper_nm = 0;
    Nanometres lower_nm = 0;
    std::uint8_t letter_order = 0;  ///< place of the letter in its side's list (A before B, JS before J)
    /// Sentences of the ISO 286-1 rules the class breaks at the size
    /// ("Otwór A11: odchyłek a i b (A i B) nie stosuje się ..."); empty for
    /// a class the standard provides there.
    std::vector<Note> notes;

    Nanometres tolerance_nm() const { return upper_nm - lower_nm; }
    double tolerance() const { return upper - lower; }
    bool excluded() const { return !notes.empty(); }
};

/// The classes of both sides that have a value in the size range of
/// `size`, holes and shafts each in letter order, then grade. The first
/// record of a key wins, as it does for a lookup; a record that marks a
/// class as undefined gives no entry, and neither does a letter outside
/// the 28 of its side.
struct ClassTable {
    std::vector<TableClass> holes;
    std::vector<TableClass> shafts;

    const std::vector<TableClass>& of(Side side) const { return side == Side::hole ? holes : shafts; }
    /// The class `key`, or nullptr when it has no value at the size.
    const TableClass* find(const ClassKey& key) const;
};

/// Reads the classes of `size` (an accepted size) from the tolerance file in one pass.
/// Throws RunError for a file that cannot be read or is damaged, a NaN
/// deviation and a deviation no standard gives, as a lookup of that class
/// would.
ClassTable read_class_table(const DataFiles& files, const SizeAnswer& size);

/// The remark of a search that left classes out by the rules of `left_out`
/// (the notes of those classes): "Pominięto klasy, których ISO 286-1 nie
/// stosuje przy tym wymiarze (...)."; empty when none was left out.
std::string left_out_remark(const std::vector<const Note*>& left_out);

/// What the catalogue of normal fits says of one fit.
struct CatalogueMark {
    bool listed = false;     ///< in the catalogue under either basis
    bool preferred = false;  ///< marked preferred in some record of it
    bool hole_basis = false;   ///< listed under the hole basis
    bool shaft_basis = false;  ///< listed under the shaft basis
};

/// One fit of the catalogue, taken apart.
struct CatalogueFit {
    ClassKey hole;
    ClassKey shaft;
    CatalogueMark mark;
};

/// The distinct fits of the catalogue in file order, each with what every
/// record of it says. A designation that does not parse is passed over.
/// Throws RunError when the file cannot be read.
std::vector<CatalogueFit> read_catalogue(const DataFiles& files);

} // namespace galvora
