// The outlook bar: folders and their rows by handle against a list of what was added, with
// stale and made-up handles, extreme sizes and images that cannot be read.
#include <algorithm>
#include <functional>
#include <utility>

#include "stress/drivers.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

// The %llx format takes an unsigned argument, while a hyper is signed; every handle that goes into
// a message passes through here.
unsigned long long Hex(hyper value) { return static_cast<unsigned long long>(value); }
VARIANT_BOOL AnyBool(Rng& rng) { return rng.Chance(50) ? VARIANT_TRUE : VARIANT_FALSE; }
// Made at each use: a variable of the enumeration holding a value outside it may not be read.
TLXOUTLOOKBAR_STATE AnyState(Rng& rng) { return static_cast<TLXOUTLOOKBAR_STATE>(rng.Between(-2, 5)); }

// The model of one row: the handle that AddItem or AddItemByText gave, and the last text the bar
// accepted for it.
struct Row {
    hyper handle;
    std::wstring text;
};
// The model of one folder. The rows stand in the order they were added, and CheckOrder expects to
// meet them in that order from the top down.
struct Folder {
    hyper handle;
    std::wstring text;
    std::vector<Row> rows;
};

// Each action makes a call on the bar, repeats its effect in m_folders and compares the answer;
// Check compares the whole. A call can send messages whose handlers delete folders or clear the
// bar before it returns. So after a call the code tests Live() where it matters and looks folders
// up again by handle, and does not go on with a pointer taken before.
class OutbarDriver final : public Driver {
public:
    // The actions capture this, so the driver must stay where it was built; MakeOutbarDriver makes
    // it on the heap and passes on only the pointer.
    OutbarDriver(Env& env, const RECT& slot) : Driver(env, "outbar", CLSID_TLXOutLookBar, slot, false) {
        Add(25, "add folder", [this] { AddFolder(); });
        Add(50, "add row", [this] { AddRow(); });
        Add(10, "delete folder", [this] { DeleteFolder(); });
        Add(20, "remove row", [this] { RemoveRow(); });
        Add(4, "remove all rows", [this] { RemoveAllRows(); });
        Add(2, "remove all folders", [this] { RemoveAllFolders(); });
        Add(14, "texts", [this] { Texts(); });
        Add(14, "select", [this] { Select(); });
        Add(16, "settings", [this] { Settings(); });
        Add(6, "stale", [this] { Stale(); });
    }

    bool Claims(UINT message) const override {
        return message >= TLXOUTBAR_HITITEM && message <= TLXOUTBAR_FOLDERCHANGE;
    }

    // Lets go of the current bar as well as the old ones. From here until Adopt sets it again
    // m_bar is null, and no action may run.
    void DropStale() override {
        m_stale.clear();
        m_bar.Reset();
    }

    void Check() override {
        if (!Live()) {
            return;
        }
        // Starts at -1, which no model size equals, so a call that fails without writing the count
        // is reported too. The same holds for the row count below.
        short count = -1;
        m_bar->GetFolderCount(&count);
        if (count != static_cast<short>(m_folders.size())) {
            return Fault("GetFolderCount answers %d, the model has %zu", count, m_folders.size());
        }
        for (const Folder& folder : m_folders) {
            Text text;
            m_bar->GetFolderText(folder.handle, text.Out());
            short rows = -1;
            m_bar->GetItemCount(folder.handle, &rows);
            if (text.Value() != folder.text || rows != static_cast<short>(folder.rows.size())) {
                return Fault("folder %llx: text %s, %d rows where the model has %zu", Hex(folder.handle),
                             text.Value() == folder.text ? "as set" : "changed", rows, folder.rows.size());
            }
            for (const Row& row : folder.rows) {
                Text rowText;
                m_bar->GetItemText(folder.handle, row.handle, rowText.Out());
                if (rowText.Value() != row.text) {
                    return Fault("the text of row %llx of folder %llx differs from the model's", Hex(row.handle),
                                 Hex(folder.handle));
                }
            }
        }
        hyper selected = 0;
        m_bar->GetFolderSelected(&selected);
        // An empty bar must answer 0, and a bar with folders must name one of them: 0 is a fault
        // as soon as there is a folder.
        if (m_folders.empty() ? selected != 0 : IndexOf(selected) < 0) {
            return Fault("the selected folder %llx is no folder", Hex(selected));
        }
        // The look at the order sends many mouse messages, so it is made only after a change. The
        // flag is cleared only here: when a comparison above returns early it stays set, and the
        // next Check that gets this far makes up for it. With no folder open the index becomes 0,
        // which CheckOrder does not use when the model is empty.
        if (std::exchange(m_reshaped, false)) {
            CheckOrder(static_cast<std::size_t>(std::max(IndexOf(selected), 0L)));
        }
    }

private:
    static constexpr std::size_t kMaxFolders = 6;

