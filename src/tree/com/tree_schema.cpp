// The designer schema of the tree: groups and properties in the order the designer shows
// them; their names are also the keys of the saved skin.
#include <algorithm>

#include "tree/com/tree_properties.h"

namespace quill::tree {
namespace {

// The position in both name tables is the state index of the property arrays, so reordering one
// would load saved images into the wrong state.
constexpr const wchar_t* kStateNames[kStateCount] = {L"Normal", L"Hot", L"Press", L"Disabled"};
// State icons sit side by side in one group, so each name has to carry its state; the other state
// images get a subgroup per state and can share the name Image.
constexpr const wchar_t* kStateImageNames[kStateCount] = {L"NormalImage", L"HotImage", L"PressImage", L"DisabledImage"};
constexpr long kItemModelPlugin = 1061;

}  // namespace

// Property names repeat between groups: DrawColor stands under Back and Item, OffsetX under
// Graphics and StateIcon. The group passed to Add tells them apart, so moving a property to
// another group changes where its saved value is found.
void TreeProperties::Declare(frame::PropertySchema& schema) {
    auto* back = schema.AddGroup(nullptr, L"Back");
    schema.Add(back, L"DrawColor", backDrawColor, true);
    schema.Add(back, L"Image", backImage);
    schema.Add(back, L"Color", backColor);

    auto* item = schema.AddGroup(nullptr, L"Item");
    schema.Add(item, L"ItemModel", itemModel, kItemModelPlugin);
    schema.Add(item, L"UseVirtualModel", useVirtualModel);
    schema.Add(item, L"DrawColor", itemDrawColor);
    schema.Add(item, L"BackIndentation", backIndentation, true);
    schema.Add(item, L"Height", itemHeight, 20L);
    // Each state becomes a subgroup of Item; for s = 1 the entry Item, Hot, Image fills
    // itemImage[1].
    for (int s = 0; s < kStateCount; ++s) {
        auto* state = schema.AddGroup(item, kStateNames[s]);
        schema.Add(state, L"Image", itemImage[s]);
        schema.Add(state, L"Color", itemColor[s]);
        schema.Add(state, L"TextStyle", itemText[s]);
    }

    constexpr const wchar_t* kCheckKinds[] = {L"Unchecked", L"Checked", L"Halfcheck"};
    // Each kind takes a run of four check images, so the Press image of Halfcheck is checkImage[2
    // + 4 * 2], index 10.
    for (int kind = 0; kind < 3; ++kind) {
        auto* group = schema.AddGroup(nullptr, kCheckKinds[kind], false);
        for (int s = 0; s < kStateCount; ++s) {
            auto* state = schema.AddGroup(group, kStateNames[s]);
            // Expand buttons share these groups: Unchecked holds the image of a collapsed node,
            // Checked that of an expanded one. There is no third button look, and kind 2 would
            // index 8 to 11, past the end of buttonImage.
            if (kind < 2) {
                schema.Add(state, L"ButtonImage", buttonImage[s + 4 * kind]);
            }
            schema.Add(state, L"CheckImage", checkImage[s + 4 * kind]);
        }
    }

    auto* misc = schema.AddGroup(nullptr, L"Misc");
    schema.Add(misc, L"DragSupport", dragSupport, true);
    schema.Add(misc, L"HasButtons", hasButtons, true);
    schema.Add(misc, L"RootHasButton", rootHasButton);
    schema.Add(misc, L"HasLines", hasLines);
    schema.Add(misc, L"LinesOnRoot", linesOnRoot, true);
    schema.Add(misc, L"LineStyle", lineStyle);
    // The order follows the Windows pen styles, PS_SOLID (0) to PS_DASHDOTDOT (4), so an item's
    // position equals the number of its pen style. Add a new style at the end.
    for (const wchar_t* style : {L"Solid", L"Dash", L"Dot", L"DashDot", L"DashDotDot"}) {
        lineStyle.AddItem(style);
    }
    schema.Add(misc, L"LineColor", lineColor);
    schema.Add(misc, L"LineSize", lineSize, 1L);
    schema.Add(misc, L"Indent", indent, 16L);
    schema.Add(misc, L"HasCheckStyle", hasCheckStyle);
    schema.Add(misc, L"SupportMultiSel", multiSelect);
    schema.Add(misc, L"AutoCheck", autoCheck);

    auto* graphics = schema.AddGroup(nullptr, L"Graphics");
    schema.Add(graphics, L"ShowIcon", showIcon);
    schema.Add(graphics, L"ShowCenter", showCenter);
    schema.Add(graphics, L"AlignToRight", alignToRight);
    schema.Add(graphics, L"SelChange", selChange, true);
    schema.Add(graphics, L"OffsetX", iconOffsetX, 2L);
    schema.Add(graphics, L"OffsetY", iconOffsetY, 1L);

    auto* stateIcon = schema.AddGroup(nullptr, L"StateIcon", false);
    schema.Add(stateIcon, L"ShowState", showState);
    schema.Add(stateIcon, L"OffsetX", stateOffsetX);
    schema.Add(stateIcon, L"OffsetY", stateOffsetY);
    // Unlike the item states, these images are added straight to the StateIcon group, with no
    // subgroup in between.
    for (int s = 0; s < kStateCount; ++s) {
        schema.Add(stateIcon, kStateImageNames[s], stateImage[s]);
    }

    auto* scroll = schema.AddGroup(nullptr, L"ScrollBarInfo");
    // The 16 is repeated in Read, as is the 1 of LineSize; change both places together.
    schema.Add(scroll, L"ScrollSize", scrollSize, 16L);
    schema.Add(scroll, L"LeftScroll", leftScroll, false);

    auto* head = schema.AddGroup(nullptr, L"Head");
    schema.Add(head, L"HaveHead", haveHead, false);
    schema.Add(head, L"HeadCtrl", headCtrl);

    auto* toolBar = schema.AddGroup(nullptr, L"ToolBar");
    schema.Add(toolBar, L"HasToolBar", hasToolBar);
    schema.Add(toolBar, L"Offset", toolBarOffset);
    schema.Add(toolBar, L"MinSpaceWithText", minSpaceWithText, 10L);

    auto* cursors = schema.AddGroup(nullptr, L"Cursors");
    schema.Add(cursors, L"DragCursor", dragCursor);
    schema.Add(cursors, L"Cursor", cursor);
}

// Builds a fresh value from the current properties on each call and changes none of them, so it
// can be called again whenever a property has changed.
TreeSettings TreeProperties::Read() const {
    TreeSettings s;
    s.hasButtons = hasButtons.Value();
    s.rootHasButton = rootHasButton.Value();
    s.hasLines = hasLines.Value();
    s.linesOnRoot = linesOnRoot.Value();
    s.hasCheckStyle = hasCheckStyle.Value();
    s.autoCheck = autoCheck.Value();
    s.multiSelect = multiSelect.Value();
    s.dragSupport = dragSupport.Value();
    s.showIcon = showIcon.Value();
    s.showCenter = showCenter.Value();
    s.alignToRight = alignToRight.Value();
    s.selChange = selChange.Value();
    s.showState = showState.Value();
    s.hasToolBar = hasToolBar.Value();
    s.backIndentation = backIndentation.Value();
    s.drawBackColor = backDrawColor.Value();
    s.drawItemColor = itemDrawColor.Value();
    s.leftScroll = leftScroll.Value();
    s.lineColor = lineColor.Value();
    s.lineSize = lineSize.Value(1);
    s.lineStyle = lineStyle.Value();
    // The casts keep just the low 16 bits, so an offset of 65537 arrives as 1, whereas the scroll
    // size below is clamped to its limits.
    s.iconOffset = CSize(static_cast<short>(iconOffsetX.Value()), static_cast<short>(iconOffsetY.Value()));
    s.stateOffset = CSize(static_cast<short>(stateOffsetX.Value()), static_cast<short>(stateOffsetY.Value()));
    s.toolBarOffset = toolBarOffset.Value();
    s.minSpaceWithText = minSpaceWithText.Value();
    // Any 32-bit number may be set; held to 16 bits the client-area sums cannot overflow.
    s.scrollSize = std::clamp<LONG>(scrollSize.Value(16), -32767, 32767);
    // The one check box size comes from the first check image, unchecked and normal; the sizes of
    // the other eleven are not consulted.
    s.checkSize = checkImage[0].SectionRect().Size();
    return s;
}

// Fills the skin with addresses and copies no image or text. Each pointer keeps the index of its
// property, so the button and check entries use the same state + 4 * kind numbering as Declare.
TreeSkin TreeProperties::Skin() const {
    TreeSkin skin;
    skin.backColor = &backColor;
    skin.backImage = &backImage;
    for (int s = 0; s < kStateCount; ++s) {
        skin.itemColor[s] = &itemColor[s];
        skin.itemImage[s] = &itemImage[s];
        skin.itemText[s] = &itemText[s];
        skin.stateImage[s] = &stateImage[s];
    }
    // The bounds 8 and 12 repeat the array sizes in TreeProperties and must change with them.
    for (int i = 0; i < 8; ++i) {
        skin.button[i] = &buttonImage[i];
    }
    for (int i = 0; i < 12; ++i) {
        skin.check[i] = &checkImage[i];
    }
    return skin;
}

}  // namespace quill::tree
