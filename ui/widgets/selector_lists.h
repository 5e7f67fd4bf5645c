// The entries of the letter and grade selectors of the Holes, Shafts and Fits
// pages, made from the core's one list of letters (JS before J) and grades.
#pragma once

#include "iso/tolerance_letters.h"

#include <QString>
#include <QStringList>

namespace galvora::ui {

namespace selector_lists_detail {

template <typename Letters>
QStringList to_entries(const Letters& letters)
{
    QStringList entries;
    for (std::string_view letter : letters)
        entries << QString::fromLatin1(letter.data(), static_cast<qsizetype>(letter.size()));
    return entries;
}

inline QStringList grade_entries()
{
    QStringList entries;
    for (int grade = galvora::kLowestGrade; grade <= galvora::kHighestGrade; ++grade) entries << QString::number(grade);
    return entries;
}

} // namespace selector_lists_detail

inline const QStringList kHoleLetters = selector_lists_detail::to_entries(galvora::kHoleLetterList);
inline const QStringList kShaftLetters = selector_lists_detail::to_entries(galvora::kShaftLetterList);
inline const QStringList kGrades = selector_lists_detail::grade_entries();

} // namespace galvora::ui
