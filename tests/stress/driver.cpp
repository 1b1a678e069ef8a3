/*
 * Drives one control on the host window by weighted random actions and answers its notifications
 * with hostile acts. Step picks an action, makes the control first if there is none, and runs it;
 * notifications come in through OnMessage, possibly while that action still runs, and may delete,
 * clear or release what it works on. Code that follows a window call therefore cannot count on a
 * live control. Create and Release pair the placed control with the Adopt and Forget of the
 * derived driver, and random choices go through R(), which changes generator inside a
 * notification.
 */
#include "stress/driver.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "stress/spoil.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

const wchar_t* const kHostileValues[] = {L"",           L"-1",           L"0",       L"65535",
                                         L"2147483648", L"-2147483649",  L"1e308",   L"abc",
                                         L"#12",        L"Guid00000000", L"0,0,0,0", L"-5,-5,99999,99999",
                                         L"\x4E2D",     L"<x>&amp;"};

const UINT kKeys[] = {VK_UP,     VK_DOWN,  VK_LEFT,   VK_RIGHT, VK_HOME, VK_END,    VK_PRIOR, VK_NEXT,
                      VK_RETURN, VK_SPACE, VK_DELETE, VK_TAB,   VK_F2,   VK_ESCAPE, 'A',      VK_BACK};

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }
// Each character outside ASCII becomes one '?', so the length stays the same and the result can be
// widened again character by character.
std::string Narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) {
        result += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return result;
}

}  // namespace

Driver::Driver(Env& env, const char* name, const CLSID& clsid, const RECT& slot, bool scrollBar)
    : m_env(env), m_rng(&env.rng), m_name(name), m_clsid(clsid), m_slot(slot), m_rect(slot), m_scrollBar(scrollBar) {
    AddCommonActions();
}

Driver::~Driver() = default;

void Driver::PrintProfile() const {
    for (const Action& action : m_actions) {
        std::fprintf(stderr, "%-10s %-20s %6ld runs %8llu ms\n", m_name, action.name, action.runs,
                     static_cast<unsigned long long>(action.milliseconds));
    }
}

// An action's chance is its weight over the sum of all weights. Add must not be called from a
// running action: Step and RunEveryAction hold references into m_actions, which growth would
// invalidate.
void Driver::Add(int weight, const char* name, std::function<void()> run) {
    m_actions.push_back({weight, name, std::move(run), 0, 0});
    m_totalWeight += weight;
}

void Driver::AddCommonActions() {
    Add(60, "click", [this] { Click(); });
    Add(25, "drag", [this] { Drag(); });
    Add(25, "keys", [this] { Keys(); });
    Add(40, "paint", [this] { Paint(); });
    Add(15, "move", [this] { Move(); });
    Add(6, "timers", [this] { Timers(); });
    Add(12, "property", [this] { ChangeProperty(); });
    Add(2, "broken properties", [this] { LoadBrokenProperties(); });
    Add(1, "broken skin", [this] { ApplyBrokenSkin(); });
    Add(2, "recreate", [this] { Recreate(); });
}

void Driver::Step() {
    // The action is drawn first: whether the control has to be made again first depends on
    // what handlers did, which the clock may decide, and must not change the choice.
    int roll = R().Below(m_totalWeight);
    // The release waits until the next step, so the action or check that found the fault can
    // finish with its control.
    if (m_faulted) {
        m_faulted = false;
        Release();
    }
    if (!Live()) {
        Create();
        if (!Live()) {
            m_env.log.Fault("%s: the control could not be placed (%08lx)", m_name,
                            static_cast<unsigned long>(m_env.window.Status()));
            return;
        }
    }
    for (Action& action : m_actions) {
        // Walks the weights until the roll falls inside one. With 60, 25, 25 a roll of 70 passes
        // the first, becomes 10 and takes the second.
        if (roll < action.weight) {
            m_env.log.Note("%s %s", m_name, action.name);
            m_env.log.Digest(m_name);
            m_env.log.Digest(action.name);
            const ULONGLONG start = ::GetTickCount64();
            action.run();
            action.milliseconds += ::GetTickCount64() - start;
            ++action.runs;
            return;
        }
        roll -= action.weight;
    }
}

