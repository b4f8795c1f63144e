#include "platform/basic/pattern_match.h"

#include <algorithm>
#include <vector>

namespace basic {
namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

enum class Kind { kLiteral, kAny, kOne, kDigit, kList, kEmptyList };

struct Token {
    Kind kind = Kind::kLiteral;
    char literal = 0;
    bool negated = false;
    std::string_view list;  // the text between "[" (or "[!") and "]"
};

// Splits the pattern; false for a malformed one.
bool tokenize(std::string_view pattern, std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        Token t;
        if (c == '*') {
            t.kind = Kind::kAny;
        } else if (c == '?') {
            t.kind = Kind::kOne;
        } else if (c == '#') {
            t.kind = Kind::kDigit;
        } else if (c == '[') {
            const std::size_t close = pattern.find(']', i + 1);
            if (close == std::string_view::npos) return false;
            std::string_view body = pattern.substr(i + 1, close - i - 1);
            if (body.empty()) {
                t.kind = Kind::kEmptyList;
            } else {
                t.kind = Kind::kList;
                if (body[0] == '!') {
                    t.negated = true;
                    body.remove_prefix(1);
                }
                for (std::size_t k = 0; k + 2 < body.size(); ++k) {
                    if (body[k + 1] == '-' && fold(body[k]) > fold(body[k + 2])) return false;
                }
                t.list = body;
            }
            i = close;
        } else {
            t.literal = c;
        }
        tokens.push_back(t);
    }
    return true;
}

bool in_list(std::string_view list, char c) {
    const char x = fold(c);
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (k + 2 < list.size() && list[k + 1] == '-') {
            if (x >= fold(list[k]) && x <= fold(list[k + 2])) return true;
            k += 2;
        } else if (fold(list[k]) == x) {
            return true;
        }
    }
    return false;
}

bool matches_one(const Token& t, char c) {
    switch (t.kind) {
        case Kind::kLiteral: return fold(t.literal) == fold(c);
        case Kind::kOne: return true;
        case Kind::kDigit: return c >= '0' && c <= '9';
        case Kind::kList: return in_list(t.list, c) != t.negated;
        default: return false;
    }
}

}  // namespace

bool matches_pattern(std::string_view text, std::string_view pattern) {
    std::vector<Token> tokens;
    if (!tokenize(pattern, tokens)) return false;
    // Dynamic programming over (token, position): linear memory, no
    // backtracking blow-up on patterns with many "*".
    std::vector<char> reach(text.size() + 1, 0), next(text.size() + 1, 0);
    reach[0] = 1;
    for (const Token& t : tokens) {
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t p = 0; p <= text.size(); ++p) {
            if (!reach[p]) continue;
            if (t.kind == Kind::kAny) {
                for (std::size_t q = p; q <= text.size(); ++q) next[q] = 1;
                break;
            }
            if (t.kind == Kind::kEmptyList) {
                next[p] = 1;
            } else if (p < text.size() && matches_one(t, text[p])) {
                next[p + 1] = 1;
            }
        }
        reach.swap(next);
    }
    return reach[text.size()] != 0;
}

}  // namespace basic
