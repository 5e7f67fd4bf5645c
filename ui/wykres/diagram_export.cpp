#include "wykres/diagram_export.h"

#include "wykres/diagram_facts.h"
#include "wykres/export_module.h"
#include "wykres/tolerance_diagram.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace galvora::ui {

namespace {

// Drawings and printouts are laid out in the screen's pixels of 1/96 inch
// and scaled to the device.
constexpr double kLayoutDpi = 96.0;

// The size the picture is exported at: as on screen once the window has
// been shown, else the size it would open with.
QSize picture_size(const ToleranceDiagram& diagram)
{
    const QSize shown = diagram.size();
    if (!diagram.isVisible() && !diagram.testAttribute(Qt::WA_Resized)) return diagram.sizeHint();
    return shown.expandedTo(diagram.minimumSizeHint());
}

void paint_facts(QPainter& p, const QRectF& area, const QFont& font, const FactSheet& facts)
{
    p.setFont(font);
    const QFontMetricsF m(font);
    const double line = m.height() * 1.25;
    double y = area.top() + m.ascent();
    // Columns as wide as their widest text, as the window's grid lays them out.
    const double gap = m.horizontalAdvance(QStringLiteral("MM"));
    double captionWidth = 0, columnWidth = 0;
    for (const auto* rows : {&facts.sideRows, &facts.fitRows})
        for (const FactSheet::Row& r : *rows) {
            captionWidth = std::max(captionWidth, m.horizontalAdvance(r.caption));
            if (rows == &facts.sideRows)
                for (const QString& v : r.values) columnWidth = std::max(columnWidth, m.horizontalAdvance(v));
        }
    for (const QString& c : facts.columns) columnWidth = std::max(columnWidth, m.horizontalAdvance(c));
    captionWidth += gap;
    columnWidth += gap;
    const auto row = [&](const QString& caption, const QStringList& values) {
        p.drawText(QPointF(area.left(), y), caption);
        for (qsizetype i = 0; i < values.size(); ++i)
            p.drawText(QPointF(area.left() + captionWidth + columnWidth * static_cast<double>(i), y), values[i]);
        y += line;
    };
    row({}, facts.columns);
    for (const FactSheet::Row& r : facts.sideRows) row(r.caption, r.values);
    if (!facts.fitRows.empty()) {
        y += line / 2;
        for (const FactSheet::Row& r : facts.fitRows) row(r.caption, r.values);
    }
    y += line / 2;
    QStringList rest;
    if (!facts.kind.isEmpty()) rest << facts.kind;
    rest << facts.notes;
    for (const QString& text : rest) {
        const QRectF bounds = m.boundingRect(QRectF(area.left(), y - m.ascent(), area.width(), area.height()),
                                             Qt::TextWordWrap, text);
        p.drawText(bounds, Qt::TextWordWrap, text);
        y += bounds.height() + line - m.height();
    }
}

} // namespace

QString export_filters()
{
    return QStringLiteral("Obraz PNG (*.png);;Rysunek SVG (*.svg);;Dokument PDF (*.pdf)");
}

std::optional<ExportFormat> export_format_of(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return ExportFormat::png;
    if (suffix == QLatin1String("svg")) return ExportFormat::svg;
    if (suffix == QLatin1String("pdf")) return ExportFormat::pdf;
    return std::nullopt;
}

QString export_file_name(const QString& fileName, const QString& selectedFilter)
{
    if (export_format_of(fileName)) return fileName;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(selectedFilter);
    return fileName + QLatin1Char('.') + (match.hasMatch() ? match.captured(1) : QStringLiteral("png"));
}

QImage diagram_image(const ToleranceDiagram& diagram, qreal scale)
{
    const QSize size = picture_size(diagram);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(ToleranceDiagram::background());
    QPainter p(&image);
    diagram.paint(p, QRectF(QPointF(), QSizeF(size)));
    return image;
}

QMimeData* diagram_mime_data(const ToleranceDiagram& diagram, const QString& factsText)
{
    auto* data = new QMimeData;
    data->setImageData(diagram_image(diagram, diagram.devicePixelRatioF()));
    data->setText(factsText);
    return data;
}

