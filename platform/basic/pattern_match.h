// The runtime's pattern match, without regard to letter case (ASCII):
//   *        any run of characters, also none
//   ?        any one character
//   #        one digit 0-9
//   [list]   one character of the list; ranges as "a-z"; "[]" stands for no
//            character at all (it takes none)
//   [!list]  one character not in the list
// Any other character matches itself. A malformed pattern (a "[" without
// "]", a descending range) matches nothing; the function never throws.
#pragma once

#include <string_view>

namespace basic {

bool matches_pattern(std::string_view text, std::string_view pattern);

}  // namespace basic
