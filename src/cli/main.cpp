/*
 * Starts the tool: installs the message catalogue before anything is printed, takes the arguments
 * after the program name and returns RunMarloTool's exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/marlo_tool.h"
#include "cli/program_invocation.h"
#include "cli/tool_catalogue.h"

int main(int argc, char** argv) {
    marlo::UseToolCatalogue();
    const std::vector<std::string> args = marlo::ProgramArguments(argc, argv);
    return marlo::RunMarloTool(args, std::cout, std::cerr);
}