// Each action once, so that whatever the module makes on first use (tables that grow and
// stay, function-local objects) is made before the run is measured.
void Driver::RunEveryAction() {
    for (Action& action : m_actions) {
        // Asked anew for each action, because a handler may have released the control during the
        // one before.
        if (!Live()) {
            Create();
        }
        if (Live()) {
            m_env.log.Note("%s %s (warm-up)", m_name, action.name);
            action.run();
            Check();
        }
    }
}

// To be called only without a live control, since m_placed is overwritten. Notifications sent
// while the control is being placed are ignored, as Live() is false until Place has returned.
void Driver::Create() {
    quill::host::PlaceOptions options;
    options.scrollBar = m_scrollBar;
    m_rect = m_slot;
    m_placed = m_env.window.Place(m_clsid, m_rect, options);
    if (!m_placed) {
        return;
    }
    // Read once, on the first control and before Adopt gives it content.
    if (m_keys.empty()) {
        ReadPropertyKeys();
    }
    Adopt();
}

void Driver::Release() {
    if (!Live()) {
        return;
    }
    // Counted before anything is let go, so a caller that compares Generation() around a call
    // learns that its control is gone.
    Disturbed();
    // Handlers see the control gone from here on: one that a notification sent while it is
    // let go runs cannot release it a second time.
    quill::host::Placed placed = std::exchange(m_placed, quill::host::Placed());
    Forget();
    m_env.window.Remove(placed);
}

// Only logs and sets a flag; Step does the release. The message is cut at 511 characters.
void Driver::Fault(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    m_env.log.Fault("%s: %s", m_name, buffer);
    m_faulted = true;
}

// A hostile application: from inside the notification it deletes what was reported, clears
// the control or lets it go. How many notifications a step brings may depend on the clock (a
// timer, an animation, the book's layout thread), so a handler draws from a generator of its
// own, made from the seed, the step and the notification's place in the step: the step's
// generator draws the same numbers however many notifications came.
void Driver::OnMessage(const quill::host::WindowMessage& message) {
    if (!Live()) {
        return;
    }
    // The count of notifications starts again with each step, so a handler's numbers do not depend
    // on how many came in earlier steps.
    if (m_handlerStep != m_env.log.Step()) {
        m_handlerStep = m_env.log.Step();
        m_handlerCalls = 0;
    }
    // The step is shifted by 24 bits to keep it clear of the notification count in the low bits.
    // The third notification of step 7 mixes the seed with 7 << 24 and 3.
    Rng own(Rng(m_env.log.Seed() ^ (static_cast<std::uint64_t>(m_handlerStep) << 24) ^ ++m_handlerCalls).Next());
    // Notifications can nest. Each level puts back the generator it found, so an interrupted
    // handler goes on with its own.
    Rng* const outer = std::exchange(m_rng, &own);
    React(message);
    m_rng = outer;
}

void Driver::React(const quill::host::WindowMessage& message) {
    // Comes before the depth and quiet tests, so the derived driver sees each notification even
    // when the handler will not act.
    Observe(message);
    // A handler's act may bring notifications that are answered in turn, but a third level is only
    // observed. That bounds the recursion.
    if (m_depth >= 2 || m_env.quiet) {
        return;
    }
    ++m_depth;
    // 0 to 11 deletes, 12 and 13 clear, 14 releases, and the other 85 values do nothing.
    const int roll = R().Below(100);
    m_reactions += roll < 15;
    if (roll < 12) {
        m_env.log.Note("%s handler %u: deletes the reported item", m_name, message.message);
        DeleteReported(message);
    } else if (roll < 14) {
        m_env.log.Note("%s handler %u: clears", m_name, message.message);
        // ClearAll does not count itself here, while Release below does its own counting.
        Disturbed();
        ClearAll();
    } else if (roll < 15) {
        m_env.log.Note("%s handler %u: releases the control", m_name, message.message);
        Release();
    }
    --m_depth;
}

