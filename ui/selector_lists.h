// The entries of the letter and grade selectors of the Holes, Shafts and Fits
// pages: the 28 fundamental-deviation letters of holes (upper case) and of
// shafts (lower case), in the order the tolerance tables list them (JS before
// J), and the IT grades 1 to 18.
#pragma once

#include <QString>
#include <QStringList>

inline const QStringList kHoleLetters = {
    QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("C"),  QStringLiteral("CD"),
    QStringLiteral("D"),  QStringLiteral("E"),  QStringLiteral("EF"), QStringLiteral("F"),
    QStringLiteral("FG"), QStringLiteral("G"),  QStringLiteral("H"),  QStringLiteral("JS"),
    QStringLiteral("J"),  QStringLiteral("K"),  QStringLiteral("M"),  QStringLiteral("N"),
    QStringLiteral("P"),  QStringLiteral("R"),  QStringLiteral("S"),  QStringLiteral("T"),
    QStringLiteral("U"),  QStringLiteral("V"),  QStringLiteral("X"),  QStringLiteral("Y"),
    QStringLiteral("Z"),  QStringLiteral("ZA"), QStringLiteral("ZB"), QStringLiteral("ZC"),
};

inline const QStringList kShaftLetters = {
    QStringLiteral("a"),  QStringLiteral("b"),  QStringLiteral("c"),  QStringLiteral("cd"),
    QStringLiteral("d"),  QStringLiteral("e"),  QStringLiteral("ef"), QStringLiteral("f"),
    QStringLiteral("fg"), QStringLiteral("g"),  QStringLiteral("h"),  QStringLiteral("js"),
    QStringLiteral("j"),  QStringLiteral("k"),  QStringLiteral("m"),  QStringLiteral("n"),
    QStringLiteral("p"),  QStringLiteral("r"),  QStringLiteral("s"),  QStringLiteral("t"),
    QStringLiteral("u"),  QStringLiteral("v"),  QStringLiteral("x"),  QStringLiteral("y"),
    QStringLiteral("z"),  QStringLiteral("za"), QStringLiteral("zb"), QStringLiteral("zc"),
};

inline const QStringList kGrades = {
    QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
    QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),
    QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
    QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
    QStringLiteral("17"), QStringLiteral("18"),
};
