#include "outbar/engine/skin.h"

namespace quill::outbar {
void ReadStoredBool(const frame::BoolProperty& prop, VARIANT_BOOL* out) noexcept { prop.Read(out); }

void StoreBool(const frame::BoolProperty& prop, VARIANT_BOOL value) noexcept { prop.Store(value); }

bool HoldsImage(const frame::ImageProperty& section) noexcept {
    const auto image = section.Value();
    if (image == nullptr) {
        return false;
    }
    Microsoft::WRL::ComPtr<ITLXPicture> picture;
    return SUCCEEDED(image->get_ImageObj(&picture)) && picture != nullptr;
}

const frame::ImageProperty* FolderGraphics(const OutBarSkin& skin, int state, bool expand) noexcept {
    const FolderStateSkin& look = skin.folder.states[static_cast<size_t>(state)];
    if (!expand) {
        return &look.graphics;
    }
    const auto expanded = look.graphicsExpand.Value();
    if (expanded == nullptr) {
        return nullptr;
    }
    return HoldsImage(look.graphicsExpand) ? &look.graphicsExpand : &look.graphics;
}

}  // namespace quill::outbar
