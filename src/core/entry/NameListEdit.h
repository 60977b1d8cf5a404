#pragma once
// The name list editor's list operations, without a list box: a list of CP932
// names, whether it changed since it was loaded, and the one sort direction the
// whole program shares.
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/ProgramFiles.h"

namespace solbeck {

namespace names {

// What the editor shows for each list (its file: NameListFileName).
struct ListKind {
    const char* CaptionPrefix;  // UTF-8
    const char* FieldLabel;     // UTF-8
    int HelpContext;
};
const ListKind& KindOf(NameField list);

// A name a list file can keep: not empty, and not only of bytes 32 or less
// (reading a list trims those away and stops at an empty line).
bool IsStorableName(std::string_view name);

// Whether the next sort is descending. One flag for the whole run, shared by
// every list and every opening of the editor; false at start.
bool& SortDescending();

class NameList {
public:
    std::vector<std::string> Names;
    bool Changed = false;

    // Appends name unless it is not storable or the list already holds the same
    // text (case-sensitive). True when added.
    bool Add(std::string_view name);
    // Replaces entry index (no duplicate test). True when replaced.
    bool Modify(int index, std::string_view name);
    // Sorts in the shared direction, then flips it. Changed is left alone.
    void Sort();
    // Removes the entries at the given positions. True when any was removed.
    bool Delete(std::vector<int> positions);
    // The position of an entry equal to name (case-sensitive), or -1.
    int IndexOf(std::string_view name) const;
};

}  // namespace names

}  // namespace solbeck
