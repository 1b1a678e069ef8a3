#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace quill {

// The engines' one rule for deletions from inside notifications. While an engine call that
// may run application code is in progress (a Call on the stack), an object that leaves the
// model is kept here, unlinked, and freed when the outermost call returns; with no call in
// progress it is freed at once. So no frame of the engine's stack is left holding a freed
// object, however the application answers.
template <class... T>
class DeferredFree {
public:
    DeferredFree() = default;
    DeferredFree(const DeferredFree&) = delete;
    DeferredFree& operator=(const DeferredFree&) = delete;
    ~DeferredFree() { FreeNow(); }

    // Marks an engine call in progress for its scope.
    class Call {
    public:
        explicit Call(DeferredFree& owner) noexcept : m_owner(owner) { ++m_owner.m_depth; }
        ~Call() {
            if (--m_owner.m_depth == 0) {
                m_owner.FreeNow();
            }
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        DeferredFree& m_owner;
    };

    // Room for `more` objects of kind U, made before they leave the model, so that keeping
    // them cannot fail half-way through a removal. Needs no room while no call is running.
    template <class U>
    void Reserve(std::size_t more) {
        auto& list = std::get<std::vector<std::unique_ptr<U>>>(m_kept);
        if (m_depth > 0 && list.capacity() - list.size() < more) {
            // Grown as a vector grows, so that removing one object at a time stays linear.
            list.reserve(std::max(list.size() + more, 2 * list.capacity()));
        }
    }

    // Keeps the object until the outermost call returns, in room that Reserve made; with no
    // call running it goes at once.
    template <class U>
    void Free(std::unique_ptr<U> object) noexcept {
        if (m_depth > 0 && object) {
            std::get<std::vector<std::unique_ptr<U>>>(m_kept).push_back(std::move(object));
        }
    }

    bool InCall() const noexcept { return m_depth > 0; }

    // Frees what is kept, in the order of the kinds. Each list is taken first: freeing may
    // release wrappers, and nothing freed may find itself still listed.
    void FreeNow() noexcept {
        std::apply([](auto&... lists) { (Release(lists), ...); }, m_kept);
    }

private:
    template <class List>
    static void Release(List& list) noexcept {
        const List taken = std::move(list);
        list.clear();
    }

    int m_depth = 0;
    std::tuple<std::vector<std::unique_ptr<T>>...> m_kept;
};

}  // namespace quill
