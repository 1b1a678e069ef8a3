#include "taskpanel/com/properties.h"

namespace quill::taskpanel {

void TaskPanelProperties::Declare(frame::PropertySchema& schema) {
    using Group = frame::PropertySchema::Group;
    const Group back = schema.AddGroup(nullptr, L"Background");
    schema.Add(back, L"DrawBackColor", background.drawBackColor);
    schema.Add(back, L"NormalColor", background.normalColor);
    schema.Add(back, L"NormalImage", background.normalImage);
    schema.Add(back, L"DisableColor", background.disableColor);
    schema.Add(back, L"DisableImage", background.disableImage);
    schema.Add(back, L"LeftMargin", background.leftMargin);
    schema.Add(back, L"TopMargin", background.topMargin);
    schema.Add(back, L"RightMargin", background.rightMargin);
    schema.Add(back, L"BottomMargin", background.bottomMargin);

    const Group groups = schema.AddGroup(nullptr, L"Group");
    schema.Add(groups, L"GroupSpace", group.groupSpace);
    schema.Add(groups, L"CaptionHeight", group.captionHeight);
    schema.Add(groups, L"IsDrawClientColor", group.isDrawClientColor);
    schema.Add(groups, L"ClientAreaImage", group.clientAreaImage);
    schema.Add(groups, L"ClientAreaColor", group.clientAreaColor);
    schema.Add(groups, L"LeftMargin", group.leftMargin);
    schema.Add(groups, L"TopMargin", group.topMargin);
    schema.Add(groups, L"RightMargin", group.rightMargin);
    schema.Add(groups, L"BottomMargin", group.bottomMargin);
    const Group icon = schema.AddGroup(groups, L"Icon");
    schema.Add(icon, L"AlignRight", group.icon.alignRight);
    schema.Add(icon, L"IconOffsetX", group.icon.iconOffsetX);
    schema.Add(icon, L"ExpandIconImage", group.icon.expandIconImage);
    schema.Add(icon, L"UnexpandIconImage", group.icon.unexpandIconImage);
    schema.Add(icon, L"CaptionIconOffsetX", group.icon.captionIconOffsetX);
    schema.Add(icon, L"CaptionIconOffsetY", group.icon.captionIconOffsetY);
    const Group captionImages = schema.AddGroup(groups, L"CaptionImages");
    for (size_t i = 0; i < kStateNames.size(); ++i) {
        schema.Add(captionImages, kStateNames[i], group.captionImages[i]);
    }
    const Group captionTexts = schema.AddGroup(groups, L"CaptionTextStyles");
    for (size_t i = 0; i < kStateNames.size(); ++i) {
        schema.Add(captionTexts, kStateNames[i], group.captionTextStyles[i]);
    }

    const Group items = schema.AddGroup(nullptr, L"Item");
    schema.Add(items, L"ItemSpace", item.itemSpace);
    schema.Add(items, L"ItemHeight", item.itemHeight);
    schema.Add(items, L"IconOffsetX", item.iconOffsetX);
    const Group itemImages = schema.AddGroup(items, L"ItemImages");
    for (size_t i = 0; i < kStateNames.size(); ++i) {
        schema.Add(itemImages, kStateNames[i], item.itemImages[i]);
    }
    const Group itemTexts = schema.AddGroup(items, L"ItemTextStyles");
    for (size_t i = 0; i < kStateNames.size(); ++i) {
        schema.Add(itemTexts, kStateNames[i], item.itemTextStyles[i]);
    }
}

bool IsNonZero(const frame::BoolProperty& prop) noexcept {
    VARIANT_BOOL value = 0;
    if (prop.Get() != nullptr) {
        static_cast<ITLXBoolProp*>(prop.Get())->GetValue(&value);
    }
    return value != 0;
}

}  // namespace quill::taskpanel
