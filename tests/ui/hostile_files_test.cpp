// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile data files put in place of the good ones while the
// real main window runs: every page's "Pokaż" (and the normal-fits list and
// kind) must give the right answer or the right message, never a crash, a
// hang or a wrong figure, and must answer correctly again once a good file
// is back. Every row runs as root too (as in CI): a file without read
// permission is met as the user nobody.
#include "widgets/output_box.h"
#include "widgets/page_control.h"
#include "page_rig.h"
#include "support/fifo_releaser.h"
#include "support/files_as_nobody.h"
#include "support/fixture_files.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using galvora::kHoleBasis;
using galvora::kHoleKind;
using galvora::kShaftBasis;
using galvora::kShaftKind;
using galvora::testing::FifoReleaser;
using galvora::testing::FilesAsNobody;
using galvora::testing::fit;
using galvora::testing::tol;

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kRange25 = 7;  // above 24 up to 30 mm
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kLargeFileBytes = 10u << 20;

// The keys every page asks for at 25 mm: hole H7 and shaft g6.
galvora::TToleranceRec h7(double upper = 0.021, double lower = 0.0)
{
    return tol(kHoleKind, kRange25, "H", 7, upper, lower);
}
galvora::TToleranceRec g6(double upper = -0.007, double lower = -0.020)
{
    return tol(kShaftKind, kRange25, "g", 6, upper, lower);
}
// A valid record that no page asks for.
const galvora::TToleranceRec kOther = tol(kHoleKind, 1, "A", 9, 0.295, 0.270);

const std::vector<galvora::TFitRec> kGoodCatalogue = {fit(kHoleBasis, "lu\x9f" "ne", "H7/g6", 1)};

enum class Broken {
    missing,
    empty,
    directory,
    fifo,
    linkToDevZero,
    unreadable,
    partialRecordReached,
    partialRecordAfterTheKeys,
    nan,
    plusInfinity,
    minusInfinity,
    ninetyNine,
    letterLength0,
    letterLength200,
    designationLength255,
    large,
};

std::vector<std::uint8_t> with_partial_record(std::vector<std::uint8_t> bytes)
{
    bytes.resize(bytes.size() + 10, 0x41);
    return bytes;
}

galvora::TToleranceRec with_letter_length(galvora::TToleranceRec rec, std::uint8_t length)
{
    rec.letter.length = length;
    return rec;
}

// What is not a regular file, in place of either data file.
void put_special_file(const fs::path& file, Broken broken)
{
    switch (broken) {
    case Broken::directory: fs::create_directory(file); return;
    case Broken::fifo:
        if (::mkfifo(file.c_str(), 0644) != 0) qFatal("mkfifo failed");
        return;
    case Broken::linkToDevZero: fs::create_symlink("/dev/zero", file); return;
    default: qFatal("not a special file");
    }
}

// A file without read permission, in a folder other users may enter, so that
// as nobody only the file's own mode refuses it.
void make_unreadable(const fs::path& file)
{
    galvora::testing::open_folder_to_others(file.parent_path());
    fs::permissions(file, fs::perms::none);
}

// Makes `file` what `broken` names; the directory, the FIFO, the link and
// the unreadable file stand where the data file should be.
void put_tolerance_file(const fs::path& file, Broken broken)
{
    using galvora::testing::tolerance_bytes;
    using galvora::testing::write_bytes;
    using galvora::testing::write_tolerance_file;
    switch (broken) {
    case Broken::missing: return;
    case Broken::empty: write_bytes(file, {}); return;
    case Broken::directory:
    case Broken::fifo:
    case Broken::linkToDevZero: put_special_file(file, broken); return;
    case Broken::unreadable:
        write_tolerance_file(file, {h7(), g6()});
        make_unreadable(file);
        return;
    case Broken::partialRecordReached: write_bytes(file, with_partial_record(tolerance_bytes({kOther}))); return;
    case Broken::partialRecordAfterTheKeys:
        write_bytes(file, with_partial_record(tolerance_bytes({h7(), g6()})));
        return;
    case Broken::nan: write_tolerance_file(file, {h7(kNaN, 0.0), g6(-0.007, kNaN)}); return;
    case Broken::plusInfinity: write_tolerance_file(file, {h7(kInf, 0.0), g6(-0.007, kInf)}); return;
    case Broken::minusInfinity: write_tolerance_file(file, {h7(-kInf, 0.0), g6(-0.007, -kInf)}); return;
    case Broken::ninetyNine: write_tolerance_file(file, {h7(99.0, 0.0), g6(-0.007, 99.0)}); return;
    case Broken::letterLength0:
        write_tolerance_file(file, {with_letter_length(h7(), 0), with_letter_length(g6(), 0)});
        return;
    case Broken::letterLength200:
        write_tolerance_file(file, {with_letter_length(h7(), 200), with_letter_length(g6(), 200)});
        return;
    case Broken::large: {
        std::vector<galvora::TToleranceRec> records(kLargeFileBytes / galvora::kToleranceRecSize - 2, kOther);
        records.push_back(h7());
        records.push_back(g6());
        write_tolerance_file(file, records);
        return;
    }
    case Broken::designationLength255: break;  // a fits-file fault only
    }
    qFatal("no tolerance fixture for this fault");
}

