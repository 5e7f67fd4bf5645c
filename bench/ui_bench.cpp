// Speed of the program's windows, offscreen:
// - start-up: the program itself (`galvora`, quitting once painted) against
//   two minimal Qt Widgets programs (`startup_floor`, linked to Qt Widgets
//   alone), one that shows an empty tab widget and one that shows a tab
//   widget with four captioned pages and one label of text (the fair floor:
//   it loads the font database as every program that draws text must), each
//   from exec to the window painted on screen, with the peak memory
//   (maximum resident set) of each process;
// - the same in a running process: building and first showing the window;
// - the tolerance-zone window: one "Pokaż" while it is open and follows the
//   page, and the painting of its picture;
// - one "Pokaż" on each page, from the click to the boxes filled, and on the
//   normal-fits page the loading of the list of fits (ladowanie_listy_pas)
//   and the kind of a chosen fit (rodzaj), against data files of real size:
//   the built ones when the build names them (GALVORA_TOLERANCE_FILE,
//   GALVORA_FITS_FILE), otherwise a tolerance file of about 29,000 records
//   and a catalogue of 42 fits written here.
#include "app/first_paint.h"
#include "app/main_window.h"
#include "common/answer_source.h"
#include "common/message_boxes.h"
#include "widgets/output_box.h"
#include "widgets/page_control.h"
#include "wykres/tolerance_diagram.h"
#include "wykres/U_wykres.h"
#include "support/fixture_files.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

// The program's own widgets and helpers.
using namespace galvora::ui;

extern char** environ;

namespace {

class CountedMessages final : public MessageBoxes {
public:
    void information(const QString&) override { ++shown; }
    void error(const QString&) override { ++shown; }
    long shown = 0;
};

// Shows `window` and returns once it is on screen and painted: on the
// offscreen platform the expose event paints the window synchronously.
bool show_and_wait(QWidget& window)
{
    window.show();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}

std::filesystem::path tolerance_file()
{
#ifdef GALVORA_TOLERANCE_FILE
    return GALVORA_TOLERANCE_FILE;
#else
    // Every hole and shaft letter for every range in 13 grades: 29,848
    // records, the key H7 of range 7 lying in the first quarter.
    static galvora::testing::TempDir dir;
    static const std::filesystem::path file = [] {
        const char* letters[] = {"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H", "JS", "J", "K",
                                 "M", "N", "P", "R", "S", "T", "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"};
        std::vector<galvora::TToleranceRec> records;
        for (std::uint8_t kind : {1, 0})
            for (std::uint8_t range = 1; range <= 41; ++range)
                for (const char* upper : letters)
                    for (std::uint8_t grade = 1; grade <= 13; ++grade) {
                        std::string letter = upper;
                        if (kind == 0)
                            for (char& c : letter) c = static_cast<char>(c - 'A' + 'a');
                        records.push_back(galvora::testing::tol(kind, range, letter, grade, 0.021, 0.0));
                    }
        galvora::testing::write_tolerance_file(dir / "dravimor.dan", records);
        return dir / "dravimor.dan";
    }();
    return file;
#endif
}

std::filesystem::path fits_file()
{
#ifdef GALVORA_FITS_FILE
    return GALVORA_FITS_FILE;
#else
    // Hole-basis H7/x6 and shaft-basis X7/h6 for every one-character letter.
    static galvora::testing::TempDir dir;
    static const std::filesystem::path file = [] {
        std::vector<galvora::TFitRec> records;
        for (std::uint8_t basis : {galvora::kHoleBasis, galvora::kShaftBasis})
            for (char letter : std::string_view("abcdefghjkmnprstuvxyz")) {
                const char upper = static_cast<char>(letter - 'a' + 'A');
                const std::string designation = basis == galvora::kHoleBasis ? std::string("H7/") + letter + "6"
                                                                              : std::string(1, upper) + "7/h6";
                records.push_back(galvora::testing::fit(basis, "lu\x9f" "ne", designation, letter < 'j'));
            }
        galvora::testing::write_fits_file(dir / "pas_vek.dan", records);
        return dir / "pas_vek.dan";
    }();
    return file;
#endif
}

// The start-up benchmarks start, from this executable's folder, the floor
// (`startup_floor`, linked to Qt Widgets alone) and the program `galvora`
// itself with GALVORA_EXIT_WHEN_SHOWN set: each runs to its first painted
// window and ends there, so both measure the same span, and each loads
// exactly the libraries it links.
struct Child {
    const char* executable;
    const char* argument;  // nullptr: none
    bool exitWhenShown;
};
constexpr Child kEmptyFloor{"startup_floor", "empty", false};
constexpr Child kCaptionedFloor{"startup_floor", "captioned", false};
constexpr Child kProgram{"galvora", nullptr, true};

void spawn_child(benchmark::State& state, const Child& child)
{
    const std::string path =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / child.executable).string();
    std::string self = path;
    std::string arg = child.argument ? child.argument : "";
    char* args[] = {self.data(), child.argument ? arg.data() : nullptr, nullptr};
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    if (child.exitWhenShown) envStrings.push_back(std::string(kExitWhenShownVariable) + "=1");
    std::vector<char*> env;
    for (std::string& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    // The children's own processor time as well: unlike the wall time it
    // hardly moves when other work shares the machine.
    const auto children_cpu_seconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
               + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double cpu_before = children_cpu_seconds();
    long peak_kb_sum = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, args, env.data()) != 0) {
            state.SkipWithError("cannot start the child process");
            break;
        }
        int status = 0;
        // wait4 gives this one child's own peak, where RUSAGE_CHILDREN
        // would give the largest of all children so far.
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        peak_kb_sum += usage.ru_maxrss;
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter((children_cpu_seconds() - cpu_before) * 1000.0, benchmark::Counter::kAvgIterations);
    // Maximum resident set of one child, in MiB, averaged over the iterations.
    state.counters["peak_rss_MiB"] =
        benchmark::Counter(static_cast<double>(peak_kb_sum) / 1024.0, benchmark::Counter::kAvgIterations);
}