    // What a right click at a point of the window reports: a folder's handle over its header, a
    // row's over a row of the open folder, else 0 (also when the bar reports nothing).
    hyper HandleAt(int x, int y) {
        // Cleared first, so that a point for which the bar sends no report reads as 0 and not as
        // the handle of the previous probe.
        m_probed = 0;
        // Observe takes a right-button report as the answer to a probe only while this is set.
        // SendMessageW returns after the window has handled the click, so m_probed is filled by
        // the time the flag is cleared.
        m_env.quiet = true;
        ::SendMessageW(m_env.window.Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        m_env.quiet = false;
        return m_probed;
    }

    // The order on screen: the headers from the top down to the open one and from the bottom up
    // after it, each folder at its index; between them the open folder's rows in their order.
    void CheckOrder(std::size_t open) {
        const RECT& rc = Place();
        short height = 0;
        m_bar->GetFolderHeight(&height);
        const long n = static_cast<long>(m_folders.size());
        // For each header to have its own place all of them must fit in the slot, with 4 pixels to
        // spare. The settings give the bar extreme heights, zero and less among them, so this is
        // an ordinary case and no fault.
        if (n == 0 || height <= 0 || rc.right - rc.left < 4 || rc.bottom - rc.top < n * height + 4) {
            return;  // the headers overlap or nothing shows
        }
        const int x = static_cast<int>((rc.left + rc.right) / 2);
        const long s = static_cast<long>(open);
        for (long i = 0; i < n; ++i) {
            // With a slot from 0 to 300, four headers of height 20 and folder 1 open, headers 0
            // and 1 start at 0 and 20, and headers 2 and 3 at 300 - 2 * 20 = 260 and 280. The
            // probes go to the middles: 10, 30, 270 and 290.
            const long top = i <= s ? rc.top + i * height : rc.bottom - (n - i) * height;
            const hyper there = HandleAt(x, static_cast<int>(top + height / 2));
            if (there != m_folders[static_cast<std::size_t>(i)].handle) {
                return Fault("the header at index %ld is folder %llx, the model has %llx (open: %ld)", i, Hex(there),
                             Hex(m_folders[static_cast<std::size_t>(i)].handle), s);
            }
        }
        short itemHeight = 0;
        m_bar->GetItemHeight(&itemHeight);
        // A third of a row's height, so that a row is probed more than once, but from 1 to 8
        // pixels: a height of 30 gives 8, 12 gives 4, and 2 gives 1. The lower bound also keeps
        // the loop moving when the height is zero or negative.
        const long step = std::clamp<long>(itemHeight / 3, 1, 8);
        const std::vector<Row>& rows = m_folders[open].rows;
        long last = -1;
        // Covers just the space between the open header and the first header at the bottom: in the
        // example above, with folder 1 of four open, y runs from 40 to below 260.
        for (long y = rc.top + (s + 1) * height; y < rc.bottom - (n - s - 1) * height; y += step) {
            const hyper there = HandleAt(x, static_cast<int>(y));
            if (there == 0) {
                continue;
            }
            const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.handle == there; });
            // The handle of a header, or of a row that belongs to another folder, is a fault here
            // as well.
            if (it == rows.end()) {
                return Fault("at y %ld the open folder %llx shows %llx, none of its rows", y,
                             Hex(m_folders[open].handle), Hex(there));
            }
            const long index = static_cast<long>(it - rows.begin());
            // The same row may answer several probes and rows may be passed over, since only going
            // back counts: indexes 0, 0, 1, 3 are in order, while 2 followed by 1 is a fault.
            if (index < last) {
                return Fault("the open folder %llx shows its row %ld below its row %ld", Hex(m_folders[open].handle),
                             index, last);
            }
            last = index;
        }
    }

    void Observe(const quill::host::WindowMessage& message) override {
        if (message.message == TLXOUTBAR_RBUTTONDOWN && m_env.quiet) {
            // The report carries the handle in wParam. Right clicks outside HandleAt leave
            // m_probed alone.
            m_probed = static_cast<hyper>(message.wParam);
        } else if (message.message == TLXOUTBAR_FOLDERCHANGE) {
            m_change = {static_cast<long>(message.wParam), static_cast<long>(message.lParam)};
        }
    }

    // Gives -1 for a handle the model does not have, 0 included; callers use the sign to tell
    // known folders from others.
    long IndexOf(hyper folder) const {
        const auto it =
            std::find_if(m_folders.begin(), m_folders.end(), [&](const Folder& f) { return f.handle == folder; });
        return it == m_folders.end() ? -1 : static_cast<long>(it - m_folders.begin());
    }
    // Asks the bar which folder is open but gives its index in the model, so the answer depends on
    // the model being up to date at that moment.
    long OpenIndex() {
        hyper open = 0;
        m_bar->GetFolderSelected(&open);
        return IndexOf(open);
    }
    static constexpr std::size_t kMaxRows = 10;

    void Adopt() override {
        m_bar = m_placed.As<ITLXOutLookBar>();
        m_folders.clear();
        // The number of rounds is drawn once. AddRow picks its own folder, perhaps a made-up one,
        // so a folder may start without rows. Handles in m_gone are kept from the bar before.
        for (int i = R().Between(1, 4); i > 0; --i) {
            AddFolder();
            AddRow();
        }
    }

    // The old bar stays behind empty (see the tree's).
    void Forget() override {
        VARIANT_BOOL done = VARIANT_FALSE;
        m_bar->RemoveAllFolders(&done);
        m_stale.push_back(m_bar);
        // At most two old bars are kept; a third pushes out the oldest and releases this driver's
        // reference to it.
        if (m_stale.size() > 2) {
            m_stale.erase(m_stale.begin());
        }
        m_folders.clear();
    }

    // HITITEM names the folder and the row; a folder change names indexes, so the open folder goes.
    void DeleteReported(const quill::host::WindowMessage& message) override {
        VARIANT_BOOL done = VARIANT_FALSE;
        if (message.message == TLXOUTBAR_HITITEM) {
            const auto folder = static_cast<hyper>(message.wParam);
            const auto row = static_cast<hyper>(message.lParam);
            if (R().Chance(50)) {
                m_bar->RemoveItem(folder, row, VARIANT_TRUE, &done);
                // The model drops only what the bar says it removed, so a refused removal leaves
                // both sides as they were.
                if (done == VARIANT_TRUE) {
                    ForgetRow(folder, row);
                }
                return;
            }
            m_bar->DelFolderBar(folder, VARIANT_TRUE, &done);
            if (done == VARIANT_TRUE) {
                ForgetFolder(folder);
            }
            return;
        }
        // This runs while the change is being reported, so the bar itself is asked for the handle;
        // the indexes in the message are not used.
        hyper open = 0;
        m_bar->GetFolderSelected(&open);
        m_bar->DelFolderBar(open, VARIANT_TRUE, &done);
        if (done == VARIANT_TRUE) {
            ForgetFolder(open);
        }
    }

    void ClearAll() override {
        VARIANT_BOOL done = VARIANT_FALSE;
        m_bar->RemoveAllFolders(&done);
        m_folders.clear();
    }

    // The pointer goes into m_folders and is good only until a folder is added or erased, which a
    // handler can do during any call on the bar.
    Folder* FindFolder(hyper handle) {
        const auto it =
            std::find_if(m_folders.begin(), m_folders.end(), [&](const Folder& f) { return f.handle == handle; });
        return it == m_folders.end() ? nullptr : &*it;
    }
    // Takes a null folder so that it can be chained with FindFolder: an unknown folder then simply
    // has no such row.
    Row* FindRow(Folder* folder, hyper handle) {
        if (folder == nullptr) {
            return nullptr;
        }
        const auto it =
            std::find_if(folder->rows.begin(), folder->rows.end(), [&](const Row& r) { return r.handle == handle; });
        return it == folder->rows.end() ? nullptr : &*it;
    }
    // Also called with handles the model never had, as DeleteFolder does after a refusal. Nothing
    // is erased then, but the handle still joins m_gone.
    void ForgetFolder(hyper handle) {
        m_reshaped = true;
        std::erase_if(m_folders, [&](const Folder& f) { return f.handle == handle; });
        Gone(handle);
    }
    void ForgetRow(hyper folder, hyper row) {
        m_reshaped = true;
        if (Folder* found = FindFolder(folder)) {
            std::erase_if(found->rows, [&](const Row& r) { return r.handle == row; });
        }
        Gone(row);
    }
    // Keeps the last 32 handles of folders and rows together, so a row's handle may later be
    // offered as a folder's and the other way round.
    void Gone(hyper handle) {
        m_gone.push_back(handle);
        if (m_gone.size() > 32) {
            m_gone.erase(m_gone.begin());
        }
    }

    hyper AnyFolder() {
        const int roll = R().Below(100);
        // Of 100 rolls, 0 to 7 take a gone handle, 8 to 13 a made-up one and the rest a folder of
        // the model. While m_gone is empty a roll of 5 falls through to the made-up handles.
        // Callers must not conclude from this what the handle is: they look it up in the model.
        if (roll < 8 && !m_gone.empty()) {
            return R().Pick(m_gone);
        }
        if (roll < 14 || m_folders.empty()) {
            return MadeUpHandle(R());
        }
        return R().Pick(m_folders).handle;
    }
    // A row of the folder, of another folder, gone or made up.
    hyper AnyRow(hyper folder) {
        Folder* found = FindFolder(folder);
        const int roll = R().Below(100);
        if (roll < 8 && !m_gone.empty()) {
            return R().Pick(m_gone);
        }
        if (roll < 14) {
            return MadeUpHandle(R());
        }
        // Rolls 14 to 19 pick among all folders, the given one included. If the folder picked has
        // no rows, the roll goes on to the last line like any from 20 up.
        if (roll < 20 && !m_folders.empty()) {
            Folder& other = R().Pick(m_folders);
            if (!other.rows.empty()) {
                return R().Pick(other.rows).handle;
            }
        }
        return found != nullptr && !found->rows.empty() ? R().Pick(found->rows).handle : MadeUpHandle(R());
    }

    void AddFolder() {
        if (m_folders.size() >= kMaxFolders) {
            return DeleteFolder();
        }
        const std::wstring text = RandomText(R());
        hyper folder = 0;
        // Taken before the call so that a handler which acted during it shows as a difference
        // afterwards.
        const long reactions = Reactions();
        const HRESULT hr = R().Chance(20) ? m_bar->AddFolderBar(Text(text), 0, ExtremeLong(R()), AnyBool(R()), &folder)
                                          : m_bar->AddFolder(Text(text), ExtremeLong(R()), AnyBool(R()), &folder);
        m_env.log.Note("folder %llx", Hex(folder));
        if (!Live()) {
            return;
        }
        // A handle the model already has is a fault: two folders with one handle could not be told
        // apart by any later call.
        if (hr != S_OK || folder == 0 || FindFolder(folder) != nullptr) {
            return Fault("AddFolder answered %08lx, %llx", static_cast<unsigned long>(hr), Hex(folder));
        }
        // A folder bar opens the first folder, and the handler of that change may have cleared the bar.
        if (reactions != Reactions()) {
            Text there;
            m_bar->GetFolderText(folder, there.Out());
            if (there.IsNull()) {
                return;
            }
        }
        // New folders go to the end, which is also where CheckOrder expects their headers.
        m_folders.push_back({folder, text, {}});
        m_reshaped = true;
    }

    void AddRow() {
        const hyper folder = AnyFolder();
        Folder* found = FindFolder(folder);
        if (found != nullptr && found->rows.size() >= kMaxRows) {
            return RemoveRow();
        }
        const std::wstring text = RandomText(R());
        hyper row = 0;
        HRESULT hr = S_OK;
        if (R().Chance(50)) {
            // Both ways of adding must give the same kind of answer, so one check below serves for
            // both.
            hr = m_bar->AddItemByText(folder, Text(text), &row);
        } else {
            const Text image = R().Chance(30) ? Text() : Text(UnreadableImage(R()));
            hr = m_bar->AddItem(folder, Text(text), image, ExtremeShort(R()), AnyBool(R()), ExtremeLong(R()), &row);
        }
        m_env.log.Note("row %llx in %llx", Hex(row), Hex(folder));
        if (!Live()) {
            return;
        }
        // Looked up again because the pointer from before the call may no longer point to the
        // folder.
        found = FindFolder(folder);
        // For an unknown folder the bar must answer S_FALSE and a zero handle, for a known one
        // S_OK and a handle. An image that cannot be read does not excuse a failure: the row must
        // be added all the same.
        if (found == nullptr ? (hr != S_FALSE || row != 0) : (hr != S_OK || row == 0)) {
            return Fault("AddItem in %llx answered %08lx, %llx", Hex(folder), static_cast<unsigned long>(hr), Hex(row));
        }
        if (found != nullptr) {
            found->rows.push_back({row, text});
            m_reshaped = true;
        }
    }

    // A removal at index i, when the open folder is at i or after it, opens the folder before
    // the removed one (the first when there is none): so removing a folder above the open one
    // moves the selection too.
    void DeleteFolder() {
        const hyper folder = AnyFolder();
        // The index, the open folder and both counters must be read before the call, since the
        // expected result is worked out from the state before the removal.
        const long index = IndexOf(folder);
        const long open = OpenIndex();
        VARIANT_BOOL done = VARIANT_FALSE;
        const long generation = Generation();
        const long reactions = Reactions();
        m_bar->DelFolderBar(folder, AnyBool(R()), &done);
        m_env.log.Note("delete folder %llx: %d", Hex(folder), done);
        if (!Live()) {
            return;
        }
        // Once a handler has acted during the call, the state noted above no longer tells what the
        // bar should answer, so neither the answer nor the open folder is judged.
        const bool quiet = generation == Generation() && reactions == Reactions();
        if (quiet && (index >= 0) != (done == VARIANT_TRUE)) {
            Fault("DelFolderBar(%llx) answered %d", Hex(folder), done);
        }
        // Must come before OpenIndex is asked again: the expected index counts the folders that
        // remain.
        ForgetFolder(folder);
        if (quiet && index >= 0 && open >= 0 && !m_folders.empty()) {
            // With folder 3 open, deleting folder 1 must open folder 0; with 2 open, deleting 2
            // opens 1; with 0 open, deleting 2 leaves 0. Deleting folder 0 while it is open gives
            // -1, raised to 0, the new first folder.
            const long expected = std::max(open >= index ? index - 1 : open, 0L);
            if (OpenIndex() != expected) {
                Fault("deleting folder %ld with folder %ld open left folder %ld open, not %ld", index, open,
                      OpenIndex(), expected);
            }
        }
    }

    void RemoveRow() {
        const hyper folder = AnyFolder();
        const hyper row = AnyRow(folder);
        // Settled before the call, while the row is still in the model. A row counts as known only
        // in its own folder: a live row named together with another folder must be refused.
        const bool known = FindRow(FindFolder(folder), row) != nullptr;
        VARIANT_BOOL done = VARIANT_FALSE;
        m_bar->RemoveItem(folder, row, AnyBool(R()), &done);
        m_env.log.Note("remove row %llx of %llx: %d", Hex(row), Hex(folder), done);
        if (!Live()) {
            return;
        }
        if (known != (done == VARIANT_TRUE)) {
            Fault("RemoveItem(%llx, %llx) answered %d", Hex(folder), Hex(row), done);
        }
        if (known) {
            ForgetRow(folder, row);
        }
    }

    void RemoveAllRows() {
        const hyper folder = AnyFolder();
        Folder* found = FindFolder(folder);
        VARIANT_BOOL done = VARIANT_FALSE;
        m_bar->RemoveAllItems(folder, &done);
        if (!Live()) {
            return;
        }
        found = FindFolder(folder);
        // A known folder must answer true even if it had no rows; only an unknown one may answer
        // false.
        if ((found != nullptr) != (done == VARIANT_TRUE)) {
            Fault("RemoveAllItems(%llx) answered %d", Hex(folder), done);
        }
        if (found != nullptr) {
            found->rows.clear();
        }
    }

    void RemoveAllFolders() {
        VARIANT_BOOL done = VARIANT_FALSE;
        m_bar->RemoveAllFolders(&done);
        // The answer is not looked at here. If a folder were left behind, the next Check would
        // find a count other than 0.
        m_folders.clear();
    }

    void Texts() {
        const hyper folder = AnyFolder();
        const std::wstring text = RandomText(R());
        VARIANT_BOOL done = VARIANT_FALSE;
        if (R().Chance(50)) {
            m_bar->SetFolderText(folder, Text(text), &done);
            // A known folder must take the text and an unknown one must refuse it. The model
            // changes only on success, so after a refusal Check still expects the old text.
            if (Folder* found = FindFolder(folder); found != nullptr && done == VARIANT_TRUE) {
                found->text = text;
            } else if (found != nullptr || done == VARIANT_TRUE) {
                Fault("SetFolderText(%llx) answered %d", Hex(folder), done);
            }
            return;
        }
        const hyper row = AnyRow(folder);
        m_bar->SetItemText(folder, row, Text(text), &done);
        if (Row* found = FindRow(FindFolder(folder), row); found != nullptr && done == VARIANT_TRUE) {
            found->text = text;
        } else if (found != nullptr || done == VARIANT_TRUE) {
            Fault("SetItemText(%llx, %llx) answered %d", Hex(folder), Hex(row), done);
        }
    }

    void Select() {
        const hyper folder = AnyFolder();
        VARIANT_BOOL done = VARIANT_FALSE;
        const long generation = Generation();
        if (R().Chance(30)) {
            // Any row handle may go in, and neither call's answer is compared with the model.
            m_bar->SetSelectedItem(AnyRow(folder));
            hyper row = 0;
            m_bar->GetSelectedItem(&row);
            return;
        }
        const long open = OpenIndex();
        const long index = IndexOf(folder);
        const long reactions = Reactions();
        // Reset so that a change reported by an earlier call cannot pass for one made by this
        // call.
        m_change = {-1, -1};
        m_bar->SetFolderSelected(folder, AnyBool(R()), &done);
        m_env.log.Note("open folder %llx: %d", Hex(folder), done);
        if (!Live() || generation != Generation() || reactions != Reactions()) {
            return;
        }
        if ((index >= 0) != (done == VARIANT_TRUE)) {
            return Fault("SetFolderSelected(%llx) answered %d", Hex(folder), done);
        }
        // The change names the old and the new index, and the folder opens at the model's index.
        const std::pair<long, long> expected =
            index >= 0 && index != open ? std::pair{open, index} : std::pair{-1L, -1L};
        // Opening folder 2 while 0 is open must report 0 to 2 and leave 2 open. Opening the folder
        // that is already open, or an unknown one, must report nothing, so the pair stays at -1
        // and -1. The report has to arrive before SetFolderSelected returns.
        if (m_change != expected || (index >= 0 && OpenIndex() != index)) {
            Fault("opening folder %ld with %ld open: the change named %ld to %ld, and folder %ld is open", index, open,
                  m_change.first, m_change.second, OpenIndex());
        }
    }

    void Settings() {
        ITLXOutLookBar* b = m_bar.Get();
        VARIANT_BOOL done = VARIANT_FALSE;
        // The log names a setting by its place in this list, and the random draw depends on the
        // list's length. Adding or moving an entry changes what a logged number means and which
        // setting a seed reaches. The heights set here need no place in the model, because
        // CheckOrder reads them from the bar.
        const std::function<void()> setters[] = {
            [&] { b->SetFolderHeight(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetItemHeight(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetItemSpace(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetFolderBorderSize(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetBackBorderSize(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetAnimationTickCount(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetUpDownMode(AnyBool(R()), AnyBool(R()), &done); },
            [&] { b->SetGraphicOffset(ExtremeShort(R()), ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetGraphicsX(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetArrowSpace(ExtremeShort(R()), AnyBool(R()), &done); },
            [&] { b->SetSmallIconView(AnyBool(R())); },
            [&] { b->SetItemIconOffset(ExtremeShort(R()), AnyBool(R())); },
            [&] { b->SetDrawBackColor(AnyBool(R()), AnyBool(R()), &done); },
            [&] { b->SetDrawFolderColor(AnyBool(R()), AnyBool(R()), &done); },
            [&] { b->SetDrawItemColor(AnyBool(R()), AnyBool(R()), &done); },
            [&] { b->SetFolderImage(AnyState(R()), nullptr, AnyBool(R()), &done); },
            [&] { b->SetFolderTextStyle(AnyState(R()), nullptr, AnyBool(R()), &done); },
            [&] {
                ComPtr<ITLXImageBase> image;
                b->GetFolderGraphics(AnyState(R()), AnyBool(R()), &image);
            },
            [&] {
                ComPtr<ITLXTextStyle> style;
                b->GetItemTextStyle(AnyState(R()), &style);
            },
            [&] {
                const hyper folder = AnyFolder();
                b->SetItemImage(folder, AnyRow(folder), Text(UnreadableImage(R())), ExtremeShort(R()), AnyBool(R()),
                                &done);
            },
            [&] {
                // Folder and row are drawn once and kept, since the write, the read and the lookup
                // must all name the same row.
                const hyper folder = AnyFolder();
                const long data = ExtremeLong(R());
                const hyper row = AnyRow(folder);
                b->SetItemData(folder, row, data);
                long read = 0;
                b->GetItemData(folder, row, &read);
                // The value must come back whole only for a row of the model; for other handles
                // just the calls themselves are exercised.
                if (FindRow(FindFolder(folder), row) != nullptr && read != data) {
                    Fault("GetItemData(%llx, %llx) answers %ld, not %ld", Hex(folder), Hex(row), read, data);
                }
            },
            [&] {
                short x = 0;
                short y = 0;
                if (b->GetGraphicOffset(nullptr, &y) != E_POINTER || b->GetFolderCount(nullptr) != E_POINTER) {
                    Fault("a null out-pointer was not refused with E_POINTER");
                }
                b->GetGraphicOffset(&x, &y);
            },
        };
        const std::size_t index = static_cast<std::size_t>(R().Below(static_cast<int>(std::size(setters))));
        m_env.log.Note("outbar setting %zu", index);
        setters[index]();
    }

    // Bars kept past their release, and handles of deleted folders and rows.
    void Stale() {
        if (!m_gone.empty()) {
            const hyper gone = R().Pick(m_gone);
            Text text;
            m_bar->GetFolderText(gone, text.Out());
            // A gone handle may be a row's, which must not answer as a folder either. The lookup
            // in the model leaves out a handle that belongs to a folder there now.
            if (!text.IsNull() && FindFolder(gone) == nullptr) {
                Fault("GetFolderText(%llx) answered for a deleted folder", Hex(gone));
            }
        }
        if (m_stale.empty()) {
            return;
        }
        // A copy: a handler inside these calls may empty the list.
        const ComPtr<ITLXOutLookBar> old = R().Pick(m_stale);
        // An old bar must still carry out a full round of calls. The last one empties it again, as
        // Forget left it, and the model of the current bar is not touched.
        hyper folder = 0;
        old->AddFolder(Text(L"late"), 0, VARIANT_TRUE, &folder);
        hyper row = 0;
        old->AddItemByText(folder, Text(L"late row"), &row);
        VARIANT_BOOL done = VARIANT_FALSE;
        old->SetFolderSelected(folder, VARIANT_TRUE, &done);
        old->RemoveAllFolders(&done);
    }

    // Set by Adopt and reset by DropStale; the actions and Check use it without testing for null.
    ComPtr<ITLXOutLookBar> m_bar;
    // The order is part of the model: a folder's index here is its index on the bar.
    std::vector<Folder> m_folders;
    std::vector<hyper> m_gone;
    std::vector<ComPtr<ITLXOutLookBar>> m_stale;
    bool m_reshaped = true;  // folders or rows came or went since the last look at their order
    hyper m_probed = 0;
    std::pair<long, long> m_change{-1, -1};  // the last folder change's old and new index
};

}  // namespace

std::unique_ptr<Driver> MakeOutbarDriver(Env& env, const RECT& slot) {
    return std::make_unique<OutbarDriver>(env, slot);
}

}  // namespace quill::stress
