/*
 * Tests reading and writing delimited text tables. ReadDelimitedTable guesses the delimiter from
 * the text, handles quoted cells, a byte-order mark, CR, LF and CRLF line ends, and numbers each
 * record by the line it started on. Malformed text is refused with the row, the column and a
 * reason. WriteDelimitedTable quotes only the cells that need it, and its output reads back to the
 * same cells. TableProblemText turns a problem into the message shown to the user.
 */
#include "files/delimited_table.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Keeps only the cells of each record, so cases can compare text without row numbers.
Records CellsOf(const DelimitedTable& table) {
    Records records;
    for (const DelimitedRecord& record : table.Records)
        records.push_back(record.Cells);
    return records;
}

TEST(DelimitedTable, ReadsWhatSpreadsheetsWrite) {
    // Among the cases, a tie between comma and semicolon counts picks the semicolon. Delimiters
    // inside quotes are not counted. A blank line becomes a record of one empty cell. The last
    // line needs no line break.
    const struct {
        const char* name;
        std::string text;
        char delimiter;
        Records records;
    } cases[] = {
        {"comma", "Key,Label\nKey1,Cola\n", ',', {{"Key", "Label"}, {"Key1", "Cola"}}},
        {"semicolon keeps commas",
         "Key;Label\r\nKey1;0,5 l\r\n",
         ';',
         {{"Key", "Label"}, {"Key1", "0,5 l"}}},
        {"tab keeps commas and semicolons",
         "Key\tLabel\nKey1\ta,b;c\n",
         '\t',
         {{"Key", "Label"}, {"Key1", "a,b;c"}}},
        {"delimiter inside quoted header names is not counted",
         "\"a;b\",c,d\n",
         ',',
         {{"a;b", "c", "d"}}},
        {"tie goes to semicolon over comma", "a;b,c\n", ';', {{"a", "b,c"}}},
        {"one column", "Key\nKey1\n", ',', {{"Key"}, {"Key1"}}},
        {"byte-order mark",
         "\xEF\xBB\xBFKey,Label\nKey1,x",
         ',',
         {{"Key", "Label"}, {"Key1", "x"}}},
        {"quotes, doubled quotes, delimiter inside",
         "a,\"say \"\"hi\"\", ok\",\"\"\n",
         ',',
         {{"a", "say \"hi\", ok", ""}}},
        {"quote inside an unquoted cell stays", "a,5\" disk\n", ',', {{"a", "5\" disk"}}},
        {"empty cells and a trailing delimiter", "a,,\n,b,\n", ',', {{"a", "", ""}, {"", "b", ""}}},
        {"blank line is one empty cell", "a\n\nb\n", ',', {{"a"}, {""}, {"b"}}},
        {"lone CR ends a line", "a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}},
        {"empty text", "", ',', {}},
        {"UTF-8 text",
         "Key,Label\nKey1,\xE6\x94\xB6\xE9\x93\xB6\n",
         ',',
         {{"Key", "Label"}, {"Key1", "\xE6\x94\xB6\xE9\x93\xB6"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DelimitedReadResult read = ReadDelimitedTable(c.text);
        // On failure the assertion message shows the reader's own problem text.
        ASSERT_TRUE(read.Ok) << TableProblemText(read.Problem);
        EXPECT_EQ(read.Table.Delimiter, c.delimiter);
        EXPECT_EQ(CellsOf(read.Table), c.records);
    }
}

TEST(DelimitedTable, RowsAreNumberedAsTheSpreadsheetShowsThem) {
    // CRLF ends a line once, so the lines are h, blank, x and y, numbered 1 to 4; x is row 3, not
    // row 4.
    const DelimitedReadResult read = ReadDelimitedTable("h\r\n\r\nx\ny");
    ASSERT_TRUE(read.Ok);
    ASSERT_EQ(read.Table.Records.size(), 4u);
    EXPECT_EQ(read.Table.Records[2].Row, 3);
    EXPECT_EQ(read.Table.Records[3].Row, 4);
}

TEST(DelimitedTable, RefusalsNameRowAndColumn) {
    const struct {
        const char* name;
        std::string text;
        int row, column;
        const char* reasonStart;
    } cases[] = {
        {"line break in quotes", "a,b\nx,\"one\ntwo\"\n", 2, 2, "a cell may not hold a line break"},
        {"CR in quotes", "a,b\nx,\"one\rtwo\"\n", 2, 2, "a cell may not hold a line break"},
        {"quote never closed", "a,b\nx,y\nz,\"open", 3, 2, "the quote that opens"},
        {"text after closing quote", "a;b;c\n1;2;\"x\"y\n", 2, 3, "text follows the closing quote"},
        {"not UTF-8", "a,b\nx,caf\xE9\n", 2, 2, "the text is not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DelimitedReadResult read = ReadDelimitedTable(c.text);
        ASSERT_FALSE(read.Ok);
        EXPECT_EQ(read.Problem.Row, c.row);
        EXPECT_EQ(read.Problem.Column, c.column);
        // rfind with position 0 checks that the reason starts with the expected words.
        EXPECT_EQ(read.Problem.Reason.rfind(c.reasonStart, 0), 0u) << read.Problem.Reason;
    }
}

TEST(DelimitedTable, WriterQuotesOnlyWhatNeedsItAndReadsBack) {
    const Records records = {
        {"Key", "Label", "Image"},
        {"Key1", "plain", ""},
        {"Key2", "a,b", "say \"hi\""},
        {"Key3", " padded ", "semi;colon"},
    };
    // Only a cell holding the delimiter or a quote, or with leading or trailing spaces, is quoted,
    // and quotes are doubled. "semi;colon" stays bare under a comma, and an empty cell writes
    // nothing.
    const std::string comma = WriteDelimitedTable(records, ',');
    EXPECT_EQ(comma,
              "Key,Label,Image\n"
              "Key1,plain,\n"
              "Key2,\"a,b\",\"say \"\"hi\"\"\"\n"
              "Key3,\" padded \",semi;colon\n");
    const std::string tab = WriteDelimitedTable(records, '\t');
    EXPECT_EQ(tab.substr(tab.rfind("Key3")), "Key3\t\" padded \"\tsemi;colon\n");
    // Reading back also checks that the delimiter guess finds comma and tab from the written text
    // alone.
    for (const std::string& text : {comma, tab}) {
        const DelimitedReadResult read = ReadDelimitedTable(text);
        ASSERT_TRUE(read.Ok);
        EXPECT_EQ(CellsOf(read.Table), records);
    }
}

TEST(DelimitedTable, ProblemTextNamesTheColumnWhenKnown) {
    // The column's name is used when one is given, otherwise its number; column 0 drops the column
    // from the message.
    EXPECT_EQ(TableProblemText({5, 7, "Width", "too wide"}), "row 5, column Width: too wide");
    EXPECT_EQ(TableProblemText({3, 2, "", "odd"}), "row 3, column 2: odd");
    EXPECT_EQ(TableProblemText({4, 0, "", "short"}), "row 4: short");
}

}  // namespace
}  // namespace marlo
