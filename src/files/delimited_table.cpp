/*
 * Reads and writes delimited text tables. ReadDelimitedTable strips a leading byte-order mark,
 * picks the delimiter from the first line and hands the text to Reader. Reader walks the text once
 * by position, cell by cell, closing a record at each line end, and stops at the first malformed
 * cell with its row and column. WriteDelimitedTable is the inverse, quoting a cell only where
 * NeedsQuotes finds a character the reader would misread or that a spreadsheet would trim.
 */
#include "files/delimited_table.h"

#include <array>

#include "model/user_text.h"
#include "model/utf8.h"

namespace marlo {
namespace {

// Removed only at the very start of the text, before the delimiter is chosen.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// The delimiter the first line uses most often outside quotes.
char FindDelimiter(std::string_view text) {
    constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};  // ties go to the first
    std::array<int, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        // A quote toggles the state, so a line end inside quotes does not stop the count; only one
        // outside quotes ends the first line.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (IsLineEnd(c))
                break;
            for (size_t i = 0; i < kCandidates.size(); ++i)
                counts[i] += c == kCandidates[i];
        }
    }
    // A candidate replaces the best only with a strictly higher count, so ties keep the earlier
    // one. For example, 2 tabs and 2 semicolons give tab, and no candidate at all gives comma.
    size_t best = kCandidates.size() - 1;  // comma when the line has none
    int bestCount = 0;
    for (size_t i = 0; i < kCandidates.size(); ++i) {
        if (counts[i] > bestCount) {
            best = i;
            bestCount = counts[i];
        }
    }
    return kCandidates[best];
}

class Reader {
public:
    Reader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    DelimitedReadResult Read() {
        DelimitedReadResult result;
        result.Table.Delimiter = delimiter_;
        DelimitedRecord record{row_, {}};
        while (pos_ < text_.size()) {
            std::string cell;
            // Columns are numbered from 1 for problem reports: the cell about to be read is number
            // size + 1.
            if (!ReadCell(cell, static_cast<int>(record.Cells.size()) + 1)) {
                result.Problem = problem_;
                return result;
            }
            record.Cells.push_back(std::move(cell));
            if (pos_ < text_.size() && text_[pos_] == delimiter_) {
                ++pos_;
                if (pos_ == text_.size())
                    record.Cells.emplace_back();  // a delimiter ends the text: one empty cell
                continue;
            }
            // A line end or the end of the text closes the record.
            if (pos_ < text_.size()) {
                // CR LF counts as one line end; a lone CR or LF is one as well.
                if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
                    ++pos_;
                ++pos_;
            }
            result.Table.Records.push_back(std::move(record));
            // Cells cannot hold line breaks, so counting records counts lines, and Row is the
            // record's line.
            record = DelimitedRecord{++row_, {}};
        }
        // Only a last line without a line end is still open here; a trailing line end adds no
        // empty record.
        if (!record.Cells.empty())
            result.Table.Records.push_back(std::move(record));
        result.Ok = true;
        return result;
    }

private:
    // Records the position and leaves ColumnName empty; Read copies problem_ into the result.
    bool Fail(int column, std::string reason) {
        problem_ = {row_, column, {}, std::move(reason)};
        return false;
    }

    // Requires pos_ < text size, which Read's loop guarantees. An empty or blank line yields a
    // single empty cell.
    bool ReadCell(std::string& cell, int column) {
        if (text_[pos_] != '"') {
            const size_t start = pos_;
            while (pos_ < text_.size() && text_[pos_] != delimiter_ && !IsLineEnd(text_[pos_]))
                ++pos_;
            cell.assign(text_.substr(start, pos_ - start));
            // Unquoted cells keep any quotes inside them as plain characters.
            return CheckText(cell, column);
        }
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size())
                return Fail(column, Tr("the quote that opens this cell is never closed"));
            const char c = text_[pos_];
            if (IsLineEnd(c))
                return Fail(column, Tr("a cell may not hold a line break"));
            ++pos_;
            if (c != '"') {
                cell += c;
                continue;
            }
            // A doubled quote inside quotes stands for one quote, for example "a""b" reads as a"b.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                cell += '"';
                ++pos_;
                continue;
            }
            // A closing quote must be followed by the delimiter, a line end or the end of the
            // text.
            if (pos_ < text_.size() && text_[pos_] != delimiter_ && !IsLineEnd(text_[pos_]))
                return Fail(column, Tr("text follows the closing quote (write a quote inside a "
                                       "quoted cell as two quotes)"));
            return CheckText(cell, column);
        }
    }

    // UTF-8 is checked on the unquoted cell text, after doubled quotes are collapsed.
    bool CheckText(const std::string& cell, int column) {
        if (!IsValidUtf8(cell))
            return Fail(column, Tr("the text is not UTF-8 (save the table as UTF-8)"));
        return true;
    }

    std::string_view text_;
    char delimiter_;
    size_t pos_ = 0;
    // Starts at 1 so that the header line is row 1, as a spreadsheet numbers it.
    int row_ = 1;
    TableProblem problem_;
};

bool NeedsQuotes(const std::string& cell, char delimiter) {
    // An empty cell is written as nothing between delimiters; the reader reads that back as an
    // empty cell.
    if (cell.empty())
        return false;
    if (cell.front() == ' ' || cell.front() == '\t' || cell.back() == ' ' || cell.back() == '\t')
        return true;
    for (const char c : cell) {
        if (c == delimiter || c == '"' || IsLineEnd(c))
            return true;
    }
    return false;
}

}  // namespace

// A named column is preferred over a column number; Row 0 or below gives the bare reason.
std::string TableProblemText(const TableProblem& problem) {
    if (problem.Row <= 0)
        return problem.Reason;
    // Translators: where a key table has a problem, then the problem.
    if (!problem.ColumnName.empty())
        return Tr("row %1, column %2: %3", problem.Row, problem.ColumnName, problem.Reason);
    if (problem.Column > 0)
        return Tr("row %1, column %2: %3", problem.Row, problem.Column, problem.Reason);
    return Tr("row %1: %2", problem.Row, problem.Reason);
}

DelimitedReadResult ReadDelimitedTable(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    // The delimiter is chosen from the text after the mark is removed.
    return Reader(text, FindDelimiter(text)).Read();
}

std::string WriteDelimitedTable(const std::vector<std::vector<std::string>>& records,
                                char delimiter) {
    std::string text;
    for (const std::vector<std::string>& record : records) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += delimiter;
            const std::string& cell = record[i];
            if (!NeedsQuotes(cell, delimiter)) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char c : cell) {
                // Each quote is doubled, the form ReadCell collapses back to one.
                if (c == '"')
                    text += '"';
                text += c;
            }
            text += '"';
        }
        // Every record ends in LF, the last included, so the reader sees no extra record.
        text += '\n';
    }
    return text;
}

}  // namespace marlo
