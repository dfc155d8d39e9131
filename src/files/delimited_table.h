#pragma once

// Tables as spreadsheets save them: comma-, semicolon- or tab-separated text, one record a line.

#include <string>
#include <string_view>
#include <vector>

namespace marlo {

// Where a table went wrong: the row as a spreadsheet numbers it (the header is row 1) and the
// column, counted from 1 and named when known. Row 0: the table as a whole.
struct TableProblem {
    int Row = 0;
    int Column = 0;
    std::string ColumnName;
    std::string Reason;
};

// "row 5, column Width: ...", "row 3, column 2: ...".
std::string TableProblemText(const TableProblem& problem);

struct DelimitedRecord {
    int Row = 0;  // its line in the text
    std::vector<std::string> Cells;
};

struct DelimitedTable {
    char Delimiter = ',';
    std::vector<DelimitedRecord> Records;  // every line, blank ones included, header first
};

struct DelimitedReadResult {
    bool Ok = false;
    DelimitedTable Table;
    TableProblem Problem;
};

// Reads UTF-8 text, with or without a byte-order mark. The delimiter is the one of comma,
// semicolon and tab that the header row (the first line) holds most often outside quotes; ties
// go to tab, then semicolon. A cell in double quotes may hold the delimiter and doubled quotes
// (one quote each); quotes inside an unquoted cell are kept as they are. Lines end in LF, CR LF
// or CR. Refused, naming row and column: a line break inside quotes, text after a closing quote,
// a quote never closed, bytes that are not UTF-8.
DelimitedReadResult ReadDelimitedTable(std::string_view text);

// One record a line, each line ending in LF, cells quoted only where the reader needs it (the
// delimiter, a quote, a line break) or a spreadsheet would trim them (blanks at either end).
std::string WriteDelimitedTable(const std::vector<std::vector<std::string>>& records,
                                char delimiter);

}  // namespace marlo
