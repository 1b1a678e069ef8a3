/*
 * Holds the designer properties of the tree and converts them for the code that lays out and draws
 * it. Declare registers every member with a schema, Read copies plain values into a TreeSettings,
 * and Skin gathers pointers to the image, fill and text members. A skin therefore depends on this
 * object staying in place, while settings are a snapshot that must be read again after a change.
 */
#pragma once
#include <windows.h>

#include "module/frame/property.h"
#include "tree/engine/tree_owner.h"

namespace quill::tree {

// The tree's designer properties; the schema (tree_schema.cpp) creates them in order.
struct TreeProperties {
    frame::BoolProperty backDrawColor;
    frame::ImageProperty backImage;
    frame::FillProperty backColor;

    frame::PluginProperty itemModel;
    frame::BoolProperty useVirtualModel;
    frame::BoolProperty itemDrawColor;
    frame::BoolProperty backIndentation;
    frame::LongProperty itemHeight;
    // Per-state arrays share one index order, that of kStateNames in the schema: 0 normal, 1 hot,
    // 2 press, 3 disabled.
    frame::ImageProperty itemImage[kStateCount];
    frame::FillProperty itemColor[kStateCount];
    frame::TextProperty itemText[kStateCount];

    frame::ImageProperty buttonImage[8];  // state + 4 for an expanded node
    frame::ImageProperty checkImage[12];  // state + 4 x (unchecked, checked, partly)

    frame::BoolProperty dragSupport;
    frame::BoolProperty hasButtons;
    frame::BoolProperty rootHasButton;
    frame::BoolProperty hasLines;
    frame::BoolProperty linesOnRoot;
    frame::ComboProperty lineStyle;
    frame::ColorProperty lineColor;
    frame::LongProperty lineSize;
    frame::LongProperty indent;
    frame::BoolProperty hasCheckStyle;
    frame::BoolProperty multiSelect;
    frame::BoolProperty autoCheck;

    frame::BoolProperty showIcon;
    frame::BoolProperty showCenter;
    frame::BoolProperty alignToRight;
    frame::BoolProperty selChange;
    frame::LongProperty iconOffsetX;
    frame::LongProperty iconOffsetY;

    frame::BoolProperty showState;
    frame::LongProperty stateOffsetX;
    frame::LongProperty stateOffsetY;
    frame::ImageProperty stateImage[kStateCount];

    frame::LongProperty scrollSize;
    frame::BoolProperty leftScroll;
    frame::BoolProperty haveHead;
    frame::StringProperty headCtrl;
    frame::BoolProperty hasToolBar;
    frame::LongProperty toolBarOffset;
    frame::LongProperty minSpaceWithText;
    frame::CursorProperty dragCursor;
    frame::CursorProperty cursor;

    void Declare(frame::PropertySchema& schema);
    // Leaves out item height, indent, item model, head and cursors, so code that needs those takes
    // them from the members.
    TreeSettings Read() const;
    // The result points at the members here and owns nothing; it must not be used once this object
    // is gone.
    TreeSkin Skin() const;
    // Whether a designer change of this property drops the cached background.
    bool IsBackProperty(const void* property) const noexcept {
        return backDrawColor.Is(property) || backImage.Is(property) || backColor.Is(property);
    }
};

}  // namespace quill::tree
