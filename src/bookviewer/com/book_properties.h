#pragma once
#include <windows.h>

#include "module/frame/property.h"

namespace quill::bookviewer {

// The book viewer's designer properties; their group and property names are the names the
// host saves them under.
struct BookProperties {
    frame::ComboProperty readStyle;

    frame::ImageProperty backImage;
    frame::FillProperty backColor;
    frame::ImageProperty leftPageBackImage;
    frame::FillProperty leftPageBackColor;
    frame::ImageProperty rightPageBackImage;
    frame::FillProperty rightPageBackColor;
    frame::ImageProperty singlePageBackImage;
    frame::FillProperty singlePageBackColor;

    frame::LongProperty topBorder, leftBorder, rightBorder, bottomBorder;
    frame::LongProperty pageTopBorder, pageLeftBorder, pageRightBorder, pageBottomBorder;

    frame::TextProperty textStyle;
    frame::TextProperty captionLeft, captionRight;
    frame::TextProperty pageNumberLeft, pageNumberRight;
    frame::TextProperty waitingFont;  // declared for the designer; not read
    frame::ImageProperty waitingImage;

    frame::LongProperty testPageIndex;  // declared for the designer; not read
    frame::StringProperty scrollBarName;

    frame::ImageProperty leftShadow, rightShadow, leftShadowLeftSide, rightShadowLeftSide;

    void Declare(frame::PropertySchema& schema);
};

}  // namespace quill::bookviewer
