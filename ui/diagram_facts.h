// The facts the tolerance-zone window shows beside its picture, as text:
// classes, tolerances, deviations, limits, the six figures of a fit, its kind
// at this size and the notes that go with it. One value serves the window's
// labels, the clipboard's plain text, the PDF and the printout.
#pragma once

#include "answer_page.h"

#include <QString>
#include <QStringList>

#include <vector>

struct FactSheet {
    struct Row {
        QString caption;
        QStringList values;  ///< one per column of `columns`, or one for a fit row
    };

    QString heading;              ///< "Pasowanie H7/g6, wymiar nominalny 25 mm"
    QStringList columns;          ///< "Otwór H7", "Wałek g6": the sides with a value
    std::vector<Row> sideRows;    ///< tolerance, deviations, limits per side
    std::vector<Row> fitRows;     ///< the six figures, when both sides have a value
    QString kind;                 ///< the fit's kind at this size; empty without one
    QStringList notes;            ///< the catalogue's other word, restricted classes, missing sides

    static FactSheet from(const PageAnswer& answer);
    /// Tab-separated lines, so that a table pastes into a spreadsheet as one.
    QString plainText() const;
};

/// A millimetre value as format_mm gives it, with the typographic minus.
QString window_mm_text(double mm);