void put_fits_file(const fs::path& file, Broken broken)
{
    using galvora::testing::write_bytes;
    using galvora::testing::write_fits_file;
    switch (broken) {
    case Broken::missing: return;
    case Broken::empty: write_bytes(file, {}); return;
    case Broken::directory:
    case Broken::fifo:
    case Broken::linkToDevZero: put_special_file(file, broken); return;
    case Broken::unreadable:
        write_fits_file(file, kGoodCatalogue);
        make_unreadable(file);
        return;
    case Broken::partialRecordReached: {
        write_fits_file(file, kGoodCatalogue);
        std::ofstream(file, std::ios::binary | std::ios::app) << "H8/f7";
        return;
    }
    case Broken::designationLength255: {
        // An H7/g6 of another kind whose length byte says 255: it holds
        // eight characters, so it is not H7/g6 and must not lend its kind.
        galvora::TFitRec damaged = fit(kHoleBasis, "ciasne", "H7/g6", 1);
        damaged.designation.length = 255;
        std::vector<galvora::TFitRec> records{damaged};
        records.insert(records.end(), kGoodCatalogue.begin(), kGoodCatalogue.end());
        write_fits_file(file, records);
        return;
    }
    case Broken::large: {
        // Shaft-basis fits fill the file; the one hole-basis fit comes last.
        std::vector<galvora::TFitRec> records(kLargeFileBytes / galvora::kFitRecSize - 1,
                                              fit(kShaftBasis, "lu\x9f" "ne", "G7/h6", 1));
        records.insert(records.end(), kGoodCatalogue.begin(), kGoodCatalogue.end());
        write_fits_file(file, records);
        return;
    }
    default: break;
    }
    qFatal("no fits fixture for this fault");
}

// Does `action`, the one that meets the broken file: as nobody when the file
// has no read permission (root would read it anyway), under a watch when it
// is a FIFO. The caller returns if QTest::currentTestFailed() after it.
template <typename Action>
void meet(const fs::path& brokenFile, Broken broken, const fs::path& goodFileBeside, Action action)
{
    FifoReleaser releaser(brokenFile);
    std::optional<FilesAsNobody> asNobody;
    if (broken == Broken::unreadable) {
        asNobody.emplace();
        QVERIFY2(!FilesAsNobody::can_read(brokenFile), "the file's mode does not refuse it");
        QVERIFY2(FilesAsNobody::can_read(goodFileBeside), "the folder, not the file's mode, refuses it");
    }
    action();
    asNobody.reset();
    QVERIFY2(!releaser.blocked(), "opening the FIFO waited for a writer");
}

// One page as a user works it: set up the query, press "Pokaż", read the boxes.
struct PageUse {
    const char* name;
    int index;  // in the page control
    const char* button;
    std::vector<const char*> boxes;
    QStringList values;          // the boxes for 25 mm, H7 and/or g6
    QStringList noValueMessages;  // the boxes that say a side has no value
    QStringList boxesOnFailure;  // after "Brak wartosci" or an error box
};

const PageUse kOtwory{"Otwory", 0, "Button1",
                      {"ListBox_wym_o", "ListBox_ES_o", "ListBox_EI_o", "ListBox_Nmax_o", "ListBox_Nmin_o"},
                      {"25", "0.021", "0.000", "25.021", "25.000"},
                      {"info: Brak wartosci"},
                      {"25", "", "", "", ""}};
