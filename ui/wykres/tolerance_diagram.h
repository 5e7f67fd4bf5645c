// The picture of the tolerance-zone window: the zero line of the nominal
// size, the hole's and the shaft's zones between their limit deviations,
// each deviation in micrometres, and for a fit its largest and smallest
// clearance or interference between the zones. Painted with QPainter into
// any area, so the same drawing goes to the screen, the clipboard, PNG, SVG,
// PDF and the printer.
#pragma once

#include "common/page_answer.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace galvora::ui {

/// A deviation given in mm as micrometres with its sign, as the window
/// writes it: "+21", "0", "−7", "+4.5" (the core's number printer, with
/// the typographic minus), so it never disagrees with the millimetre
/// figures shown beside it.
QString micrometre_text(double mm);
/// The same without a sign, for magnitudes: "41", "4.5".
QString micrometre_magnitude_text(double mm);

/// What the picture shows, read from a page's answer.
struct DiagramModel {
    struct Zone {
        galvora::Side side = galvora::Side::hole;
        QString name;        ///< "H7", "g6"
        double upper = 0.0;  ///< mm
        double lower = 0.0;  ///< mm
    };

    QString nominalText;              ///< "25 mm"; empty without an answer
    std::vector<Zone> zones;          ///< the sides with a value, hole first
    std::optional<galvora::TClearances> clearances;
    /// Why an answer on show has nothing to draw (a class without a value
    /// at this size), in the core's words; empty otherwise.
    QString why;

    static DiagramModel from(const PageAnswer& answer);
    bool empty() const { return zones.empty(); }
    const Zone* zone(galvora::Side side) const;
};

/// The two colours of a zone: its fill and its hatch lines and outline.
/// The fills differ in lightness and the hatches in direction, so the
/// zones stay apart in grey print.
struct ZoneColours {
    QColor fill;
    QColor hatch;
};

class ToleranceDiagram : public QWidget {
    Q_OBJECT
public:
    explicit ToleranceDiagram(QWidget* parent = nullptr);

    void setModel(DiagramModel model);
    const DiagramModel& model() const { return model_; }

    /// Paints the picture into `area` of any paint device.
    void paint(QPainter& painter, const QRectF& area) const;

    /// The vertical scale in this widget: the row of a deviation in µm.
    double yForMicrometres(double micrometres) const;
    /// Where the zone of `side` is drawn in this widget; empty when not shown.
    QRectF zoneRect(galvora::Side side) const;
    /// Where the zero line ends on the right, in this widget.
    double zeroLineRight() const;

    /// The widget's font at its pixel size on screen: the picture keeps its
    /// proportions on a printer or in a PDF, whose resolution differs.
    QFont drawingFont() const;

    static ZoneColours colours(galvora::Side side);
    static QColor background() { return Qt::white; }
    static QColor zeroLineColour() { return Qt::black; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;
    Layout layout(const QRectF& area, const QFontMetricsF& metrics) const;
    void describe();

    DiagramModel model_;
};

} // namespace galvora::ui
