// galvora-data: builds, lists and checks the program's two data files.
#include "data_command.h"

#include "command/program_arguments.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // A listing byte for byte as on Linux, to compare with its source.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return galvora::data::run_data_command(galvora::program_arguments(argc, argv), std::cout, std::cerr);
}
