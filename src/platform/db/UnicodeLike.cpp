#include "platform/db/UnicodeLike.h"

#include <QList>

#include <sqlite3.h>

#include <vector>

namespace db {

namespace {

// One element of a pattern: a literal character, one of any character, or
// any run.
struct Piece {
    enum Kind { Literal, One, Run } kind;
    char32_t ch = 0;
};

std::vector<Piece> parse(const std::u32string& pattern, char32_t escape, bool hasEscape)
{
    std::vector<Piece> pieces;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (hasEscape && c == escape && i + 1 < pattern.size())
            pieces.push_back({Piece::Literal, pattern[++i]});
        else if (c == U'%')
            pieces.push_back({Piece::Run, 0});
        else if (c == U'_')
            pieces.push_back({Piece::One, 0});
        else
            pieces.push_back({Piece::Literal, c});
    }
    return pieces;
}

// Iterative wildcard match with one back-track point for the last run.
bool match(const std::vector<Piece>& p, const std::u32string& t)
{
    size_t pi = 0, ti = 0;
    size_t starP = std::u32string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi].kind == Piece::Run) {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && (p[pi].kind == Piece::One || p[pi].ch == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Piece::Run)
        ++pi;
    return pi == p.size();
}

std::u32string folded(const QString& text)
{
    const QList<uint> codes = text.toCaseFolded().toUcs4();
    return std::u32string(codes.begin(), codes.end());
}

QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

// The compared text folded. Most texts are plain ASCII, which folds byte by
// byte; converting every row's columns through QString made the search ten
// times slower than the engine's own LIKE.
std::u32string foldedValue(sqlite3_value* value)
{
    const auto* bytes = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    std::u32string text(size_t(size), U'\0');
    for (int i = 0; i < size; ++i) {
        const unsigned char c = bytes[i];
        if (c >= 0x80)
            return folded(textOf(value));
        text[size_t(i)] = char32_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return text;
}

// A pattern parsed once per statement: SQLite keeps it beside the pattern
// argument for as long as that argument stays the same (a bound term does
// for every row).
struct ParsedPattern {
    QChar escape;
    std::vector<Piece> pieces;
};

std::vector<Piece> parsePattern(const QString& pattern, QChar escape)
{
    const std::u32string e = escape.isNull() ? std::u32string() : folded(QString(escape));
    return parse(folded(pattern), e.empty() ? 0 : e.front(), !e.empty());
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // like(pattern, text[, escape]); Null in, Null out.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.front();
    }
    auto* parsed = static_cast<ParsedPattern*>(sqlite3_get_auxdata(context, 0));
    ParsedPattern local;
    if (!parsed || parsed->escape != escape) {
        local = {escape, parsePattern(textOf(argv[0]), escape)};
        sqlite3_set_auxdata(context, 0, new ParsedPattern(local),
                            [](void* p) { delete static_cast<ParsedPattern*>(p); });
        parsed = &local;
    }
    sqlite3_result_int(context, match(parsed->pieces, foldedValue(argv[1])) ? 1 : 0);
}

} // namespace

bool LikeMatches(const QString& pattern, const QString& text, QChar escape)
{
    return match(parsePattern(pattern, escape), folded(text));
}

void InstallUnicodeLike(sqlite3* handle)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "like", 2, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(handle, "like", 3, flags, nullptr, like, nullptr, nullptr);
}

} // namespace db
