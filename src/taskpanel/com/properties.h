#pragma once
#include <windows.h>

#include <array>

#include "module/frame/property.h"

namespace quill::taskpanel {

// The states of captions and items, in the order of their skin properties.
inline constexpr std::array<const wchar_t*, 5> kStateNames = {L"Normal", L"Disable", L"Hot", L"Press", L"Focus"};

// The panel's designer properties. The skin file supplies every value; none has a
// default. Their names are part of the saved form.
struct TaskPanelProperties {
    struct Background {
        frame::BoolProperty drawBackColor;
        frame::FillProperty normalColor;
        frame::ImageProperty normalImage;
        frame::FillProperty disableColor;
        frame::ImageProperty disableImage;
        frame::LongProperty leftMargin, topMargin, rightMargin, bottomMargin;
    } background;
    struct Group {
        frame::LongProperty groupSpace;
        frame::LongProperty captionHeight;
        frame::BoolProperty isDrawClientColor;
        frame::ImageProperty clientAreaImage;
        frame::FillProperty clientAreaColor;
        frame::LongProperty leftMargin, topMargin, rightMargin, bottomMargin;
        struct Icon {
            frame::BoolProperty alignRight;
            frame::LongProperty iconOffsetX;
            frame::ImageProperty expandIconImage;
            frame::ImageProperty unexpandIconImage;
            frame::LongProperty captionIconOffsetX;
            frame::LongProperty captionIconOffsetY;
        } icon;
        std::array<frame::ImageProperty, 5> captionImages;
        std::array<frame::TextProperty, 5> captionTextStyles;
    } group;
    struct Item {
        frame::LongProperty itemSpace;
        frame::LongProperty itemHeight;
        frame::LongProperty iconOffsetX;
        std::array<frame::ImageProperty, 5> itemImages;
        std::array<frame::TextProperty, 5> itemTextStyles;
    } item;

    void Declare(frame::PropertySchema& schema);
};

// A BOOL property that counts as true when it is not 0 (not only for 0xFFFF).
bool IsNonZero(const frame::BoolProperty& prop) noexcept;

}  // namespace quill::taskpanel