const PageUse kWalki{"Walki", 1, "Button2",
                     {"ListBox_wym_w", "ListBox_es_w", "ListBox_ei_w", "ListBox_Nmax_w", "ListBox_Nmin_w"},
                     {"25", "-0.007", "-0.020", "24.993", "24.980"},
                     {"info: Brak wartosci"},
                     {"25", "", "", "", ""}};
const PageUse kPasowania{"Pasowania", 2, "Button3",
                         {"ListBox_ES_p_o", "ListBox_EI_p_o", "ListBox_Nmax_p_o", "ListBox_Nmin_p_o",
                          "ListBox_es_p_w", "ListBox_ei_p_w", "ListBox_Nmax_p_w", "ListBox_Nmin_p_w",
                          "ListBox_Wmax", "ListBox_Wmin", "ListBox_Lmax", "ListBox_Lmin", "ListBox_Wsr",
                          "ListBox_Lsr"},
                         {"0.021", "0.000", "25.021", "25.000", "-0.007", "-0.020", "24.993", "24.980", "-0.007",
                          "-0.041", "0.041", "0.007", "-0.024", "0.024"},
                         {"info: Brak wartosci dla otworu", "info: Brak wartosci dla walka"},
                         QStringList(14)};
const PageUse kPasowaniaNormalne{"Pasowania normalne", 3, "Button4",
                                 {"ListBox_ES_o_pn", "ListBox_EI_o_pn", "ListBox_Nmax_o_pn", "ListBox_Nmin_o_pn",
                                  "ListBox_es_w_pn", "ListBox_ei_w_pn", "ListBox_nmax_w_pn", "ListBox_Nmin_w_pn",
                                  "ListBox_Wmax_pn", "ListBox_Wmin_pn", "ListBox_Wsr_pn", "ListBox_Lmax_pn",
                                  "ListBox_Lmin_pn", "ListBox_Lsr_pn"},
                                 {"0.021", "0.000", "25.021", "25.000", "-0.007", "-0.020", "24.993", "24.980",
                                  "-0.007", "-0.041", "-0.024", "0.041", "0.007", "0.024"},
                                 {},  // no box on this page: its mark says which side has no value
                                 QStringList(14)};
const PageUse* const kPages[] = {&kOtwory, &kWalki, &kPasowania, &kPasowaniaNormalne};

// The real main window over good data files in its own working folder.
struct Run : WindowRig {
    fs::path toleranceFile() const { return folder / "dravimor.dan"; }
    fs::path fitsFile() const { return folder / "pas_vek.dan"; }

    Run()
    {
        putGoodToleranceFile();
        putGoodFitsFile();
        window.show();
    }

    // A good file in place of whatever stands there, a directory included.
    void putGoodToleranceFile()
    {
        fs::remove_all(toleranceFile());
        galvora::testing::write_tolerance_file(toleranceFile(), {kOther, h7(), g6()});
    }
    void putGoodFitsFile()
    {
        fs::remove_all(fitsFile());
        galvora::testing::write_fits_file(fitsFile(), kGoodCatalogue);
    }

    template <typename W>
    W* control(const char* name)
    {
        return control_of<W>(window, name);
    }

    void choose(const char* selector, const QString& entry)
    {
        auto* box = control<QComboBox>(selector);
        box->setCurrentIndex(box->findText(entry));
    }

    void type(const char* edit, const QString& text) { type_into(control<QLineEdit>(edit), text); }

    // A mouse click on the indicator of a radio button or the check box.
    void click(const char* name)
    {
        auto* button = control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    }

    QComboBox* fitList() { return control<QComboBox>("ComboBox_pas_pn"); }
    QStringList fitEntries()
    {
        QStringList entries;
        for (int i = 0; i < fitList()->count(); ++i) entries << fitList()->itemText(i);
        return entries;
    }
    QString kind() { return control<QLabel>("Label_rodz")->text(); }

    // Brings the page to the front and makes the 25 mm H7 / g6 query; on the
    // normal-fits page the fit comes from the list, so the list must hold it.
    [[nodiscard]] bool prepare(const PageUse& page)
    {
        control<PageControl>("PageControl")->setCurrentIndex(page.index);
        switch (page.index) {
        case 0:
            type("Edit_wym_o", "25");
            choose("ComboBox_litera_o", "H");
            choose("ComboBox_IT_o", "7");
            break;
        case 1:
            type("Edit_wym_w", "25");
            choose("ComboBox_litera_w", "g");
            choose("ComboBox_IT_w", "6");
            break;
        case 2:
            type("Edit_wym_p", "25");
            choose("ComboBox_litera_p_o", "H");
            choose("ComboBox_IT_p_o", "7");
            choose("ComboBox_litera_p_w", "g");
            choose("ComboBox_IT_p_w", "6");
            break;
        case 3:
            click("RadioButton_sto");
            choose("ComboBox_pas_pn", "H7/g6");
            type("Edit_wym_pn", "25");
            if (fitList()->currentText() != QStringLiteral("H7/g6")) return false;
            break;
        }
        return messages.take().isEmpty();
    }

