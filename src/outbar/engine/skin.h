#pragma once
#include <windows.h>

#include <array>

#include "QuillAll.h"
#include "module/frame/property.h"

namespace quill::outbar {

// The skin states of the bar's parts, in the order of their designer groups.
constexpr int kStateCount = TLXOUTLOOKBAR_STATE_LAST;
constexpr bool IsState(long state) noexcept { return state >= 0 && state < kStateCount; }

struct FolderStateSkin {
    frame::FillProperty borderColor;
    frame::FillProperty backColor;
    frame::ImageProperty image;
    frame::ImageProperty graphics;
    frame::ImageProperty graphicsExpand;
    frame::TextProperty textStyle;
};

struct ItemStateSkin {
    frame::ImageProperty image;
    frame::FillProperty color;
    frame::TextProperty textStyle;
};

struct ArrowStateSkin {
    frame::ImageProperty up;
    frame::ImageProperty down;
};

// Every designer property of the bar. The control declares them; the engine reads them
// when it lays out and paints, never keeping a value between calls.
struct OutBarSkin {
    struct {
        frame::BoolProperty drawColor;
        frame::LongProperty borderSize;
        frame::FillProperty color;
        frame::ImageProperty image;
    } back;
    struct {
        frame::BoolProperty drawColor;
        frame::LongProperty borderSize;
        frame::LongProperty height;
        std::array<FolderStateSkin, kStateCount> states;
    } folder;
    struct {
        frame::BoolProperty upDownMode;
        frame::BoolProperty rightMode;
        frame::LongProperty x;
        frame::LongProperty y;
    } graphics;
    struct {
        frame::BoolProperty drawColor;
        frame::LongProperty height;
        frame::LongProperty space;
        std::array<ItemStateSkin, kStateCount> states;
    } item;
    struct {
        std::array<ArrowStateSkin, kStateCount> states;
        frame::LongProperty space;
    } arrow;
};

// Sizes cross the interface as 16-bit numbers; the layout uses the same cut value.
inline short ShortValue(const frame::LongProperty& prop) noexcept { return static_cast<short>(prop.Value()); }

// A BOOL property's value as the host keeps it. The interface stores what the caller passed
// and reads back what is stored; the painters read the choice with Value(), which counts
// only 0xFFFF as true. Reads into out; a missing property leaves out as it was.
void ReadStoredBool(const frame::BoolProperty& prop, VARIANT_BOOL* out) noexcept;
void StoreBool(const frame::BoolProperty& prop, VARIANT_BOOL value) noexcept;

// Whether an image section has a picture behind it (an empty section draws nothing).
bool HoldsImage(const frame::ImageProperty& section) noexcept;

// The glyph of a header: the expanded one for the open folder, falling back to the plain
// one when the expanded section holds no picture.
const frame::ImageProperty* FolderGraphics(const OutBarSkin& skin, int state, bool expand) noexcept;

}  // namespace quill::outbar