void BM_StartUp_MinimalProgram_EmptyTabWidget(benchmark::State& state)
{
    spawn_child(state, kEmptyFloor);
}
BENCHMARK(BM_StartUp_MinimalProgram_EmptyTabWidget)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUp_MinimalProgram_CaptionedTabWidget(benchmark::State& state)
{
    spawn_child(state, kCaptionedFloor);
}
BENCHMARK(BM_StartUp_MinimalProgram_CaptionedTabWidget)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUp_Program_MainWindow(benchmark::State& state)
{
    spawn_child(state, kProgram);
}
BENCHMARK(BM_StartUp_Program_MainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinimalProgram_EmptyTabWidgetFirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        auto tabs = std::make_unique<QTabWidget>();
        if (!show_and_wait(*tabs)) state.SkipWithError("window not exposed");
        state.PauseTiming();
        tabs.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MinimalProgram_EmptyTabWidgetFirstShow)->Unit(benchmark::kMillisecond);

void BM_MainWindowBuildAndFirstShow(benchmark::State& state)
{
    CountedMessages messages;
    for (auto _ : state) {
        auto window = std::make_unique<TForm1>(messages, galvora::DataFiles{});
        if (!show_and_wait(*window)) state.SkipWithError("window not exposed");
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowBuildAndFirstShow)->Unit(benchmark::kMillisecond);

// The main window over the benchmark's data files, with a page in front.
class Window {
public:
    explicit Window(int page) : window_(messages, files())
    {
        window_.findChild<PageControl*>(QStringLiteral("PageControl"))->setCurrentIndex(page);
    }

    template <typename W>
    W* control(const char* name)
    {
        return window_.findChild<W*>(QString::fromLatin1(name));
    }

    void type(const char* edit, const char* text) { control<QLineEdit>(edit)->setText(QString::fromLatin1(text)); }

    void choose(const char* selector, const char* entry)
    {
        auto* box = control<QComboBox>(selector);
        box->setCurrentIndex(box->findText(QString::fromLatin1(entry)));
    }

    CountedMessages messages;

    TForm1& form() { return window_; }

private:
    static galvora::DataFiles files()
    {
        galvora::DataFiles f;
        f.tolerance_file = tolerance_file();
        f.fits_file = fits_file();
        return f;
    }

    TForm1 window_;
};

// Presses `button` of a page set up as the user leaves it; `last` is the last
// box the action fills.
void press(benchmark::State& state, Window& window, const char* button, const char* last)
{
    auto* pokaz = window.control<QPushButton>(button);
    auto* box = window.control<OutputBox>(last);
    if (!pokaz || !box) {
        state.SkipWithError("control not found");
        return;
    }
    for (auto _ : state) {
        pokaz->click();
        benchmark::DoNotOptimize(box->count());
    }
    // 1 when the key has a value (the boxes filled), 0 when "Brak wartosci" was reported.
    state.counters["filled"] = box->count();
    state.counters["messages"] =
        benchmark::Counter(static_cast<double>(window.messages.shown), benchmark::Counter::kAvgIterations);
}

void pokaz_otwory(benchmark::State& state, const char* size, const char* letter, const char* grade)
{
    Window window(0);
    window.type("Edit_wym_o", size);
    window.choose("ComboBox_litera_o", letter);
    window.choose("ComboBox_IT_o", grade);
    press(state, window, "Button1", "ListBox_Nmin_o");
}

void BM_PokazOtwory_25_H7(benchmark::State& state)
{
    pokaz_otwory(state, "25", "H", "7");
}
BENCHMARK(BM_PokazOtwory_25_H7)->Unit(benchmark::kMicrosecond);

// The last range, a letter late in the list: the scan reads most of the file.
void BM_PokazOtwory_3150_ZC11(benchmark::State& state)
{
    pokaz_otwory(state, "3150", "ZC", "11");
}
BENCHMARK(BM_PokazOtwory_3150_ZC11)->Unit(benchmark::kMicrosecond);

void BM_PokazWalki_25_g6(benchmark::State& state)
{
    Window window(1);
    window.type("Edit_wym_w", "25");
    window.choose("ComboBox_litera_w", "g");
    window.choose("ComboBox_IT_w", "6");
    press(state, window, "Button2", "ListBox_Nmin_w");
}
BENCHMARK(BM_PokazWalki_25_g6)->Unit(benchmark::kMicrosecond);

// Two lookups, one for each side, and the six figures.
void BM_PokazPasowania_25_H7_g6(benchmark::State& state)
{
    Window window(2);
    window.type("Edit_wym_p", "25");
    window.choose("ComboBox_litera_p_o", "H");
    window.choose("ComboBox_IT_p_o", "7");
    window.choose("ComboBox_litera_p_w", "g");
    window.choose("ComboBox_IT_p_w", "6");
    press(state, window, "Button3", "ListBox_Lsr");
}
BENCHMARK(BM_PokazPasowania_25_H7_g6)->Unit(benchmark::kMicrosecond);

// The same with the tolerance-zone window open: each answer also rebuilds
// its facts and repaints its picture.
void BM_PokazPasowania_25_H7_g6_WykresOpen(benchmark::State& state)
{
    Window window(2);
    TForm_wykres wykres(window.messages);
    window.form().setDialogs(nullptr, nullptr, &wykres);
    if (!show_and_wait(wykres)) state.SkipWithError("window not exposed");
    window.type("Edit_wym_p", "25");
    window.choose("ComboBox_litera_p_o", "H");
    window.choose("ComboBox_IT_p_o", "7");
    window.choose("ComboBox_litera_p_w", "g");
    window.choose("ComboBox_IT_p_w", "6");
    auto* pokaz = window.control<QPushButton>("Button3");
    auto* picture = wykres.findChild<ToleranceDiagram*>(QStringLiteral("Wykres"));
    for (auto _ : state) {
        pokaz->click();
        picture->repaint();
    }
    state.counters["zones"] = static_cast<double>(picture->model().zones.size());
}
BENCHMARK(BM_PokazPasowania_25_H7_g6_WykresOpen)->Unit(benchmark::kMicrosecond);

// The picture of a fit painted into an image of the window's opening size.
void BM_WykresPaint_25_H7_g6(benchmark::State& state)
{
    Window window(2);
    TForm_wykres wykres(window.messages);
    window.form().setDialogs(nullptr, nullptr, &wykres);
    window.type("Edit_wym_p", "25");
    window.choose("ComboBox_litera_p_o", "H");
    window.choose("ComboBox_IT_p_o", "7");
    window.choose("ComboBox_litera_p_w", "g");
    window.choose("ComboBox_IT_p_w", "6");
    window.control<QPushButton>("Button3")->click();
    ToleranceDiagram picture;
    picture.setModel(DiagramModel::from(window.control<AnswerSource>("TabSheet3")->answer()));
    QImage image(picture.sizeHint(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        picture.paint(painter, QRectF(image.rect()));
    }
    state.counters["zones"] = static_cast<double>(picture.model().zones.size());
}
BENCHMARK(BM_WykresPaint_25_H7_g6)->Unit(benchmark::kMicrosecond);

void BM_PokazPasowaniaNormalne_25_H7g6(benchmark::State& state)
{
    Window window(3);
    window.control<QRadioButton>("RadioButton_sto")->click();
    window.choose("ComboBox_pas_pn", "H7/g6");
    window.type("Edit_wym_pn", "25");
    press(state, window, "Button4", "ListBox_Lsr_pn");
}
BENCHMARK(BM_PokazPasowaniaNormalne_25_H7g6)->Unit(benchmark::kMicrosecond);

// ladowanie_listy_pas: each click chooses the other basis, so every
// iteration reads the whole catalogue and refills the list.
void BM_LadowanieListyPas(benchmark::State& state)
{
    Window window(3);
    QRadioButton* bases[] = {window.control<QRadioButton>("RadioButton_sto"),
                             window.control<QRadioButton>("RadioButton_stw")};
    auto* list = window.control<QComboBox>("ComboBox_pas_pn");
    std::size_t next = 0;
    for (auto _ : state) {
        bases[next]->click();
        next = 1 - next;
        benchmark::DoNotOptimize(list->count());
    }
    state.counters["entries"] = list->count();
    state.counters["messages"] =
        benchmark::Counter(static_cast<double>(window.messages.shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LadowanieListyPas)->Unit(benchmark::kMicrosecond);

// rodzaj: each iteration chooses the other of two fits and reads its kind
// from the catalogue; the second fit lies further into the file.
void BM_Rodzaj(benchmark::State& state)
{
    Window window(3);
    window.control<QRadioButton>("RadioButton_sto")->click();
    auto* list = window.control<QComboBox>("ComboBox_pas_pn");
    auto* kind = window.control<QLabel>("Label_rodz");
    const int fits[] = {0, list->count() - 1};
    std::size_t next = 0;
    for (auto _ : state) {
        list->setCurrentIndex(fits[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(kind->text().size());
    }
    state.counters["kind_shown"] = kind->text().isEmpty() ? 0 : 1;
    state.counters["messages"] =
        benchmark::Counter(static_cast<double>(window.messages.shown), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Rodzaj)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Measured without a display, the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
