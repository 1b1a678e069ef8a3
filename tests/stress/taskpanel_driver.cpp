// The task panel: groups and their items through the object model's wrappers, against a
// list of what was added; wrappers are kept past their items and their panel.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include "stress/drivers.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

// Drives a task panel through its object model and holds the answers against a model of groups and
// items kept beside it. The constructor registers the actions; those that add, remove or rename
// change the panel first or together with m_groups and m_items, and Check later reads the panel
// back and compares. Adopt fills a newly placed panel, while Forget empties the old one and moves
// some of its wrappers to m_stale, from which Hostile and Stale draw. The adding actions ask
// Live() after the call and leave the model alone once the panel is gone.
VARIANT_BOOL AnyBool(Rng& rng) { return rng.Chance(50) ? VARIANT_TRUE : VARIANT_FALSE; }

// The position of a group in m_groups is the index the panel must give it, and the position of an
// id in items is that item's index. Order is therefore part of the model and not only the
// contents.
struct Group {
    long id;
    std::wstring caption;
    std::vector<long> items;  // in their order
};

// A template so that groups and items share it through whatever interface the caller holds. The
// pointer is dereferenced unchecked, so callers test for null first, and the result of GetCaption
// is not looked at: a failing call yields what the Text holds by then.
template <class I>
std::wstring CaptionOf(I* item) {
    Text text;
    item->GetCaption(text.Out());
    return text.Value();
}

// An item is recorded twice: its id and caption in m_items, its id again in the items of one
// group. A change to one must reach the other, because CheckItem takes ids from the group and
// looks them up with m_items.at, which throws for an id that is missing there.
class TaskPanelDriver final : public Driver {
public:
    // The actions are lambdas that capture this, so the object must stay where it was built for as
    // long as the base class holds them.
    TaskPanelDriver(Env& env, const RECT& slot) : Driver(env, "taskpanel", CLSID_TLXTaskPanel, slot, true) {
        Add(8, "add group", [this] { AddGroup(); });
        Add(40, "add item", [this] { AddItem(); });
        Add(20, "remove item", [this] { RemoveItem(); });
        Add(14, "caption", [this] { Caption(); });
        Add(14, "expand", [this] { Expand(); });
        Add(16, "settings", [this] { Settings(); });
        Add(10, "hostile", [this] { Hostile(); });
        Add(8, "stale", [this] { Stale(); });
    }

    // A closed range: a message is claimed as soon as its number lies between the two constants,
    // whether or not it has a name of its own.
    bool Claims(UINT message) const override {
        return message >= TLXTASKPANEL_MSG_GROUP_EXPAND && message <= TLXTASKPANEL_MSG_ITEM_CLICKED;
    }

    // m_panel goes as well as the old wrappers. It is null from here until Adopt sets it, and most
    // methods dereference it without a test.
    void DropStale() override {
        m_stale.clear();
        m_panel.Reset();
    }

    // The groups in the model's order, each at its index, and every item in the group and at
    // the index where the model put it: nothing but the calls below moves a group or an item.
    void Check() override {
        if (!Live()) {
            return;
        }
        // -1 is no possible count, so a call that fails and leaves the variable alone appears as a
        // mismatch and not as an empty panel.
        short count = -1;
        m_panel->GetGroupCount(&count);
        if (count != static_cast<short>(m_groups.size())) {
            return Fault("GetGroupCount answers %d, the model has %zu", count, m_groups.size());
        }
        // Groups are fetched by index and then asked for their id and index, so a group that sits
        // in the right place but reports a wrong index is caught too.
        for (std::size_t i = 0; i < m_groups.size(); ++i) {
            const Group& model = m_groups[i];
            const ComPtr<ITLXTaskPanelGroup> group = GroupAt(i);
            long id = 0;
            short index = -1;
            if (group) {
                group->GetID(&id);
                group->GetIndex(&index);
            }
            // The null test has to stand first, since CaptionOf would dereference the pointer.
            // With no group the message shows id 0 at index -1.
            if (!group || id != model.id || index != static_cast<short>(i) || CaptionOf(group.Get()) != model.caption) {
                return Fault("group %zu: id %ld at index %d, the model has %ld there with %s caption", i, id, index,
                             model.id, group && CaptionOf(group.Get()) == model.caption ? "this" : "another");
            }
            for (std::size_t j = 0; j < model.items.size(); ++j) {
                if (!CheckItem(model, j)) {
                    return;
                }
            }
        }
        // Holds the ids that Remove recorded last, 16 at most. It catches an item that has left
        // its group but can still be reached through the panel's lookup.
        for (const long id : m_removed) {
            ComPtr<ITLXTaskPanelGroupItem> found;
            m_panel->FindItem(id, &found);
            if (found) {
                return Fault("the removed item %ld is still found", id);
            }
        }
    }

private:
    // The limits turn one action into another: with 6 groups AddGroup adds an item instead, and
    // with 24 items AddItem removes one.
    static constexpr std::size_t kMaxGroups = 6;
    static constexpr std::size_t kMaxItems = 24;
    static constexpr std::size_t kMaxStale = 12;