    void press(const PageUse& page) { QTest::mouseClick(control<QPushButton>(page.button), Qt::LeftButton); }

    QStringList boxes(const PageUse& page)
    {
        QStringList lines;
        for (const char* name : page.boxes) lines << control<OutputBox>(name)->line();
        return lines;
    }
};

} // namespace

Q_DECLARE_METATYPE(Broken)
Q_DECLARE_METATYPE(const PageUse*)

class HostileFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void brokenToleranceFile_data();
    void brokenToleranceFile();
    void brokenFitsFile_data();
    void brokenFitsFile();
};

// A damaged file names itself; what is wrong with it follows.
static constexpr const char* kDamaged = "Plik danych „dravimor.dan” jest uszkodzony:";

void HostileFilesTest::brokenToleranceFile_data()
{
    QTest::addColumn<const PageUse*>("page");
    QTest::addColumn<Broken>("broken");
    QTest::addColumn<QString>("error");  // the error box's text, or empty
    QTest::addColumn<bool>("found");     // without an error: values shown, or no value reported

    struct Case {
        const char* rule;
        Broken broken;
        const char* error;
        bool found;
    };
    const Case cases[] = {
        {"a missing file reports File not found", Broken::missing, "File not found.", false},
        {"an empty file is a damaged file, not a class without a value", Broken::empty, kDamaged, false},
        {"a directory of that name reports File access denied", Broken::directory, "File access denied.", false},
        {"a FIFO of that name reports File access denied without waiting", Broken::fifo, "File access denied.",
         false},
        {"a link to dev zero reports File access denied", Broken::linkToDevZero, "File access denied.", false},
        {"a file without read permission reports File access denied", Broken::unreadable, "File access denied.",
         false},
        {"a partial last record reached by the scan reports Read beyond end of file",
         Broken::partialRecordReached, "Read beyond end of file.", false},
        {"a partial last record after the keys is never read", Broken::partialRecordAfterTheKeys, "", true},
        {"a NaN deviation reports Invalid floating point operation", Broken::nan,
         "Invalid floating point operation.", false},
        {"plus infinity is a damaged file", Broken::plusInfinity, kDamaged, false},
        {"minus infinity is a damaged file", Broken::minusInfinity, kDamaged, false},
        {"99 is above 90: no value", Broken::ninetyNine, "", false},
        {"a letter of length 0 is a damaged file", Broken::letterLength0, kDamaged, false},
        {"a letter of length 200 is a damaged file", Broken::letterLength200, kDamaged, false},
        {"a 10 MB file is read to its last records", Broken::large, "", true},
    };
    for (const PageUse* page : kPages)
        for (const Case& c : cases)
            QTest::addRow("%s: %s", page->name, c.rule)
                << page << c.broken << QString::fromUtf8(c.error) << c.found;
}

void HostileFilesTest::brokenToleranceFile()
{
    QFETCH(const PageUse*, page);
    QFETCH(Broken, broken);
    QFETCH(QString, error);
    QFETCH(bool, found);

    Run run;
    QVERIFY(run.prepare(*page));
    run.press(*page);
    QCOMPARE(run.messages.take(), QStringList());
    QCOMPARE(run.boxes(*page), page->values);

    fs::remove(run.toleranceFile());
    put_tolerance_file(run.toleranceFile(), broken);
    meet(run.toleranceFile(), broken, run.fitsFile(), [&] { run.press(*page); });
    if (QTest::currentTestFailed()) return;
    if (!error.isEmpty()) {
        // One error box ends the action; on the fits page the shaft is not
        // looked up. A damaged file's message goes on to say what is wrong.
        const QStringList messages = run.messages.take();
        QCOMPARE(messages.size(), 1);
        if (error == QString::fromUtf8(kDamaged))
            QVERIFY2(messages.front().startsWith(QStringLiteral("error: ") + error), qPrintable(messages.front()));
        else
            QCOMPARE(messages.front(), QStringLiteral("error: ") + error);
        QCOMPARE(run.boxes(*page), page->boxesOnFailure);
    } else if (found) {
        QCOMPARE(run.messages.take(), QStringList());
        QCOMPARE(run.boxes(*page), page->values);
    } else {
        QCOMPARE(run.messages.take(), page->noValueMessages);
        QCOMPARE(run.boxes(*page), page->boxesOnFailure);
    }

    // The next action reads the good file again.
    run.putGoodToleranceFile();
    run.press(*page);
    QCOMPARE(run.messages.take(), QStringList());
    QCOMPARE(run.boxes(*page), page->values);
}

