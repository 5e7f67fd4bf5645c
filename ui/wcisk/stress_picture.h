// The picture beside the press fit's figures: the tangential and radial
// stresses across the shaft's and the hub's walls at the largest
// interference, with the contact pressure at the joint.
#pragma once

#include "press_fit/press_fit.h"

#include <QWidget>

#include <optional>

namespace galvora::ui {

class StressPicture : public QWidget {
    Q_OBJECT
public:
    explicit StressPicture(QWidget* parent = nullptr);

    /// The press fit to draw; none: an empty picture.
    void show(const std::optional<galvora::PressFitResult>& result);

    QSize sizeHint() const override { return {360, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<galvora::PressFitResult> result_;
};

} // namespace galvora::ui
