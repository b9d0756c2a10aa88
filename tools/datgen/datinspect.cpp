// Prints what a data file holds: datinspect FILE...
#include "tools/datgen/DatInspector.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: datinspect FILE...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i)
        status |= voskar::datgen::inspect(argv[i], std::cout, std::cerr);
    return status;
}
