#pragma once
#include <windows.h>

#include "QuillAll.h"
#include "module/com/com_ptr.h"
#include "module/com/object.h"
#include "module/com/threading.h"

namespace quill::com {

// An object whose interface continues a base interface that another class of the module
// implements in full: it holds an inner object of that class and passes every base method
// to it unchanged. The inner object lives exactly as long as the outer one and is never
// handed out. Derived makes it with static HRESULT CreateInner(ComPtr<Base>&).
template <class Derived, class Main, class Base>
class PassOnTo : public CoClass<Derived, BothThreading, Main, Base> {
    static_assert(std::is_base_of_v<Base, Main>, "the inner object serves a base of the main interface");

public:
    HRESULT FinalConstruct() { return Derived::CreateInner(m_pInnerItem); }
    void FinalRelease() { m_pInnerItem.Reset(); }

protected:
    Base* Inner() const noexcept { return m_pInnerItem.Get(); }

    template <class Method, class... Args>
    HRESULT PassOn(Method method, Args... args) {
        return m_pInnerItem ? (m_pInnerItem.Get()->*method)(args...) : E_UNEXPECTED;
    }

private:
    ComPtr<Base> m_pInnerItem;
};

// The passed-on methods of each base, listed from the type library.
template <class Derived, class Main, class Base>
class InnerObject;

template <class Derived, class Main>
class InnerObject<Derived, Main, ITLXTaskPanelItem> : public PassOnTo<Derived, Main, ITLXTaskPanelItem> {
public:
#include "pass_on_ITLXTaskPanelItem.inc"
};

template <class Derived, class Main>
class InnerObject<Derived, Main, ITLXTaskPanelItems> : public PassOnTo<Derived, Main, ITLXTaskPanelItems> {
public:
#include "pass_on_ITLXTaskPanelItems.inc"
};

// The tree tools pass on all but their first method, which each tool answers itself.
template <class Derived, class Main>
class InnerObject<Derived, Main, ITLXTreeToolItemBase> : public PassOnTo<Derived, Main, ITLXTreeToolItemBase> {
public:
#include "pass_on_ITLXTreeToolItemBase.inc"
};

}  // namespace quill::com