    // Starts from the id alone and works upwards: FindItem gives the item, the item gives its
    // index and its group, the group its id. Lookup, order and the link back to the owner are thus
    // checked together. False means that a fault has been reported and that Check should stop, so
    // one broken item does not bring a fault for each item behind it.
    bool CheckItem(const Group& group, std::size_t j) {
        const long id = group.items[j];
        ComPtr<ITLXTaskPanelGroupItem> found;
        m_panel->FindItem(id, &found);
        // These starting values are no valid answers, since NewId gives ids from 1 up. An item
        // that is not found is reported as found 0 in group 0 at index -1.
        long foundId = 0;
        long owner = 0;
        short index = -1;
        if (found) {
            found->GetID(&foundId);
            found->GetIndex(&index);
            ComPtr<ITLXTaskPanelGroup> there;
            found->GetItemGroup(&there);
            if (there) {
                there->GetID(&owner);
            }
        }
        if (!found || foundId != id || owner != group.id || index != static_cast<short>(j)) {
            Fault("item %ld: found %ld in group %ld at index %d, the model has it in group %ld at %zu", id, foundId,
                  owner, index, group.id, j);
            return false;
        }
        if (CaptionOf(found.Get()) != m_items.at(id)) {
            Fault("item %ld has another caption than the model's", id);
            return false;
        }
        return true;
    }

    // The model's group that holds an item, null when none does.
    Group* GroupOf(long item) {
        // The pointer leads into m_groups and is good only until a group is added or the list is
        // cleared. An id is in one group at most, so the first hit is the answer.
        for (Group& group : m_groups) {
            if (std::find(group.items.begin(), group.items.end(), item) != group.items.end()) {
                return &group;
            }
        }
        return nullptr;
    }

    // The model is emptied before the first AddGroup, as entries of an earlier panel would count
    // against the limits and fail the next Check. A draw of 2 makes two groups and asks for four
    // items, but AddItem picks the group at random, so they need not be two in each.
    void Adopt() override {
        m_panel = m_placed.As<ITLXTaskPanel>();
        m_groups.clear();
        m_items.clear();
        for (int i = R().Between(1, 3); i > 0; --i) {
            AddGroup();
            AddItem();
            AddItem();
        }
    }

    // The panel's own wrappers stay behind with it.
    void Forget() override {
        // The items go first, while m_panel still leads to the old panel. Their removal fills
        // m_removed, which is emptied afterwards because Check would look those ids up in the next
        // panel.
        ClearAll();
        m_removed.clear();
        for (std::size_t i = 0; i < m_groups.size() && i < 2; ++i) {
            Keep(GroupAt(i));
        }
        // Items can be left here only when ClearAll stopped because the panel was no longer live.
        // One of them is then kept together with the groups.
        if (!m_items.empty()) {
            ComPtr<ITLXTaskPanelGroupItem> item;
            m_panel->FindItem(m_items.begin()->first, &item);
            Keep(item);
        }
        // Keep takes its own reference and m_panel stays set. Stale passes over an object equal to
        // m_panel, so the old panel is used as a stale one only after Adopt has replaced m_panel.
        Keep(m_panel);
        m_groups.clear();
        m_items.clear();
    }

    // Takes the pointer by value, so the list owns a reference that outlives the caller's. Null is
    // ignored, which lets callers pass on the result of a lookup untested. When 12 objects are
    // held a random one gives way, not the oldest, so a few wrappers may stay for a long time.
    void Keep(ComPtr<IUnknown> object) {
        if (!object) {
            return;
        }
        if (m_stale.size() >= kMaxStale) {
            m_stale.erase(m_stale.begin() + R().Below(static_cast<int>(m_stale.size())));
        }
        m_stale.push_back(std::move(object));
    }

