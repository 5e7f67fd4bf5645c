// galvora-cli: the deviations and limits of a hole or a shaft, or the
// figures of a fit, at one nominal size, from the command line.
#include "commands/query.h"
#include "output/batch.h"
#include "commands/general.h"
#include "commands/selection.h"
#include "files/data_files.h"
#include "text/class_text.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>
#include <string>
#include <system_error>

namespace {

// The folder of the running executable, for finding the data files beside
// it or in its installed share folder.
std::filesystem::path executable_dir(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0, ec).parent_path();
}

// CLI11's error in Polish, one line. Arguments are echoed with their
// control characters escaped, so a stray escape sequence cannot take over
// the terminal.
std::string polish_failure(const CLI::Error& e)
{
    const std::string what = e.what();
    std::string message;
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const std::size_t colon = what.find(": ");
        message = "nieoczekiwany argument: " +
                  galvora::escaped_for_display(colon == std::string::npos ? what : what.substr(colon + 2));
    } else if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        message = "brak wymaganego argumentu " + galvora::escaped_for_display(what.substr(0, what.find(' ')));
    } else if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
        std::string both = what;
        if (const std::size_t at = both.find(" excludes "); at != std::string::npos)
            both.replace(at, 10, " i ");
        message = "opcje wykluczają się: " + galvora::escaped_for_display(both);
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        message = "niewłaściwa liczba argumentów";
    } else {
        message = "błędne wywołanie: " + galvora::escaped_for_display(what);
    }
    return "galvora-cli: " + message;
}

// CLI11 words its help and its errors in English; the rest of the program
// speaks Polish, so the skeleton does too.
void speak_polish(CLI::App& app)
{
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Użycie");
    formatter->label("OPTIONS", "OPCJE");
    formatter->label("Positionals", "Argumenty");
    formatter->label("REQUIRED", "WYMAGANY");
    formatter->label("TEXT", "TEKST");
    formatter->label("Subcommands", "Polecenia");
    formatter->label("SUBCOMMAND", "POLECENIE");
    formatter->label("Excludes", "wyklucza");
    formatter->label("Needs", "wymaga");
    app.option_defaults()->group("Opcje");
    app.set_help_flag("-h,--help", "pokaż tę pomoc i zakończ")->group("Opcje");
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return polish_failure(e) + "\nWięcej: galvora-cli --help\n";
    });
}

// The answer is written only when the whole of it reached its file: on a
// full disk or a closed pipe, a script must not take a cut answer as one.
int written(std::ostream& out, int status)
{
    errno = 0;
    if (out.flush()) return status;
    const int code = errno;
    std::cerr << "galvora-cli: nie można zapisać wyniku na standardowe wyjście"
              << (code != 0 ? std::string(" (") + std::strerror(code) + ")" : std::string()) << '\n';
    return galvora::cli::kWriteFailed;
}

// Everything one call can ask, as CLI11 fills it in.
struct Call {
    bool json = false;
    bool tsv = false;
    std::string size;
    std::string designation;
    CLI::App* general = nullptr;
    std::string general_size;
    std::string general_class;
    bool radius = false;
    bool angle = false;
};

