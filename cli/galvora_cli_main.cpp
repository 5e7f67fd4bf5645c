// galvora-cli: the deviations and limits of a hole or a shaft, or the
// figures of a fit, at one nominal size, from the command line.
#include "cli_answer.h"
#include "cli_selection.h"
#include "data_files.h"
#include "tolerance_class.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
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
    app.option_defaults()->group("Opcje");
    app.set_help_flag("-h,--help", "pokaż tę pomoc i zakończ")->group("Opcje");
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        // Arguments are echoed with their control characters escaped, so a
        // stray escape sequence cannot take over the terminal.
        const std::string what = e.what();
        std::string message;
        if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
            const std::size_t colon = what.find(": ");
            message = "nieoczekiwany argument: " +
                      galvora::escaped_for_display(colon == std::string::npos ? what : what.substr(colon + 2));
        } else if (dynamic_cast<const CLI::RequiredError*>(&e)) {
            message = "brak wymaganego argumentu " + galvora::escaped_for_display(what.substr(0, what.find(' ')));
        } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
            message = "niewłaściwa liczba argumentów";
        } else {
            message = "błędne wywołanie: " + galvora::escaped_for_display(what);
        }
        return "galvora-cli: " + message + "\nWięcej: galvora-cli --help\n";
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

    CLI::App app{"Odchyłki, wymiary graniczne i pasowania wg ISO 286 dla wymiaru nominalnego 0–3150 mm.",
                 "galvora-cli"};
    speak_polish(app);
    app.footer(
        "Przykłady:\n"
        "  galvora-cli 25 H7        otwór H7 o wymiarze 25 mm\n"
        "  galvora-cli 10,5 js6     wałek js6 (przecinek lub kropka dziesiętna)\n"
        "  galvora-cli 50 H7/g6     pasowanie: otwór, potem wałek\n"
        "  galvora-cli --json 50 H7/g6\n"
        "\n"
        "Wszystkie wartości w mm. Rodzaj pasowania (luźne, mieszane, ciasne) wynika z\n"
        "luzów i wcisków przy tym wymiarze; gdy katalog pasowań normalnych podaje\n"
        "inny, jest podany obok. Uwagi (np. klasy nie stosowane do 1 mm) następują\n"
        "po wartościach jako wiersze \"uwaga: ...\", w JSON jako \"notes\".\n"
        "\n"
        "Kod wyjścia:\n"
        "  0  odpowiedź podana\n"
        "  1  wymiar poza zakresem albo brak wartości dla klasy (komunikat na stderr);\n"
        "     pasowanie z jedną stroną bez wartości podaje drugą stronę i uwagę\n"
        "  2  błędne wywołanie: brak argumentów, nieznana opcja, nieznana litera,\n"
        "     klasa IT spoza 1–18, błędne oznaczenie klasy lub pasowania\n"
        "  3  nie można odczytać pliku danych dravimor.dan albo jest uszkodzony\n"
        "     (np. File not found.)\n"
        "  5  nie można zapisać wyniku (np. brak miejsca na dysku)\n"
        "\n"
        "Pliki dravimor.dan i pas_vek.dan są szukane w katalogu bieżącym, potem obok\n"
        "programu, potem w ../share/galvora względem programu.");
    add_selection_help(app);
    bool json = false;
    std::string size;
    std::string designation;
    app.add_flag("--json", json, "jeden obiekt JSON zamiast tekstu");
    app.add_option("SIZE", size, "wymiar nominalny w mm, np. 25 lub 25,5")->required();
    app.add_option("CLASS", designation, "klasa (H7, js6) albo pasowanie OTWÓR/WAŁEK (H7/g6)")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return written(std::cout, app.exit(e));
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsage;
    }

    const galvora::DataFiles files = galvora::locate_data_files(executable_dir(argv[0]));
    const Output result = answer_query(files, size, designation, json ? Format::json : Format::text);
    std::cout << result.out;
    std::cerr << result.err;
    return written(std::cout, result.status);
}