    // An item click names the item; a group's change names the group, whose items go.
    void DeleteReported(const quill::host::WindowMessage& message) override {
        // wParam is read as an id in both cases; the message decides whether it is looked up among
        // the items or the groups. An id that the model does not have changes nothing.
        const auto id = static_cast<long>(message.wParam);
        if (message.message == TLXTASKPANEL_MSG_ITEM_CLICKED) {
            return Remove(id);
        }
        const auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.id == id; });
        if (group == m_groups.end()) {
            return;
        }
        // A copy, because each Remove erases its id from group->items and would invalidate the
        // iterators of a loop over that list. The group itself stays in the model with no items.
        const std::vector<long> inGroup = group->items;
        for (const long item : inGroup) {
            Remove(item);
        }
    }

    // Ends because Remove takes the id out of m_items before any step that can fail or return
    // early. Live() is asked again each time round, as a removal may cost the panel. The groups
    // remain.
    void ClearAll() override {
        while (!m_items.empty() && Live()) {
            Remove(m_items.begin()->first);
        }
    }

    // Identifiers are unique within the panel and fit the short that FindItem takes.
    long NewId() {
        // Counts from 1 to 29000 and round again: after 29000 comes 29000 % 29000 + 1 = 1. Ids
        // still used by an item or a group are skipped, and with at most 24 items and 6 groups a
        // free one is soon found. Stale adds its objects from 30000 up, so they never share an id
        // with the model.
        for (;;) {
            m_nextId = m_nextId % 29000 + 1;
            const long id = m_nextId;
            const bool used = m_items.count(id) != 0 ||
                              std::any_of(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.id == id; });
            if (!used) {
                return id;
            }
        }
    }

    // Null when the panel gives no group for the index. Check and Forget allow for that; the
    // actions take the index from the model and use the result directly.
    ComPtr<ITLXTaskPanelGroup> GroupAt(std::size_t index) {
        ComPtr<ITLXTaskPanelGroup> group;
        m_panel->GetAt(static_cast<short>(index), &group);
        return group;
    }

    // Through the group that the model has it in; the wrapper stays behind, detached.
    void Remove(long id) {
        // The model lets go of the item before the panel does, so code that runs during RemoveItem
        // and reads the model no longer meets it.
        Group* model = GroupOf(id);
        m_items.erase(id);
        // The id belongs to no item, as can happen with an id reported by a message. The panel is
        // not asked to do anything.
        if (model == nullptr) {
            return;
        }
        std::erase(model->items, id);
        ComPtr<ITLXTaskPanelGroupItem> item;
        // Looked up before the removal, since afterwards the id should no longer lead to the item
        // and there would be no wrapper to keep.
        m_panel->FindItem(id, &item);
        ComPtr<ITLXTaskPanelGroup> group;
        m_panel->FindGroup(model->id, &group);
        if (!group) {
            return Fault("FindGroup(%ld) found nothing", model->id);
        }
        Keep(item);
        group->RemoveItem(id);
        m_removed.push_back(id);
        // The seventeenth id pushes out the oldest, which bounds the lookups that Check makes.
        if (m_removed.size() > 16) {
            m_removed.erase(m_removed.begin());
        }
    }

    // A group of the model, or nothing to work on.
    Group* AnyGroup(std::size_t& index) {
        // index is written only when a group is returned. The pointer leads into m_groups, so it
        // must not be used after a group has been added.
        if (m_groups.empty()) {
            return nullptr;
        }
        index = static_cast<std::size_t>(R().Below(static_cast<int>(m_groups.size())));
        return &m_groups[index];
    }

    // At the limit this hands over to AddItem, which hands back only when there is no group at
    // all. With 6 groups that cannot be so, and the two never call each other in a circle.
    void AddGroup() {
        if (m_groups.size() >= kMaxGroups) {
            return AddItem();
        }
        const long id = NewId();
        ComPtr<ITLXTaskPanelGroup> group;
        const HRESULT hr = m_panel->AddGroup(id, ExtremeShort(R()), &group);
        m_env.log.Note("group %ld: %08lx", id, static_cast<unsigned long>(hr));
        if (!Live()) {
            return;
        }
        if (hr != S_OK || !group) {
            return Fault("AddGroup(%ld) answered %08lx", id, static_cast<unsigned long>(hr));
        }
        // Half of the groups keep the caption that the panel gives them.
        if (R().Chance(50)) {
            group->SetCaptionText(Text(RandomText(R())));
        }
        // The caption is read back and not taken from the text that was sent, so the model holds
        // what the panel made of it and Check reports only later changes. Appending states that a
        // new group comes last.
        m_groups.push_back({id, CaptionOf(group.Get()), {}});
    }

    // Chooses among all groups and not the newest. Without a group it makes one instead, and at 24
    // items it removes one, so the panel keeps changing at its limit.
    void AddItem() {
        std::size_t index = 0;
        Group* group = AnyGroup(index);
        if (group == nullptr) {
            return AddGroup();
        }
        if (m_items.size() >= kMaxItems) {
            return RemoveItem();
        }
        const ComPtr<ITLXTaskPanelGroup> wrapper = GroupAt(index);
        const long id = NewId();
        ComPtr<ITLXTaskPanelItem> item;
        ComPtr<ITLXTaskPanelGroupItem> text;
        // Now and then the text is null. Otherwise the temporary Text lives until the end of the
        // whole statement, so its BSTR is valid throughout the call.
        const HRESULT hr =
            wrapper->AddTextItem(id, R().Chance(10) ? nullptr : static_cast<BSTR>(Text(RandomText(R()))), &text);
        item = text;
        m_env.log.Note("item %ld in group %ld: %08lx", id, group->id, static_cast<unsigned long>(hr));
        if (!Live()) {
            return;
        }
        if (hr != S_OK || !item) {
            return Fault("adding item %ld to group %ld answered %08lx", id, group->id, static_cast<unsigned long>(hr));
        }
        // Both records are made together and only after success. The id goes to the end of the
        // group: with three items there, Check expects the new one at index 3.
        m_items[id] = CaptionOf(item.Get());
        group->items.push_back(id);
    }

    void RemoveItem() {
        if (m_items.empty()) {
            return;
        }
        auto it = m_items.begin();
        // Map iterators move only step by step, so the random position is reached with advance.
        std::advance(it, R().Below(static_cast<int>(m_items.size())));
        // A copy, because Remove erases the map entry that the iterator points to.
        const long id = it->first;
        m_env.log.Note("remove item %ld", id);
        Remove(id);
    }

    void Caption() {
        std::size_t index = 0;
        Group* group = AnyGroup(index);
        if (group == nullptr) {
            return;
        }
        const std::wstring text = RandomText(R());
        // Without items the group is renamed in any case, so the iterator below never starts from
        // an empty map.
        if (m_items.empty() || R().Chance(30)) {
            const ComPtr<ITLXTaskPanelGroup> wrapper = GroupAt(index);
            wrapper->SetCaption(Text(text));
            group->caption = CaptionOf(wrapper.Get());
            return;
        }
        auto it = m_items.begin();
        std::advance(it, R().Below(static_cast<int>(m_items.size())));
        ComPtr<ITLXTaskPanelGroupItem> found;
        m_panel->FindItem(it->first, &found);
        if (!found) {
            return Fault("FindItem(%ld) found nothing", it->first);
        }
        found->SetCaption(Text(text));
        // Stored as the panel answers it, so a text that the panel alters is no fault here.
        it->second = CaptionOf(found.Get());
    }

    // The model has no expanded state and the result is not judged. What counts is that the next
    // Check still finds every group and item in its place.
    void Expand() {
        std::size_t index = 0;
        if (AnyGroup(index) == nullptr) {
            return;
        }
        const ComPtr<ITLXTaskPanelGroup> wrapper = GroupAt(index);
        m_panel->ExpandGroup(wrapper.Get(), AnyBool(R()));
        if (R().Chance(30)) {
            m_env.window.RunFor(static_cast<DWORD>(R().Between(5, 20)));  // the animation
        }
    }

    void Settings() {
        ITLXTaskPanel* p = m_panel.Get();
        // The lambdas capture locals by reference and serve only within this call, where exactly
        // one runs. What the setters answer is ignored; Check shows whether a setting disturbed
        // the groups or items.
        const std::function<void()> setters[] = {
            [&] {
                p->SetMargins(ExtremeLong(R()), ExtremeLong(R()), ExtremeLong(R()), ExtremeLong(R()), ExtremeLong(R()));
            },
            [&] { p->SetExpandable(AnyBool(R())); },
            [&] { p->SetLayoutRTL(AnyBool(R())); },
            [&] { p->SetLockRedraw(AnyBool(R())); },
            [&] { p->SetMultiColumn(AnyBool(R())); },
            [&] { p->SetColumnWidth(ExtremeShort(R())); },
            [&] { p->SetMinimumGroupClientHeight(ExtremeShort(R())); },
            [&] { p->SetItemLayout(static_cast<TLXTASKPANELITEM_LAYOUT>(R().Between(-1, 5))); },
            [&] { p->SetSingleSelection(AnyBool(R())); },
            [&] { p->SetSelectItemOnFocus(AnyBool(R())); },
            [&] { p->DrawFocusRect(AnyBool(R())); },
            [&] {
                p->SetIconSize(SkinSize{ExtremeLong(R()), ExtremeLong(R())});
            },
            [&] {
                p->SetGroupIconSize(SkinSize{ExtremeLong(R()), ExtremeLong(R())});
            },
            [&] { p->Reposition(AnyBool(R())); },
            [&] { p->OnSrollChanged(ExtremeShort(R())); },
            [&] { p->AllowDrag(ExtremeLong(R())); },
            [&] { p->AllowDrop(AnyBool(R())); },
            [&] {
                VARIANT_BOOL done = VARIANT_FALSE;
                p->AnimateGroups(AnyBool(R()), &done);
            },
            [&] { p->NavigateItems(AnyBool(R())); },
            [&] {
                // Settings of a group need one that exists. Without any group the setting is noted
                // and does nothing.
                std::size_t index = 0;
                if (AnyGroup(index) != nullptr) {
                    const ComPtr<ITLXTaskPanelGroup> group = GroupAt(index);
                    group->SetIconPath(Text(UnreadableImage(R())));
                    group->SetClientBitmap(ExtremeLong(R()), 0, AnyBool(R()));
                    group->SetMinimumClientHeight(ExtremeShort(R()));
                    group->Scroll(ExtremeShort(R()));
                    group->SetOffsetItem(ExtremeShort(R()), AnyBool(R()));
                    group->SetIconSize(SkinSize{ExtremeLong(R()), ExtremeLong(R())});
                }
            },
        };
        // The number in the log is the position in the array: 0 is the margins, 19 the settings of
        // a group. A new entry shifts the numbers behind it and changes what a seed does.
        const std::size_t index = static_cast<std::size_t>(R().Below(static_cast<int>(std::size(setters))));
        // Noted before the call, so that a crash inside it finds the number in the ring.
        m_env.log.Note("taskpanel setting %zu", index);
        setters[index]();
    }

    // Null, foreign and detached arguments; out-pointers that are null.
    void Hostile() {
        ITLXTaskPanel* p = m_panel.Get();
        ComPtr<ITLXTaskPanelItem> stale;
        if (!m_stale.empty()) {
            // The kept object may be a whole panel or something else that is no item. Then stale
            // stays null, and the calls below are made with null.
            R().Pick(m_stale).As(&stale);
        }
        ComPtr<ITLXTaskPanelGroup> staleGroup;
        // Set only when the stale item also answers to the group interface; otherwise the group
        // calls get null.
        if (stale) {
            stale.As(&staleGroup);
        }
        ComPtr<ITLXTaskPanelItem> out;
        ComPtr<ITLXTaskPanelGroup> group;
        const std::function<void()> calls[] = {
            [&] { p->SetHotItem(stale.Get()); },
            [&] { p->SetFocusedItem(stale.Get(), AnyBool(R())); },
            [&] { p->EnsureVisible(stale.Get()); },
            [&] { p->ExpandGroup(staleGroup.Get(), AnyBool(R())); },
            [&] {
                VARIANT_BOOL expanded = VARIANT_FALSE;
                p->IsGroupExpanded(staleGroup.Get(), &expanded);
            },
            [&] { p->GetNextItem(stale.Get(), ExtremeShort(R()), AnyBool(R()), AnyBool(R()), &out); },
            [&] {
                p->HitTestItem(SkinPoint{ExtremeLong(R()), ExtremeLong(R())}, AnyBool(R()), &out);
            },
            [&] {
                p->HitTestGroup(SkinPoint{ExtremeLong(R()), ExtremeLong(R())}, AnyBool(R()), &group);
            },
            [&] { p->GetAt(ExtremeShort(R()), &group); },
            [&] { p->FindGroup(ExtremeLong(R()), &group); },
            [&] {
                ComPtr<ITLXTaskPanelGroupItem> item;
                p->FindItem(ExtremeLong(R()), &item);
            },
            [&] {
                // The one entry whose answer is judged. GetAt is reached only when GetGroupCount
                // has refused its null pointer.
                if (p->GetGroupCount(nullptr) != E_POINTER || p->GetAt(0, nullptr) != E_POINTER) {
                    Fault("a null out-pointer was not refused with E_POINTER");
                }
            },
            [&] { p->SetFoucsItem(stale.Get()); },
            [&] {
                // OnClick takes the narrower item interface, so the stale object is asked for it
                // and null is passed when it has none.
                ComPtr<ITLXTaskPanelGroupItem> item;
                if (stale) {
                    stale.As(&item);
                }
                p->OnClick(item.Get());
            },
        };
        const std::size_t index = static_cast<std::size_t>(R().Below(static_cast<int>(std::size(calls))));
        m_env.log.Note("taskpanel hostile %zu with %p", index, static_cast<void*>(stale.Get()));
        calls[index]();
    }

    // Wrappers kept past their item or panel: they answer and change nothing of the live panel.
    void Stale() {
        if (m_stale.empty()) {
            return;
        }
        // A copy with its own reference, because Keep further down may drop this very object from
        // m_stale while it is in use.
        const ComPtr<IUnknown> object = R().Pick(m_stale);
        m_env.log.Note("taskpanel stale %p", static_cast<void*>(object.Get()));
        ComPtr<ITLXTaskPanelGroup> group;
        ComPtr<ITLXTaskPanelItem> item;
        ComPtr<ITLXTaskPanel> panel;
        // The group interface is asked for first, so an object that answers to both is treated as
        // a group.
        if (SUCCEEDED(object.As(&group))) {
            ComPtr<ITLXTaskPanelItem> added;
            // Ids from 30000 to 31999 lie above those of NewId and still fit a short, so what is
            // added here cannot pass for an item of the model.
            group->AddLinkItem(30000 + R().Below(2000), 0, &added);
            group->RemoveItem(ExtremeLong(R()));
            short count = 0;
            group->GetItemCount(&count);
            group->SetExpanded(AnyBool(R()));
            Keep(added);
        } else if (SUCCEEDED(object.As(&item))) {
            item->SetCaption(Text(RandomText(R())));
            Text caption;
            item->GetCaption(caption.Out());
            ComPtr<ITLXTaskPanelGroup> owner;
            item->GetItemGroup(&owner);
            item->EnsureVisible();
            item->SetVisible(AnyBool(R()));
        } else if (SUCCEEDED(object.As(&panel)) && panel.Get() != m_panel.Get()) {
            // Only a panel other than the current one comes here. A group added to the live panel
            // would be unknown to the model and fail the count in Check.
            ComPtr<ITLXTaskPanelGroup> late;
            panel->AddGroup(30000 + R().Below(2000), 0, &late);
            short count = 0;
            panel->GetGroupCount(&count);
        }
    }

    // Set by Adopt and still set after Forget; DropStale clears it.
    ComPtr<ITLXTaskPanel> m_panel;
    // Groups are only appended or cleared all at once, which keeps each position equal to the
    // panel's index.
    std::vector<Group> m_groups;
    std::map<long, std::wstring> m_items;  // by id, in whichever group
    // Groups, items and panels mixed, at most 12, held as IUnknown; the user asks each for its
    // interface.
    std::vector<ComPtr<IUnknown>> m_stale;
    std::vector<long> m_removed;  // ids of removed items, which nothing may find
    // The last id given out, so the first call of NewId gives 2. It runs on from panel to panel.
    long m_nextId = 1;
};

}  // namespace

std::unique_ptr<Driver> MakeTaskPanelDriver(Env& env, const RECT& slot) {
    return std::make_unique<TaskPanelDriver>(env, slot);
}

}  // namespace quill::stress
