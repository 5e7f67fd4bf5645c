// The application style, unchanged to the eye, except in how it reads two
// of its own pictures: the menu bar's overflow arrow (built with every menu
// bar) and Fusion's group-box frame. Qt reads both by file name without a
// format, and reading any image that way makes Qt load every image-format
// plugin it has (GIF, ICO, JPEG with libjpeg, SVG with Qt SVG) only to ask
// each whether it reads PNG. Read here as the PNGs they are, they cost the
// start-up no plugin.
#pragma once

#include <QProxyStyle>

namespace galvora::ui {

class PngStyle : public QProxyStyle {
    Q_OBJECT
public:
    /// The style named `key` ("fusion"), as QStyleFactory makes it.
    explicit PngStyle(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool fusion_ = false;
    mutable QString groupBoxFrameKey_;
};

/// Makes the application's style a PngStyle over the style it has now.
void use_png_style();

} // namespace galvora::ui