void HostileFilesTest::brokenFitsFile_data()
{
    QTest::addColumn<Broken>("broken");
    QTest::addColumn<QStringList>("messages");  // on loading the hole-basis list
    QTest::addColumn<QStringList>("entries");

    const QStringList none;
    const QStringList h7g6{"H7/g6"};
    QTest::newRow("a missing file reports File not found and lists nothing")
        << Broken::missing << QStringList{"error: File not found."} << none;
    QTest::newRow("an empty file lists no fit") << Broken::empty << none << none;
    QTest::newRow("a directory of that name reports File access denied")
        << Broken::directory << QStringList{"error: File access denied."} << none;
    QTest::newRow("a FIFO of that name reports File access denied without waiting")
        << Broken::fifo << QStringList{"error: File access denied."} << none;
    QTest::newRow("a link to dev zero reports File access denied")
        << Broken::linkToDevZero << QStringList{"error: File access denied."} << none;
    QTest::newRow("a file without read permission reports File access denied")
        << Broken::unreadable << QStringList{"error: File access denied."} << none;
    QTest::newRow("a partial last record reached by the list reports Read beyond end of file")
        << Broken::partialRecordReached << QStringList{"error: Read beyond end of file."} << none;
    QTest::newRow("a designation length of 255 counts as its 8 characters")
        << Broken::designationLength255 << none
        << QStringList{QString::fromLatin1("H7/g6\0\0\0", 8), QStringLiteral("H7/g6")};
    QTest::newRow("a 10 MB catalogue is read to its last record") << Broken::large << none << h7g6;
}

void HostileFilesTest::brokenFitsFile()
{
    QFETCH(Broken, broken);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, entries);

    Run run;
    run.control<PageControl>("PageControl")->setCurrentIndex(kPasowaniaNormalne.index);
    fs::remove(run.fitsFile());
    put_fits_file(run.fitsFile(), broken);
    meet(run.fitsFile(), broken, run.toleranceFile(), [&] { run.click("RadioButton_sto"); });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(run.messages.take(), messages);
    QCOMPARE(run.fitEntries(), entries);
    // A list that failed to load leaves no basis chosen, as before the click.
    QCOMPARE(run.control<QRadioButton>("RadioButton_sto")->isChecked(), messages.isEmpty());

    // Where the list holds H7/g6, it is the good record's kind and values.
    if (entries.contains(QStringLiteral("H7/g6"))) {
        run.choose("ComboBox_pas_pn", "H7/g6");
        QCOMPARE(run.kind(), QStringLiteral("luźne"));
        run.type("Edit_wym_pn", "25");
        run.press(kPasowaniaNormalne);
        QCOMPARE(run.messages.take(), QStringList());
        QCOMPARE(run.boxes(kPasowaniaNormalne), kPasowaniaNormalne.values);
    }

    // The next list, kind and values come from the good file.
    run.putGoodFitsFile();
    if (!run.control<QRadioButton>("RadioButton_sto")->isChecked()) run.click("RadioButton_sto");
    run.click("CheckBox_pnu");
    QCOMPARE(run.messages.take(), QStringList());
    QCOMPARE(run.fitEntries(), QStringList{"H7/g6"});
    run.choose("ComboBox_pas_pn", "H7/g6");
    QCOMPARE(run.kind(), QStringLiteral("luźne"));
    run.type("Edit_wym_pn", "25");
    run.press(kPasowaniaNormalne);
    QCOMPARE(run.messages.take(), QStringList());
    QCOMPARE(run.boxes(kPasowaniaNormalne), kPasowaniaNormalne.values);
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"

// The program's own widgets and helpers.
using namespace galvora::ui;
