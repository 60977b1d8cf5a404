#pragma once
// Name matching by the locale text comparison without running the collator per
// record and name: TextIds gives every distinct text an id once (texts the
// comparison calls equal share it), and NameIndex finds a name list's first
// entry equal to a text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/platform/Locale.h"

namespace solbeck {

// Gives texts that the locale comparison calls equal one id. A byte string
// seen before costs one probe of a flat hash table whose key bytes sit together
// in one arena (a record's names would otherwise be compared against bytes
// scattered over other records). A new byte string is placed in its
// EqualityGroup and compared with CompareText only against the earlier texts
// of that group, which are almost always none.
class TextIds {
public:
    explicit TextIds(std::size_t expected) {
        std::size_t n = 64;
        while (n < expected * 2) n *= 2;
        slots_.assign(n, Slot{});
    }

    int IdOf(std::string_view text) {
        const std::size_t hash = std::hash<std::string_view>{}(text);
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id < 0) break;
            if (slot.hash == hash && slot.length == text.size() &&
                arena_.compare(slot.offset, slot.length, text) == 0)
                return slot.id;
        }
        std::vector<Member>& group = groups_[locale_jp::EqualityGroup(text)];
        int id = -1;
        for (const Member& m : group)
            if (locale_jp::CompareText(text, std::string_view(arena_).substr(m.offset, m.length)) == 0) id = m.id;
        if (id < 0) {
            id = ids_++;
            spellings_.push_back(0);
        }
        ++spellings_[static_cast<std::size_t>(id)];
        group.push_back(Member{arena_.size(), text.size(), id});
        Insert(hash, text, id);
        return id;
    }
    int Size() const { return ids_; }
    // How many different byte strings have been given the id.
    int Spellings(int id) const { return spellings_[static_cast<std::size_t>(id)]; }

    // The id of a text equal to text, or -1 when none was given one; adds
    // nothing.
    int Find(std::string_view text) const {
        const std::size_t hash = std::hash<std::string_view>{}(text);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.id < 0) break;
            if (slot.hash == hash && slot.length == text.size() &&
                arena_.compare(slot.offset, slot.length, text) == 0)
                return slot.id;
        }
        const auto group = groups_.find(locale_jp::EqualityGroup(text));
        if (group == groups_.end()) return -1;
        for (const Member& m : group->second)
            if (locale_jp::CompareText(text, std::string_view(arena_).substr(m.offset, m.length)) == 0) return m.id;
        return -1;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t offset = 0;
        std::size_t length = 0;
        int id = -1;
    };

    void Insert(std::size_t hash, std::string_view text, int id) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].id >= 0) i = (i + 1) & mask;
        slots_[i] = Slot{hash, arena_.size(), text.size(), id};
        arena_.append(text);
        ++used_;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.id < 0) continue;
            std::size_t i = s.hash & mask;
            while (slots_[i].id >= 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    struct Member {
        std::size_t offset;  // in arena_
        std::size_t length;
        int id;
    };

    std::vector<Slot> slots_;
    std::string arena_;
    std::size_t used_ = 0;
    std::unordered_map<std::string, std::vector<Member>> groups_;
    std::vector<int> spellings_;  // by id
    int ids_ = 0;
};

class NameIndex {
public:
    explicit NameIndex(const std::vector<std::string>& names);

    // The first index whose name equals text, or -1 (also for an empty text).
    int IndexOf(std::string_view text);

private:
    TextIds ids_;
    std::vector<int> firstIndex_;  // by id; -1 for texts in no list entry
};

}  // namespace solbeck
