// Prints what a data file holds: datsummary FILE...
#include "tools/datgen/DatSummary.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: datsummary FILE...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i)
        status |= voskar::datgen::inspect(argv[i], std::cout, std::cerr);
    return status;
}
