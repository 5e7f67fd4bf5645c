// Small builders shared by the pages: captions, hints, output boxes, the four
// boxes of one side and the "Luzy/wciski" group of six figures that both fit
// pages show alike.
#pragma once

#include "answer/answers.h"
#include "common/form_geometry.h"
#include "text/number_text.h"
#include "widgets/output_box.h"
#include "pages/page_action.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace galvora::ui {

enum class HintShown { yes, no };

/// Gives a control its hint. The text is always kept as the property "hint",
/// as the form's design holds it; it becomes a tool-tip only when shown.
inline void set_hint(QWidget* widget, const QString& text, HintShown shown = HintShown::yes)
{
    widget->setProperty("hint", text);
    if (shown == HintShown::yes) widget->setToolTip(text);
}

/// A caption drawn from the top-left corner of its bounds, the way the form's
/// positions were laid out against the boxes beside it.
inline QLabel* static_text(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const QString& caption)
{
    auto* label = place(new QLabel(caption, parent), name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

inline OutputBox* output_box(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    return place(new OutputBox(parent), name, left, top, width, height);
}

/// The class chosen in a letter and a grade selector, as the core takes it.
inline galvora::ClassKey chosen_class(galvora::Side side, const QComboBox* letter, const QComboBox* grade)
{
    return galvora::class_from_selectors(side, letter->currentText().toStdString(),
                                         grade->currentText().toStdString());
}

/// Chooses `key` in a letter and a grade selector, as a user picks it.
inline void select_class(QComboBox* letter, QComboBox* grade, const galvora::ClassKey& key)
{
    letter->setCurrentIndex(letter->findText(QString::fromStdString(key.letter.str())));
    grade->setCurrentIndex(grade->findText(QString::number(key.grade)));
}

/// The four output boxes of one side: two deviations, two limits.
struct SideBoxes {
    OutputBox* upper = nullptr;
    OutputBox* lower = nullptr;
    OutputBox* largest = nullptr;
    OutputBox* smallest = nullptr;

    void show(const galvora::SideAnswer& side) const
    {
        upper->setValue(side.upper);
        lower->setValue(side.lower);
        largest->setValue(side.limits.largest);
        smallest->setValue(side.limits.smallest);
    }

    void clear() const
    {
        for (OutputBox* box : {upper, lower, largest, smallest}) box->clearBox();
    }

    /// Gives the boxes their captions: the deviations' symbols (ES, EI for a
    /// hole, es, ei for a shaft), then "Nmax", "Nmin" on a page of one side
    /// (empty `group`), or "<group> max", "<group> min" where a fit page
    /// shows both sides, so that each caption says whose figure it is.
    void setCaptions(galvora::Side side, const QString& group = {}) const
    {
        const bool hole = side == galvora::Side::hole;
        const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char(' ');
        upper->setCaption(prefix + (hole ? QStringLiteral("ES") : QStringLiteral("es")));
        lower->setCaption(prefix + (hole ? QStringLiteral("EI") : QStringLiteral("ei")));
        largest->setCaption(group.isEmpty() ? QStringLiteral("Nmax") : prefix + QStringLiteral("max"));
        smallest->setCaption(group.isEmpty() ? QStringLiteral("Nmin") : prefix + QStringLiteral("min"));
    }

    std::vector<OutputBox*> all() const { return {upper, lower, largest, smallest}; }
};

/// The six output boxes of a "Luzy/wciski" group.
struct ClearanceBoxes {
    OutputBox* Wmax = nullptr;
    OutputBox* Wmin = nullptr;
    OutputBox* Wsr = nullptr;
    OutputBox* Lmax = nullptr;
    OutputBox* Lmin = nullptr;
    OutputBox* Lsr = nullptr;

    void show(const galvora::TClearances& c) const
    {
        Wmax->setValue(c.Wmax);
        Wmin->setValue(c.Wmin);
        Wsr->setValue(c.Wsr);
        Lmax->setValue(c.Lmax);
        Lmin->setValue(c.Lmin);
        Lsr->setValue(c.Lsr);
    }

    void clear() const
    {
        for (OutputBox* box : {Wmax, Wmin, Wsr, Lmax, Lmin, Lsr}) box->clearBox();
    }

    std::vector<OutputBox*> all() const { return {Wmax, Wmin, Wsr, Lmax, Lmin, Lsr}; }
};

/// Every output box of a fit page: both sides and the six figures.
struct FitBoxes {
    SideBoxes hole;
    SideBoxes shaft;
    ClearanceBoxes clearances;

    void clear() const
    {
        hole.clear();
        shaft.clear();
        clearances.clear();
    }

    /// Captions of both sides, named after their groups "Otwór" and "Walek";
    /// the six figures get theirs where their group is built.
    void setCaptions() const
    {
        hole.setCaptions(galvora::Side::hole, QStringLiteral("Otwór"));
        shaft.setCaptions(galvora::Side::shaft, QStringLiteral("Walek"));
    }

    /// Hole, shaft, then the six figures, in the order they are read.
    std::vector<OutputBox*> all() const
    {
        std::vector<OutputBox*> boxes = hole.all();
        for (const std::vector<OutputBox*>& more : {shaft.all(), clearances.all()})
            boxes.insert(boxes.end(), more.begin(), more.end());
        return boxes;
    }

    /// Shows the answer of an accepted size: each side's boxes or, where
    /// `sayMissing`, its "Brak wartosci" message, then the six figures when
    /// both sides have values. A file that failed is reported where its
    /// lookup stopped.
    void show(const galvora::Answer& answer, MessageBoxes& messages, bool sayMissing = true) const
    {
        if (answer.hole->no_value == galvora::NoValue::unread) return show_outcome(messages, *answer.failure);
        if (answer.hole->found())
            hole.show(*answer.hole);
        else if (answer.hole->missing && sayMissing)
            show_outcome(messages, *answer.hole->missing);
        if (answer.shaft->no_value == galvora::NoValue::unread) return show_outcome(messages, *answer.failure);
        if (answer.shaft->found())
            shaft.show(*answer.shaft);
        else if (answer.shaft->missing && sayMissing)
            show_outcome(messages, *answer.shaft->missing);
        if (answer.clearances) clearances.show(*answer.clearances);
    }
};

/// The object names of one page's "Luzy/wciski" group, its captions and
/// boxes in the order Wmax, Wmin, Wsr, Lmax, Lmin, Lsr.
struct ClearanceGroupNames {
    const char* group;
    const char* captions[6];
    const char* boxes[6];
};

/// Builds a "Luzy/wciski" group at `top` on `page`; both fit pages lay it out alike.
inline ClearanceBoxes clearance_group(QWidget* page, int top, const ClearanceGroupNames& names)
{
    struct Cell {
        const char* caption;
        int left, top, captionWidth, boxLeft, boxWidth;
    };
    static constexpr Cell kCells[6] = {
        {"Wmax", 5, 20, 34, 40, 49},   {"Wmin", 5, 45, 31, 40, 49},   {"Wsr", 5, 70, 23, 40, 49},
        {"Lmax", 100, 20, 29, 135, 50}, {"Lmin", 100, 45, 26, 135, 50}, {"Lsr", 100, 70, 18, 135, 50},
    };
    auto* group = place(new QGroupBox(QStringLiteral("Luzy/wciski"), page), names.group, 0, top, 196, 101);
    OutputBox* boxes[6];
    for (int i = 0; i < 6; ++i) {
        const Cell& c = kCells[i];
        static_text(group, names.captions[i], c.left, c.top, c.captionWidth, 17, QString::fromLatin1(c.caption));
        boxes[i] = output_box(group, names.boxes[i], c.boxLeft, c.top, c.boxWidth, 20);
        boxes[i]->setCaption(QString::fromLatin1(c.caption));
    }
    return {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]};
}

} // namespace galvora::ui
