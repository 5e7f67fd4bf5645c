#include "output/help.h"

#include <string>

namespace galvora::cli {

namespace {

const char* const kProgram =
    "Przykłady:\n"
    "  galvora-cli 25 H7        otwór H7 o wymiarze 25 mm\n"
    "  galvora-cli 10,5 js6     wałek js6 (przecinek lub kropka dziesiętna)\n"
    "  galvora-cli 50 H7/g6     pasowanie: otwór, potem wałek\n"
    "  galvora-cli 25H7         jak na rysunku; także Ø25 H7, ⌀50 H7/g6\n"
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
    "Zły wiersz nie przerywa wsadu. Kod wyjścia wsadu to najpoważniejszy kod\n"
    "wiersza w kolejności 3, 2, 1, 4, 0: zły wiersz (2) przeważa nad wymiarem\n"
    "poza tolerancją (4). Pliki dravimor.dan i pas_vek.dan są czytane raz na\n"
    "cały wsad: wsad to jedna chwila.\n"
    "\n"
    "Tabela --tsv (także dla jednego wywołania) ma te same kolumny dla każdego\n"
    "polecenia: zapytanie, status, wymiar, otwór i wałek (klasa, odchyłki,\n"
    "wymiary graniczne), luzy i wciski, rodzaj, tolerancje ogólne, uwagi, błąd,\n"
    "potem kolumny doboru i sprawdzania: wiersz, pasowanie, IT otworu, IT wałka,\n"
    "zapas dolny, zapas górny, katalog, dokładnie, dla otworu i wałka zmierzony\n"
    "wymiar, wynik, do max, do min, część tolerancji, na końcu luz/wcisk i\n"
    "w granicach pasowania. Wiersz tabeli na każde pasowanie (dobierz), klasę\n"
    "(klasa, ogolne) i zmierzony wymiar lub parę (sprawdz).\n"
    "\n"
    "Wszystkie wartości w mm. Rodzaj pasowania (luźne, mieszane, ciasne) wynika z\n"
    "luzów i wcisków przy tym wymiarze; gdy katalog pasowań normalnych podaje\n"
    "inny, jest podany obok. Uwagi (np. klasy nie stosowane do 1 mm) następują\n"
    "po wartościach jako wiersze \"uwaga: ...\", w JSON jako \"notes\".\n"
    "\n"
    "Kod wyjścia:\n"
    "  0  odpowiedź podana\n"
    "  1  wymiar pusty, nie będący liczbą albo poza zakresem, albo brak wartości\n"
    "     dla klasy (komunikat z przyczyną na stderr, np. do jakich wymiarów\n"
    "     klasa ma odchyłki);\n"
    "     ogolne: norma nie podaje wartości dla którejś z klas\n"
    "     pasowanie z jedną stroną bez wartości podaje drugą stronę i uwagę\n"
    "  2  błędne wywołanie: brak argumentów, nieznana opcja, nieznana litera,\n"
    "     klasa IT spoza 1–18, błędne oznaczenie klasy lub pasowania\n"
    "  3  nie można odczytać pliku danych dravimor.dan albo jest uszkodzony\n"
    "     (komunikat podaje plik i przyczynę, np. File not found)\n"
    "  5  nie można zapisać wyniku (np. brak miejsca na dysku)\n"
    "Z --json błąd jest także na standardowym wyjściu, jako obiekt ze \"status\",\n"
    "\"code\" (np. size_out_of_range, no_value, file_failed), \"reason\" (gdy\n"
    "jest, np. not_at_this_size) i \"error\", jak w wierszu wsadu.\n"
    "\n"
    "Pliki dravimor.dan i pas_vek.dan są szukane w katalogu bieżącym, potem obok\n"
    "programu, potem w ../share/galvora względem programu.\n"
    "\n"
    "Dobór z wymagań i sprawdzanie wymiarów (szczegóły: galvora-cli POLECENIE --help):\n"
    "  galvora-cli [--json] dobierz SIZE MIN..MAX [--katalog] [--preferowane]\n"
    "              [--baza otwor|walek|dowolna] [--it OD..DO] [--wykluczone]\n"
    "      pasowania, których luz mieści się w MIN..MAX µm (ujemny: wcisk),\n"
    "      domyślnie otwór H z każdym wałkiem, IT5–IT11\n"
    "  galvora-cli [--json] klasa SIZE otwor|walek DOLNA..GORNA\n"
    "      klasy, których pole leży w wymaganych odchyłkach (µm)\n"
    "  galvora-cli [--json] sprawdz SIZE CLASS VALUE...\n"
    "  galvora-cli [--json] sprawdz SIZE HOLE/SHAFT OTWÓR:WAŁEK...\n"
    "      zmierzone wymiary (mm) wobec klasy albo pary wobec pasowania, np.\n"
    "      sprawdz 25 H7/g6 25,013:24,985; kod wyjścia 4, gdy któryś wymiar jest\n"
    "      poza tolerancją";

const char* const kSearchStatuses =
    "Kod wyjścia: 0 wynik podany; 1 nic nie spełnia wymagania (dobierz, klasa)\n"
    "albo wymiar poza zakresem; 2 błędne wywołanie; 3 błąd pliku danych;\n"
    "4 (sprawdz) co najmniej jeden wymiar poza tolerancją; 5 błąd zapisu wyniku.";

} // namespace

command::HelpFooters help_footers()
{
    command::HelpFooters f;
    f.program = kProgram;
    f.dobierz = std::string("Kolejność: najpierw uprzywilejowane pasowania katalogu, potem najgrubsze (największa\n"
                            "suma tolerancji otworu i wałka: najtańsze), potem najlepiej wyśrodkowane, potem\n"
                            "grubszy otwór. Gdy żadne nie spełnia wymagania: kod 1 i najbliższe pasowania\n"
                            "z tym, o ile wychodzą poza wymaganie.\n\n"
                            "Przykłady:\n"
                            "  galvora-cli dobierz 40 20..60            luz od 20 do 60 µm\n"
                            "  galvora-cli dobierz 40 -60..-20          wcisk od 20 do 60 µm\n"
                            "  galvora-cli dobierz 40 ..60 --katalog    luz do 60 µm, pasowania katalogu\n\n") +
                kSearchStatuses;
    f.klasa = std::string("Najpierw klasa dokładnie równa wymaganiu, potem najgrubsze, potem najlepiej\n"
                          "wyśrodkowane.\n\n"
                          "Przykład:\n"
                          "  galvora-cli klasa 25 otwor 0..21        daje H7 (dokładnie), potem G6, H6, ...\n\n") +
              kSearchStatuses;
    f.sprawdz = "Dla każdego wymiaru: w tolerancji (z odległością od obu granic w µm i częścią\n"
                "wykorzystanej tolerancji), za duży albo za mały (o ile µm). Przy pasowaniu każda\n"
                "para OTWÓR:WAŁEK: otwór i wałek wobec swoich klas, a gdy podano oba, ich luz\n"
                "(ujemny to wcisk) wobec luzu pasowania od Lmin do Lmax.\n\n"
                "Przykłady:\n"
                "  galvora-cli sprawdz 25 H7 25,013 25,022\n"
                "  galvora-cli sprawdz 25 H7/g6 25,013:24,985 25,02: :24,99\n\n"
                "Kod wyjścia: 0 każdy wymiar w tolerancji; 4 co najmniej jeden poza nią;\n"
                "1 wymiar nominalny poza zakresem albo klasa bez wartości; 2 błędne wywołanie;\n"
                "3 błąd pliku danych; 5 błąd zapisu wyniku.";
    return f;
}

} // namespace galvora::cli
