// galvora-cli: the deviations and limits of a hole or a shaft, or the
// figures of a fit, at one nominal size, from the command line.
#include "cli_answer.h"
#include "data_file_location.h"

#include <CLI/CLI.hpp>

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

} // namespace

int main(int argc, char** argv)
{
    using namespace galvora::cli;

    CLI::App app{"Odchyłki, wymiary graniczne i pasowania wg ISO 286 dla wymiaru nominalnego 0–3150 mm.",
                 "galvora-cli"};
    app.footer(
        "Przykłady:\n"
        "  galvora-cli 25 H7        otwór H7 o wymiarze 25 mm\n"
        "  galvora-cli 10,5 js6     wałek js6 (przecinek lub kropka dziesiętna)\n"
        "  galvora-cli 50 H7/g6     pasowanie: otwór, potem wałek\n"
        "  galvora-cli --json 50 H7/g6\n"
        "\n"
        "Wszystkie wartości w mm. Rodzaj pasowania (luźne, mieszane, ciasne) wynika z\n"
        "luzów i wcisków przy tym wymiarze.\n"
        "\n"
        "Kod wyjścia:\n"
        "  0  odpowiedź podana\n"
        "  1  wymiar poza zakresem albo brak wartości dla klasy (komunikat na stderr)\n"
        "  2  błędne wywołanie: brak argumentów, nieznana opcja, nieznana litera,\n"
        "     klasa IT spoza 1–18, błędne oznaczenie klasy lub pasowania\n"
        "  3  nie można odczytać pliku danych dravimor.dan (np. File not found.)\n"
        "\n"
        "Plik dravimor.dan jest szukany w katalogu bieżącym, potem obok programu,\n"
        "potem w ../share/galvora względem programu.");
    bool json = false;
    std::string size;
    std::string designation;
    app.add_flag("--json", json, "jeden obiekt JSON zamiast tekstu");
    app.add_option("SIZE", size, "wymiar nominalny w mm, np. 25 lub 25,5")->required();
    app.add_option("CLASS", designation, "klasa (H7, js6) albo pasowanie OTWÓR/WAŁEK (H7/g6)")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsage;
    }

    const std::filesystem::path tolerance_file = galvora::locate_data_file("dravimor.dan", executable_dir(argv[0]));
    const Output result = answer_query(tolerance_file, size, designation, json ? Format::json : Format::text);
    std::cout << result.out;
    std::cerr << result.err;
    return result.status;
}
