#include <iostream>
#include <string>
#include <vector>

#include "cli/marlo_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return marlo::RunMarloTool(args, std::cout, std::cerr);
}
