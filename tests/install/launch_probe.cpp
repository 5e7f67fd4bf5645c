// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the installed program (LD_PRELOAD) by the install test. Once
// the program's event loop runs, it writes what the program sees to the
// file named by GALVORA_PROBE_REPORT and ends the program; without that
// variable it does nothing. So the test observes the installed program as
// its launcher starts it, without a test mode in the program itself.
//
// Besides the working folder and the data files seen by bare name, it uses
// the start page as a user would (hole-basis list, first fit and its kind,
// size 25, "Pokaż"), which makes the program read both data files itself;
// any message box that comes up (a missing file shows one) is recorded and
// closed. Then it opens the tolerance-zone window and presses "Zapisz",
// which loads the export module: it reports whether the save dialog came up
// and which module file the process mapped.
#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

QString reportLine(const QString& key, const QString& value)
{
    return key + QLatin1Char('=') + value + QLatin1Char('\n');
}

// Size of a data file opened by bare name, as the program opens it, or
// "missing".
QString openedByBareName(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("missing");
    return QString::number(file.size());
}

template <typename Widget>
Widget* control(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = window->findChild<Widget*>(QString::fromLatin1(name))) return found;
    return nullptr;
}

QString useStartPage(QString& boxes)
{
    // A modal box runs its own loop; this timer closes it from inside.
    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, &boxCloser, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes += reportLine(QStringLiteral("box"), box->text());
            box->done(0);
        }
    });
    boxCloser.start(20);

    auto* holeBasis = control<QAbstractButton>("RadioButton_sto");
    auto* fits = control<QComboBox>("ComboBox_pas_pn");
    auto* kind = control<QLabel>("Label_rodz");
    auto* size = control<QLineEdit>("Edit_wym_pn");
    auto* show = control<QAbstractButton>("Button4");
    if (!holeBasis || !fits || !kind || !size || !show)
        return reportLine(QStringLiteral("page"), QStringLiteral("controls missing"));

    QString report;
    holeBasis->click();
    report += reportLine(QStringLiteral("fits"), QString::number(fits->count()));
    fits->setCurrentIndex(0);
    report += reportLine(QStringLiteral("kind"), kind->text());
    size->setText(QStringLiteral("25"));
    show->click();
    return report;
}

// The module file the process has mapped, or "none".
QString mappedExportModule()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("unreadable");
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith("/galvora-export.so")) return QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    return QStringLiteral("none");
}

QString useZapisz(QString& boxes)
{
    QString report;
    auto* wykres = control<QAction>("Wykres");
    if (!wykres) return reportLine(QStringLiteral("wykres"), QStringLiteral("menu item missing"));
    wykres->trigger();
    auto* zapisz = control<QAbstractButton>("Button_zapisz");
    if (!zapisz) return reportLine(QStringLiteral("wykres"), QStringLiteral("Zapisz missing"));
    // The save dialog runs its own loop; this timer notes and cancels it,
    // and records any message box instead.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            report += reportLine(QStringLiteral("save_dialog"), QStringLiteral("shown"));
            dialog->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes += reportLine(QStringLiteral("box"), box->text());
            box->done(0);
        }
    });
    closer.start(20);
    zapisz->click();
    report += reportLine(QStringLiteral("export_module"), mappedExportModule());
    return report;
}

void writeReport(const QString& path)
{
    QString report;
    report += reportLine(QStringLiteral("cwd"), QDir::currentPath());
    report += reportLine(QStringLiteral("desktop"), QGuiApplication::desktopFileName());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) report += reportLine(QStringLiteral("shown"), window->objectName());
    report += reportLine(QStringLiteral("dravimor.dan"), openedByBareName(QStringLiteral("dravimor.dan")));
    report += reportLine(QStringLiteral("pas_vek.dan"), openedByBareName(QStringLiteral("pas_vek.dan")));
    QString boxes;
    report += useStartPage(boxes);
    report += useZapisz(boxes);
    report += boxes;

    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) out.write(report.toUtf8());
}

void startProbe()
{
    const char* path = std::getenv("GALVORA_PROBE_REPORT");
    if (!path || !*path) return;
    const QString reportPath = QString::fromLocal8Bit(path);
    QTimer::singleShot(0, qApp, [reportPath] {
        writeReport(reportPath);
        QCoreApplication::quit();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