void paint_document(QPagedPaintDevice& device, const ToleranceDiagram& diagram, const FactSheet& facts)
{
    QPainter p(&device);
    const double scale = device.logicalDpiX() / kLayoutDpi;
    p.scale(scale, scale);
    // The painter's origin is the corner of the printable area.
    const QSizeF printable = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
    const QRectF area(QPointF(), printable / scale);

    QFont headingFont = diagram.drawingFont();
    headingFont.setBold(true);
    headingFont.setPixelSize(headingFont.pixelSize() * 3 / 2);
    p.setFont(headingFont);
    const double headingHeight = QFontMetricsF(headingFont).height() * 1.5;
    p.drawText(QRectF(area.left(), area.top(), area.width(), headingHeight), Qt::AlignLeft | Qt::AlignTop,
               facts.heading);

    // As in the window: the picture on the left, at its on-screen
    // proportions and as large as its part allows, the facts on the right.
    const double top = area.top() + headingHeight;
    const QSizeF picture = QSizeF(picture_size(diagram))
                               .scaled(QSizeF(area.width() * 0.6, area.bottom() - top), Qt::KeepAspectRatio);
    diagram.paint(p, QRectF(QPointF(area.left(), top), picture));
    const double factsLeft = area.left() + picture.width() + headingHeight / 2;
    paint_facts(p, QRectF(factsLeft, top, area.right() - factsLeft, area.bottom() - top), diagram.drawingFont(),
                facts);
}

namespace {

// The whole file, made in memory first: QSvgGenerator and QPdfWriter do not
// report a failed write, and nothing reaches the disk before it is complete.
std::optional<QByteArray> file_bytes(ExportFormat format, const ToleranceDiagram& diagram, const FactSheet& facts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case ExportFormat::png:
        if (!diagram_image(diagram, 2.0).save(&buffer, "PNG")) return std::nullopt;
        break;
    case ExportFormat::svg: {
        // Qt SVG lives in the export module, loaded on the first save.
        const ExportModule* module = export_module();
        if (!module) return std::nullopt;
        const QSize size = picture_size(diagram);
        module->write_svg(buffer, size, diagram.accessibleName(), diagram.accessibleDescription(),
                          [&](QPainter& p) { diagram.paint(p, QRectF(QPointF(), QSizeF(size))); });
        break;
    }
    case ExportFormat::pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(facts.heading);
        pdf.setCreator(QStringLiteral("Galvora ISO"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                      QPageLayout::Millimeter));
        paint_document(pdf, diagram, facts);
        break;
    }
    }
    return bytes;
}

// Writes all of `bytes` and syncs them; 0, or the errno of the failure.
int write_all(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    auto left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Some file systems (NFS, quotas) report a full disk only here.
    // EINVAL: one that cannot sync, and has nothing to report.
    if (::fsync(fd) != 0 && errno != EINVAL) return errno;
    return 0;
}

// Why a save failed: the usual causes in Polish, any other in the system's
// own words as Qt has them.
QString failure_reason(int code, const QFileDevice& file)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("brak miejsca na dysku");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień do zapisu");
    case EROFS:
        return QStringLiteral("dysk jest tylko do odczytu");
    case EFBIG:
        return QStringLiteral("plik jest za duży");
    default:
        break;
    }
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty()) return file.errorString();
    if (code != 0) return qt_error_string(code);
    return QStringLiteral("błąd zapisu");
}

QString save_failure(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Nie udało się zapisać pliku „%1”: %2.").arg(QFileInfo(fileName).fileName(), reason);
}

QString write_checked(const QString& fileName, const QByteArray& bytes)
{
    // Written aside and renamed at the end, so a failed save leaves no half
    // file in place of an older one. The bytes go to the descriptor, not
    // through QSaveFile::write(): Qt 6.4 takes a short write for success
    // and its commit() ignores a failed last flush, so on a full disk it
    // renamed a truncated file over the old one. The descriptor also gives
    // each failure its errno. Uncommitted, the temporary file goes with `file`.
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int code = errno;
        return save_failure(fileName, failure_reason(code, file));
    }
    if (const int code = write_all(file.handle(), bytes); code != 0)
        return save_failure(fileName, failure_reason(code, file));
    errno = 0;
    if (!file.commit()) {
        const int code = errno;
        return save_failure(fileName, failure_reason(code, file));
    }
    return {};
}

} // namespace

QString save_diagram(const QString& fileName, const ToleranceDiagram& diagram, const FactSheet& facts)
{
    const std::optional<ExportFormat> format = export_format_of(fileName);
    if (!format) return QStringLiteral("Nieznany rodzaj pliku: %1").arg(fileName);
    const std::optional<QByteArray> bytes = file_bytes(*format, diagram, facts);
    if (!bytes) {
        QString why;
        if (*format == ExportFormat::svg && !export_module(&why)) return save_failure(fileName, why);
        return QStringLiteral("Nie udało się zapisać obrazu PNG.");
    }

    return write_checked(fileName, *bytes);
}

QString print_to_pdf(const QString& fileName, const QPageLayout& layout, const ToleranceDiagram& diagram,
                     const FactSheet& facts)
{
    // Qt's printer writes its file as it goes and reports no failure, so
    // the page is made in memory, laid out as the print dialog asked.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(facts.heading);
        pdf.setCreator(QStringLiteral("Galvora ISO"));
        pdf.setPageLayout(layout);
        paint_document(pdf, diagram, facts);
    }
    return write_checked(fileName, bytes);
}

} // namespace galvora::ui