// The command line's grammar, one for the program's arguments and one for
// each line of a batch, so both take the same syntax.
std::unique_ptr<CLI::App> make_app(Call& call)
{
    auto app = std::make_unique<CLI::App>(
        "Odchyłki, wymiary graniczne i pasowania wg ISO 286 dla wymiaru nominalnego 0–3150 mm.", "galvora-cli");
    speak_polish(*app);
    app->footer(
        "Przykłady:\n"
        "  galvora-cli 25 H7        otwór H7 o wymiarze 25 mm\n"
        "  galvora-cli 10,5 js6     wałek js6 (przecinek lub kropka dziesiętna)\n"
        "  galvora-cli 50 H7/g6     pasowanie: otwór, potem wałek\n"
        "  galvora-cli --json 50 H7/g6\n"
        "  galvora-cli ogolne 100 m     tolerancja ogólna ISO 2768-1, klasa m\n"
        "  galvora-cli ogolne 4 --promien   promień lub faza, wszystkie klasy\n"
        "  galvora-cli ogolne 25 --kat      kąt o krótszym ramieniu 25 mm\n"
        "  galvora-cli --tsv - < zapytania.txt   wiele zapytań, jedno w wierszu\n"
        "\n"
        "Wsadowo (SIZE \"-\", bez CLASS): zapytania ze standardowego wejścia, jedno\n"
        "w wierszu, w tej samej postaci (\"25 H7\", \"50 H7/g6\", \"ogolne 100 m\",\n"
        "\"dobierz 40 20..60\"); puste wiersze i wiersze od \"#\" są pomijane.\n"
        "Odpowiedź na wiersz: obiekt JSON z polem \"query\" (domyślnie i z --json;\n"
        "przy błędzie \"error\" i \"status\") albo z --tsv tabela z wierszem nagłówka.\n"
        "Zły wiersz nie przerywa wsadu; kod wyjścia to najgorszy kod wiersza. Plik\n"
        "dravimor.dan jest czytany raz na cały wsad: wsad to jedna chwila.\n"
        "\n"
        "Wszystkie wartości w mm. Rodzaj pasowania (luźne, mieszane, ciasne) wynika z\n"
        "luzów i wcisków przy tym wymiarze; gdy katalog pasowań normalnych podaje\n"
        "inny, jest podany obok. Uwagi (np. klasy nie stosowane do 1 mm) następują\n"
        "po wartościach jako wiersze \"uwaga: ...\", w JSON jako \"notes\".\n"
        "\n"
        "Kod wyjścia:\n"
        "  0  odpowiedź podana\n"
        "  1  wymiar poza zakresem albo brak wartości dla klasy (komunikat na stderr);\n"
        "     ogolne: norma nie podaje wartości dla którejś z klas\n"
        "     pasowanie z jedną stroną bez wartości podaje drugą stronę i uwagę\n"
        "  2  błędne wywołanie: brak argumentów, nieznana opcja, nieznana litera,\n"
        "     klasa IT spoza 1–18, błędne oznaczenie klasy lub pasowania\n"
        "  3  nie można odczytać pliku danych dravimor.dan albo jest uszkodzony\n"
        "     (np. File not found.)\n"
        "  5  nie można zapisać wyniku (np. brak miejsca na dysku)\n"
        "\n"
        "Pliki dravimor.dan i pas_vek.dan są szukane w katalogu bieżącym, potem obok\n"
        "programu, potem w ../share/galvora względem programu.");
    galvora::cli::add_selection_help(*app);
    auto* json = app->add_flag("--json", call.json, "jeden obiekt JSON zamiast tekstu");
    app->add_flag("--tsv", call.tsv, "wsadowo: tabela TSV zamiast JSON Lines")->excludes(json);
    // Required unless a subcommand names the query instead; checked after parsing.
    app->add_option("SIZE", call.size, "wymiar nominalny w mm, np. 25 lub 25,5; \"-\": zapytania ze stdin");
    app->add_option("CLASS", call.designation, "klasa (H7, js6) albo pasowanie OTWÓR/WAŁEK (H7/g6)");

    call.general = app->add_subcommand("ogolne", "tolerancje ogólne ISO 2768-1 (PN-EN 22768-1)");
    call.general->fallthrough();  // --json may also follow the subcommand
    call.general->group("Polecenia");
    call.general->add_option("SIZE", call.general_size, "wymiar w mm (dla kąta: długość krótszego ramienia)")
        ->required();
    call.general->add_option("CLASS", call.general_class, "klasa f, m, c albo v; bez klasy wszystkie cztery");
    auto* radius_flag = call.general->add_flag("--promien", call.radius, "promień zewnętrzny lub wysokość fazy");
    call.general->add_flag("--kat", call.angle, "kąt")->excludes(radius_flag);
    return app;
}

bool is_batch(const Call& call)
{
    return !call.general->parsed() && call.size == "-" && call.designation.empty();
}

// The query a parsed call names: SIZE and CLASS are required unless a
// subcommand names it instead.
void check_required(const Call& call)
{
    if (call.general->parsed() || is_batch(call)) return;
    if (call.size.empty()) throw CLI::RequiredError("SIZE");
    if (call.designation.empty()) throw CLI::RequiredError("CLASS");
}

