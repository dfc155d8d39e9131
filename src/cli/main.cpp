#include <iostream>
#include <string>
#include <vector>

#include "cli/marlo_tool.h"
#include "cli/tool_catalogue.h"

int main(int argc, char** argv) {
    marlo::UseToolCatalogue();
    std::vector<std::string> args(argv + 1, argv + argc);
    return marlo::RunMarloTool(args, std::cout, std::cerr);
}
