// Small builders shared by the two fit pages: captions, hints, output boxes
// and the "Luzy/wciski" group of six figures that both pages show alike.
#pragma once

#include "fit_arithmetic.h"
#include "form_geometry.h"
#include "number_text.h"
#include "output_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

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

/// A millimetre value as every output box shows it: three decimals.
inline QString mm_text(double value)
{
    return QString::fromStdString(galvora::format_mm(value));
}

/// The four output boxes of one side of a fit: two deviations, two limits.
struct SideBoxes {
    OutputBox* upper = nullptr;
    OutputBox* lower = nullptr;
    OutputBox* largest = nullptr;
    OutputBox* smallest = nullptr;

    void show(double upperMm, double lowerMm, double largestMm, double smallestMm) const
    {
        upper->setLine(mm_text(upperMm));
        lower->setLine(mm_text(lowerMm));
        largest->setLine(mm_text(largestMm));
        smallest->setLine(mm_text(smallestMm));
    }

    void show(double upperMm, double lowerMm, const galvora::SizeLimits& limits) const
    {
        show(upperMm, lowerMm, limits.largest, limits.smallest);
    }

    void clear() const
    {
        for (OutputBox* box : {upper, lower, largest, smallest}) box->clearBox();
    }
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
        Wmax->setLine(mm_text(c.Wmax));
        Wmin->setLine(mm_text(c.Wmin));
        Wsr->setLine(mm_text(c.Wsr));
        Lmax->setLine(mm_text(c.Lmax));
        Lmin->setLine(mm_text(c.Lmin));
        Lsr->setLine(mm_text(c.Lsr));
    }

    void clear() const
    {
        for (OutputBox* box : {Wmax, Wmin, Wsr, Lmax, Lmin, Lsr}) box->clearBox();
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
    }
    return {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]};
}
