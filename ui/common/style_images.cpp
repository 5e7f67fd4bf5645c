#include "common/style_images.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

namespace galvora::ui {

namespace {

const QString kImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// A PNG of Qt's own resources, read without asking the plugins.
QImage read_png(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The key under which QPixmap(path) looks for a file in QPixmapCache
// (qpixmap.cpp): "qt_pixmap", the absolute path, then the file's time, its
// size and the pixmap type, each as the bytes of its value in memory, low
// digit first. Should a later Qt change it, only the plugins come back.
template <typename T>
QString hex_of(T value)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(digits[bytes[i] & 0xf]);
        text += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return text;
}

QString pixmap_cache_key(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath()
           + hex_of(static_cast<uint>(info.lastModified().toSecsSinceEpoch()))
           + hex_of(static_cast<quint64>(info.size())) + hex_of(0U /* QPlatformPixmap::PixmapType */);
}

} // namespace

PngStyle::PngStyle(const QString& key) : QProxyStyle(key)
{
    fusion_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

QIcon PngStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The arrow QCommonStyle gives Fusion, from the same three files; with an
    // icon theme set, the theme may supply its own, so it is left to Qt.
    if (icon != SP_ToolBarHorizontalExtensionButton || !fusion_ || !QIcon::themeName().isEmpty())
        return QProxyStyle::standardIcon(icon, option, widget);
    const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    QIcon arrow;
    for (const char* size : {"8", "16", "32"})
        arrow.addPixmap(QPixmap::fromImage(read_png(kImages + (rtl ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-"))
                                                    + QLatin1String(size) + QStringLiteral(".png"))));
    return arrow;
}

void PngStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    // Fusion draws the frame from QPixmap(path); found in the cache, the
    // file is not read again, by format or otherwise.
    // (Put back should the cache have dropped it.)
    if (element == PE_FrameGroupBox && fusion_) {
        const QString path = kImages + QStringLiteral("fusion_groupbox.png");
        if (groupBoxFrameKey_.isEmpty()) groupBoxFrameKey_ = pixmap_cache_key(path);
        QPixmap frame;
        if (!QPixmapCache::find(groupBoxFrameKey_, &frame))
            QPixmapCache::insert(groupBoxFrameKey_, QPixmap::fromImage(read_png(path)));
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void use_png_style()
{
    QApplication::setStyle(new PngStyle(QApplication::style()->name()));
}

} // namespace galvora::ui
