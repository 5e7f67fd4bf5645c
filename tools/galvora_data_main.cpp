// galvora-data: builds, lists and checks the program's two data files.
#include "data_command.h"

#include <iostream>

int main(int argc, char** argv)
{
    return galvora::data::run_data_command(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
