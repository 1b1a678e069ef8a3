#include "bookviewer/com/book_properties.h"

namespace quill::bookviewer {

void BookProperties::Declare(frame::PropertySchema& s) {
    auto g = s.AddGroup(nullptr, L"ReadStyle");
    s.Add(g, L"TextStyle", readStyle, {L"Real Book", L"Single Page", L"Image Page"}, 0);

    g = s.AddGroup(nullptr, L"Background");
    s.Add(g, L"BackImage", backImage);
    s.Add(g, L"BackColor", backColor);
    s.Add(g, L"LeftPageBackImage", leftPageBackImage);
    s.Add(g, L"LeftPageBackColor", leftPageBackColor);
    s.Add(g, L"RightPageBackImage", rightPageBackImage);
    s.Add(g, L"RightPageBackColor", rightPageBackColor);
    s.Add(g, L"SinglePageBackImage", singlePageBackImage);
    s.Add(g, L"SinglePageBackColor", singlePageBackColor);

    g = s.AddGroup(nullptr, L"BorderSize");
    s.Add(g, L"TopBorder", topBorder);
    s.Add(g, L"LeftBorder", leftBorder);
    s.Add(g, L"RightBorder", rightBorder);
    s.Add(g, L"BottomBorder", bottomBorder);

    g = s.AddGroup(nullptr, L"PageBorderSize");
    s.Add(g, L"PageTopBorder", pageTopBorder);
    s.Add(g, L"PageLeftBorder", pageLeftBorder);
    s.Add(g, L"PageRightBorder", pageRightBorder);
    s.Add(g, L"PageBottomBorder", pageBottomBorder);

    g = s.AddGroup(nullptr, L"TextStyle");
    s.Add(g, L"TextStyle", textStyle);
    s.Add(g, L"CaptionTextStyleLeft", captionLeft);
    s.Add(g, L"CaptionTextStyleRight", captionRight);
    s.Add(g, L"PageTextStyleLeft", pageNumberLeft);
    s.Add(g, L"PageTextStyleRight", pageNumberRight);
    s.Add(g, L"WaitingFont", waitingFont);
    s.Add(g, L"WaitingImage", waitingImage);

    g = s.AddGroup(nullptr, L"DemoProp");
    s.Add(g, L"TestPageIndex", testPageIndex, 0);

    g = s.AddGroup(nullptr, L"ScrollBar");
    s.Add(g, L"ScrollBarName", scrollBarName);

    g = s.AddGroup(nullptr, L"FlipPageShadow");
    s.Add(g, L"LeftShadow", leftShadow);
    s.Add(g, L"RightShadow", rightShadow);
    s.Add(g, L"LeftShadowLeftSide", leftShadowLeftSide);
    s.Add(g, L"RightShadowLeftSide", rightShadowLeftSide);
}

}  // namespace quill::bookviewer
