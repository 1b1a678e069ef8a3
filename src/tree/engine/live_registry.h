#pragma once
#include <unordered_set>

namespace quill::tree {

// The engine objects that exist now. Handles and pointers that cross the interfaces are
// looked up here before they are used, so a stale or foreign value is refused at constant
// cost without being dereferenced. Everything runs on the host's user-interface thread.
template <class T>
class LiveSet {
public:
    static bool Contains(const void* object) noexcept {
        return object != nullptr && Objects().count(static_cast<const T*>(object)) != 0;
    }
    static void Add(const T* object) { Objects().insert(object); }
    static void Remove(const T* object) noexcept { Objects().erase(object); }

private:
    static std::unordered_set<const T*>& Objects() noexcept {
        static std::unordered_set<const T*> objects;
        return objects;
    }
};

}  // namespace quill::tree
