#pragma once

// The functions behind the `marlo` commands; the command table (command_table.cpp) names them.
// Each returns the exit code (cli/marlo_tool.h) and writes results to out, failures to err.

#include <iosfwd>

#include "cli/command_args.h"

namespace marlo {

int RunShow(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunCheck(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunExport(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunReports(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunTable(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunGrid(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunConvert(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunWrite(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunRead(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDiff(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunVerify(const CommandArgs& args, std::ostream& out, std::ostream& err);
int RunDevices(const CommandArgs& args, std::ostream& out, std::ostream& err);

}  // namespace marlo