galvora::cli::Output answer_call(const Call& call, const galvora::DataFiles& files, galvora::cli::Format format)
{
    using namespace galvora::cli;
    if (call.general->parsed()) {
        const galvora::DimensionKind kind = call.angle    ? galvora::DimensionKind::angle
                                            : call.radius ? galvora::DimensionKind::broken_edge
                                                          : galvora::DimensionKind::linear;
        const std::optional<std::string_view> only =
            call.general_class.empty() ? std::nullopt : std::optional<std::string_view>(call.general_class);
        return answer_general(call.general_size, only, kind, format);
    }
    return answer_query(files, call.size, call.designation, format);
}

// The lines of a batch, parsed and answered as calls with their words would
// be. One grammar serves every line: building it anew for each line cost
// more than answering the line.
class LineAnswers {
public:
    LineAnswers() : app_(make_app(call_)) {}

    galvora::cli::Output operator()(const std::vector<std::string>& words, const galvora::DataFiles& files)
    {
        using namespace galvora::cli;
        if (const Output selected = selection_line(words, files); selected.status >= 0) return selected;
        app_->clear();
        CLI::App* general = call_.general;
        call_ = Call{};
        call_.general = general;
        std::vector<std::string> args(words.rbegin(), words.rend());  // CLI11 takes them last first
        try {
            app_->parse(args);
            check_required(call_);
            if (is_batch(call_)) throw CLI::ValidationError("SIZE", "a batch line cannot read a batch");
        } catch (const CLI::ParseError& e) {
            return {kUsage, {}, polish_failure(e) + '\n'};
        }
        return answer_call(call_, files, Format::json_value);
    }

private:
    // A line of dobierz, klasa or sprawdz, answered by their own parser as
    // JSON; status -1 for any other line.
    static galvora::cli::Output selection_line(const std::vector<std::string>& words, const galvora::DataFiles& files)
    {
        using namespace galvora::cli;
        std::vector<const char*> argv{"galvora-cli", "--json"};
        for (const std::string& w : words) argv.push_back(w.c_str());
        const int argc = static_cast<int>(argv.size());
        if (!is_selection_command(argc, argv.data())) return {-1, {}, {}};
        Output result = run_selection_command(argc, argv.data(), files, speak_polish);
        if (!result.out.empty()) {
            result.json = nlohmann::ordered_json::parse(result.out, nullptr, false);
            if (result.json->is_discarded()) result.json.reset();
            result.out.clear();
        }
        // The error's first line: the pointer to --help is for a person.
        result.err = result.err.substr(0, result.err.find('\n'));
        if (!result.err.empty()) result.err += '\n';
        return result;
    }

    Call call_;
    std::unique_ptr<CLI::App> app_;
};

} // namespace

int main(int argc, char** argv)
{
    using namespace galvora::cli;

    if (is_selection_command(argc, argv)) {
        const Output result =
            run_selection_command(argc, argv, galvora::locate_data_files(executable_dir(argv[0])), speak_polish);
        std::cout << result.out;
        std::cerr << result.err;
        return written(std::cout, result.status);
    }

    Call call;
    const auto app = make_app(call);
    try {
        app->parse(argc, argv);
        check_required(call);
    } catch (const CLI::CallForHelp& e) {
        return written(std::cout, app->exit(e));
    } catch (const CLI::ParseError& e) {
        app->exit(e);
        return kUsage;
    }

    const galvora::DataFiles files = galvora::locate_data_files(executable_dir(argv[0]));
    if (is_batch(call)) {
        LineAnswers lines;
        const int worst = run_batch(std::cin, std::cout, galvora::read_files_once(files),
                                    call.tsv ? BatchFormat::tsv : BatchFormat::json_lines, std::ref(lines));
        return written(std::cout, worst);
    }
    const Output result = answer_call(call, files, call.json ? Format::json : Format::text);
    std::cout << result.out;
    std::cerr << result.err;
    return written(std::cout, result.status);
}
