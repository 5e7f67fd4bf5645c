#include "wcisk/stress_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace galvora::ui {

StressPicture::StressPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture_naprezenia"));
    setAccessibleName(QStringLiteral("Naprężenia w ściankach wałka i piasty przy Wmax"));
    setMinimumSize(300, 170);
}

void StressPicture::show(const std::optional<galvora::PressFitResult>& result)
{
    result_ = result;
    update();
}

void StressPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    if (!result_ || result_->pressure_max <= 0) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Naprężenia pojawią się po obliczeniu."));
        return;
    }
    const galvora::PressFitResult& r = *result_;
    const double p = r.pressure_max;
    const double df = r.input.diameter;
    const double da = r.input.conditions.hub_outer;
    const double di = r.input.conditions.shaft_bore;

    // Diameter across, stress up: from the shaft's bore (or its axis) to the hub's outside.
    const QRectF plot = QRectF(rect()).adjusted(fm.horizontalAdvance(QStringLiteral("-0000")) + 8, fm.height() + 6,
                                                -8, -fm.height() * 2 - 8);
    constexpr int kSteps = 60;
    double top = 0.0;
    double bottom = 0.0;
    const auto stress = [&](double d) {
        return d < df ? galvora::shaft_stress_at(p, d, df, di) : galvora::hub_stress_at(p, d, df, da);
    };
    for (int i = 0; i <= kSteps; ++i) {
        const double d = di + (da - di) * i / kSteps;
        const galvora::WallStress s = stress(d);
        top = std::max({top, s.sigma_t, s.sigma_r});
        bottom = std::min({bottom, s.sigma_t, s.sigma_r});
    }
    if (top - bottom <= 0) return;
    const auto x_of = [&](double d) { return plot.left() + (d - di) / (da - di) * plot.width(); };
    const auto y_of = [&](double sigma) { return plot.top() + (top - sigma) / (top - bottom) * plot.height(); };

    const QColor text = palette().color(QPalette::Text);
    painter.setPen(QPen(text, 1));
    painter.drawLine(QPointF(plot.left(), y_of(0)), QPointF(plot.right(), y_of(0)));
    painter.setPen(QPen(text, 1, Qt::DashLine));
    painter.drawLine(QPointF(x_of(df), plot.top()), QPointF(x_of(df), plot.bottom()));

    const auto curve = [&](bool tangential, const QColor& colour) {
        painter.setPen(QPen(colour, 2));
        for (const auto& [from, to] : {std::pair{di, df}, std::pair{df, da}}) {
            QPainterPath path;
            for (int i = 0; i <= kSteps; ++i) {
                // Just inside each wall, so that each side of the joint keeps its own stress.
                const double d = from + (to - from) * (0.0005 + 0.999 * i / kSteps);
                const galvora::WallStress s = stress(d);
                const QPointF point(x_of(d), y_of(tangential ? s.sigma_t : s.sigma_r));
                if (i == 0) path.moveTo(point);
                else path.lineTo(point);
            }
            painter.drawPath(path);
        }
    };
    const QColor tangential(0, 90, 170);
    const QColor radial(190, 110, 0);
    curve(true, tangential);
    curve(false, radial);

    painter.setPen(text);
    const auto label = [&](double sigma) {
        const QString t = QString::number(sigma, 'f', 0);
        painter.drawText(QRectF(0, y_of(sigma) - fm.height() / 2.0, plot.left() - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, t);
    };
    label(top);
    label(0);
    label(bottom);
    painter.drawText(QPointF(plot.left(), fm.ascent() + 2), QStringLiteral("MPa, przy Wmax (p = %1 MPa)")
                                                               .arg(QString::number(p, 'f', 1)));
    const double base = plot.bottom() + fm.ascent() + 4;
    painter.drawText(QPointF(plot.left(), base), QStringLiteral("wałek"));
    const QString hub = QStringLiteral("piasta");
    painter.drawText(QPointF(plot.right() - fm.horizontalAdvance(hub), base), hub);
    const QString joint = QStringLiteral("D_F");
    painter.drawText(QPointF(x_of(df) - fm.horizontalAdvance(joint) / 2.0, base), joint);
    const double legend = base + fm.height() + 2;
    painter.setPen(tangential);
    const QString t = QStringLiteral("σ_t obwodowe");
    painter.drawText(QPointF(plot.left(), legend), t);
    painter.setPen(radial);
    painter.drawText(QPointF(plot.left() + fm.horizontalAdvance(t) + 16, legend), QStringLiteral("σ_r promieniowe"));
}

} // namespace galvora::ui