POINT Driver::RandomPoint() {
    const RECT& r = m_rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int roll = R().Below(100);
    // Most points lie inside the control, some within 2 pixels of its left or right edge, the rest
    // anywhere in the window or up to 20 pixels outside. An empty rectangle has no inside, so its
    // rolls below 80 fall through to the edge case.
    if (roll < 80 && width > 0 && height > 0) {
        return {r.left + R().Below(width), r.top + R().Below(height)};
    }
    if (roll < 90) {
        return {r.left + R().Between(-2, 2) + (R().Chance(50) ? width : 0), r.top + R().Between(-2, height + 2)};
    }
    RECT client{};
    ::GetClientRect(m_env.window.Hwnd(), &client);
    return {R().Between(-20, client.right + 20), R().Between(-20, client.bottom + 20)};
}

void Driver::LeftUp(POINT p) {
    if (m_env.beforeRelease) {
        m_env.beforeRelease(p);
    }
    m_env.window.MouseUp(p.x, p.y);
}

void Driver::LeftClick(POINT p) {
    m_env.window.MouseMove(p.x, p.y);
    m_env.window.MouseDown(p.x, p.y);
    LeftUp(p);
}

void Driver::Click() {
    const POINT p = RandomPoint();
    switch (R().Below(4)) {
        case 0:
            // Windows reports a double click as down, up, double click, up, with the double click
            // in place of the second press. The casts through SHORT keep negative coordinates as
            // signed 16-bit words.
            LeftClick(p);
            ::SendMessageW(m_env.window.Hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                           MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
            m_env.window.Pump();
            LeftUp(p);
            break;
        case 1:
            // One notch up, or one to five notches down: 120, or -120 to -600.
            m_env.window.Wheel(p.x, p.y, R().Chance(50) ? 120 : -120 * R().Between(1, 5));
            break;
        case 2:
            m_env.window.MouseMove(p.x, p.y);
            break;
        default:
            LeftClick(p);
            break;
    }
}

void Driver::Drag() {
    const POINT from = RandomPoint();
    m_env.window.MouseMove(from.x, from.y);
    m_env.window.MouseDown(from.x, from.y);
    for (int i = R().Between(1, 4); i > 0; --i) {
        const POINT via = RandomPoint();
        m_env.window.MouseMove(via.x, via.y, MK_LBUTTON);
    }
    // A fresh point, so the button may come up where no move has announced the mouse, or outside
    // the control.
    LeftUp(RandomPoint());
}

void Driver::Keys() {
    const POINT p = RandomPoint();
    LeftClick(p);  // the focus
    for (int i = R().Between(1, 4); i > 0; --i) {
        if (R().Chance(20)) {
            // Starts at 1 to leave out the null character; control characters are included.
            m_env.window.Char(static_cast<wchar_t>(R().Between(1, 0x4E2D)));
        } else {
            m_env.window.Key(R().Pick(kKeys));
        }
    }
}

void Driver::Paint() {
    using quill::host::PaintPath;
    m_env.window.SetPaintPath(R().Chance(50) ? PaintPath::DeviceContext : PaintPath::RenderSurface);
    m_env.window.Paint();
}

void Driver::Move() {
    // m_rect is set before the window moves the control, so a handler that runs during the move
    // already aims at the new place. Going back to the slot now and then undoes the drift.
    m_rect = RandomRect(R(), m_slot);
    if (R().Chance(20)) {
        m_rect = m_slot;
    }
    m_env.log.Note("%s to %ld,%ld,%ld,%ld", m_name, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    m_env.window.Move(m_placed, m_rect);
}

void Driver::Timers() { m_env.window.RunFor(static_cast<DWORD>(R().Between(1, 15))); }

void Driver::Recreate() {
    Release();
    Create();
}

// The keys and values of the control's saved properties, the designer's vocabulary.
void Driver::ReadPropertyKeys() {
    m_saved = m_env.window.SaveProperties(m_placed);
    // Matches key="value", where the value may be empty and ends at the next quote. m_keys and
    // m_values stay parallel: one index names a pair in both.
    const std::wregex pair(L"([A-Za-z0-9_.]+)=\"([^\"]*)\"");
    for (std::wsregex_iterator it(m_saved.begin(), m_saved.end(), pair), end; it != end; ++it) {
        if ((*it)[1] != L"Name") {
            m_keys.push_back((*it)[1]);
            m_values.push_back((*it)[2]);
        }
    }
}

void Driver::ChangeProperty() {
    if (m_keys.empty()) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(R().Below(static_cast<int>(m_keys.size())));
    std::wstring value;
    const int roll = R().Below(100);
    // 40 in 100 take a value saved for any property, often of the wrong kind, 20 put back this
    // property's own first value, and 40 take a hostile one.
    if (roll < 40) {
        value = R().Pick(m_values);
    } else if (roll < 60) {
        value = m_values[index];
    } else {
        value = R().Pick(kHostileValues);
    }
    m_env.log.Note("%s property %s = '%s'", m_name, Narrow(m_keys[index]).c_str(), Narrow(value).c_str());
    m_env.window.ChangeProperty(m_placed, m_keys[index], value);
}

void Driver::LoadBrokenProperties() {
    // Saved afresh, not taken from m_saved, so that the damage is done to the control's present
    // state.
    const std::wstring saved = m_env.window.SaveProperties(m_placed);
    const std::wstring text = Widen(SpoilMarkup(R(), Narrow(saved)));
    m_env.window.LoadProperties(m_placed, text);
}

// A copy of a default skin with one file spoiled.
void Driver::ApplyBrokenSkin() {
    namespace fs = std::filesystem;
    if (m_env.skins.empty()) {
        return;
    }
    // With an error code the file calls do not throw. A folder that cannot be read gives no
    // entries, and the action ends below.
    std::error_code error;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(fs::path(m_env.skins), error)) {
        folders.push_back(entry.path());
    }
    if (folders.empty()) {
        return;
    }
    const fs::path source = R().Pick(folders);
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    // The process id keeps runs side by side out of each other's copy.
    const fs::path target = fs::path(temp) / (L"quill_stress_skin_" + std::to_wstring(::GetCurrentProcessId()));
    // Emptied first, or files of the skin copied last time would mix with this one.
    fs::remove_all(target, error);
    fs::create_directories(target, error);
    // A markup file or a picture is spoiled; the host decodes the pictures, the control gets
    // what the host makes of them.
    std::vector<fs::path> markup;
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(source, error)) {
        (entry.path().extension() == L".xml" ? markup : pictures).push_back(entry.path());
        fs::copy_file(entry.path(), target / entry.path().filename(), error);
    }
    if (markup.empty()) {
        return;
    }
    const bool picture = !pictures.empty() && R().Chance(30);
    const fs::path spoiled = target / R().Pick(picture ? pictures : markup).filename();
    std::stringstream content;
    // Read as binary, so that line ends and picture bytes arrive unchanged. The temporary stream
    // closes the file at the end of the statement, before it is opened for writing.
    content << std::ifstream(spoiled, std::ios::binary).rdbuf();
    const std::string broken = picture ? SpoilImage(R(), content.str()) : SpoilMarkup(R(), content.str());
    // This temporary, too, is flushed and closed at the semicolon, so ApplySkin finds the whole
    // spoiled file.
    std::ofstream(spoiled, std::ios::binary | std::ios::trunc) << broken;
    m_env.log.Note("%s skin %s with %s spoiled", m_name, source.filename().string().c_str(),
                   spoiled.filename().string().c_str());
    m_env.window.ApplySkin(m_placed, target.wstring());
}

}  // namespace quill::stress
