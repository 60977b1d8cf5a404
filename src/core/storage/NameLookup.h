#pragma once
// Finding a name in a list the way the entry window matches a stored name to
// its list: the user locale's comparison, ignoring letter case.
#include <string>
#include <string_view>
#include <vector>

namespace solbeck {

// Index of the first name equal to name ignoring letter case, or -1.
int FindName(const std::vector<std::string>& names, std::string_view name);

}  // namespace solbeck
