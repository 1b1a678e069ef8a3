// The records cross the host boundary by pointer and are read byte for byte on the other
// side: their layout is part of the contract, and the compiler holds it here.
#include <windows.h>

#include <cstddef>

#include "QuillAll.h"

#define QUILL_AT(record, field, offset) static_assert(offsetof(record, field) == (offset), #record "::" #field)

static_assert(sizeof(TLXNotify) == 56);
QUILL_AT(TLXNotify, eTlxMsgId, 0);
QUILL_AT(TLXNotify, eWinMsgId, 4);
QUILL_AT(TLXNotify, lParam1, 8);
QUILL_AT(TLXNotify, lParam2, 16);
QUILL_AT(TLXNotify, lParam3, 24);
QUILL_AT(TLXNotify, lParam4, 32);
QUILL_AT(TLXNotify, lParam5, 40);
QUILL_AT(TLXNotify, bChildren, 48);

static_assert(sizeof(SkinRect) == 16);
QUILL_AT(SkinRect, left, 0);
QUILL_AT(SkinRect, top, 4);
QUILL_AT(SkinRect, right, 8);
QUILL_AT(SkinRect, bottom, 12);
static_assert(sizeof(SkinPoint) == 8 && sizeof(SkinSize) == 8);

static_assert(sizeof(PosBase) == 20);
QUILL_AT(PosBase, nAlignType, 0);
QUILL_AT(PosBase, nSpaceType, 4);
QUILL_AT(PosBase, nLeft_Top, 8);
QUILL_AT(PosBase, nRight_Bottom, 12);
QUILL_AT(PosBase, nWidth_Height, 16);
static_assert(sizeof(TLXPosition) == 40);
QUILL_AT(TLXPosition, horzPos, 0);
QUILL_AT(TLXPosition, vertPos, 20);

static_assert(sizeof(TLXLOGFONT) == 56);
QUILL_AT(TLXLOGFONT, lfHeight, 0);
QUILL_AT(TLXLOGFONT, lfWidth, 4);
QUILL_AT(TLXLOGFONT, lfEscapement, 8);
QUILL_AT(TLXLOGFONT, lfOrientation, 12);
QUILL_AT(TLXLOGFONT, lfWeight, 16);
QUILL_AT(TLXLOGFONT, lfItalic, 20);
QUILL_AT(TLXLOGFONT, lfUnderline, 22);
QUILL_AT(TLXLOGFONT, lfStrikeOut, 24);
QUILL_AT(TLXLOGFONT, lfCharSet, 26);
QUILL_AT(TLXLOGFONT, lfOutPrecision, 28);
QUILL_AT(TLXLOGFONT, lfClipPrecision, 30);
QUILL_AT(TLXLOGFONT, lfQuality, 32);
QUILL_AT(TLXLOGFONT, lfPitchAndFamily, 34);
QUILL_AT(TLXLOGFONT, lfFaceName, 40);
QUILL_AT(TLXLOGFONT, lfAntiAlisaing, 48);

static_assert(sizeof(TLX_DRAGINFO) == 80);
QUILL_AT(TLX_DRAGINFO, pFromObj, 0);
QUILL_AT(TLX_DRAGINFO, pToObj, 8);
QUILL_AT(TLX_DRAGINFO, hBitmap, 16);
QUILL_AT(TLX_DRAGINFO, hData1, 24);
QUILL_AT(TLX_DRAGINFO, hData2, 32);
QUILL_AT(TLX_DRAGINFO, hData3, 40);
QUILL_AT(TLX_DRAGINFO, hWnd, 48);
QUILL_AT(TLX_DRAGINFO, pUserData, 56);
QUILL_AT(TLX_DRAGINFO, hTargetItem, 64);
QUILL_AT(TLX_DRAGINFO, bNeedNewHWND, 72);
QUILL_AT(TLX_DRAGINFO, eDragMode, 76);
static_assert(sizeof(TLX_USERDATA) == 16);
QUILL_AT(TLX_USERDATA, lType, 0);
QUILL_AT(TLX_USERDATA, hUserData, 8);

// The fields end at 68; the string pointer's alignment rounds the record up to 72.
static_assert(sizeof(SkinImageSection) == 72);
QUILL_AT(SkinImageSection, szImageName, 0);
QUILL_AT(SkinImageSection, rect, 8);
QUILL_AT(SkinImageSection, nTopHeight, 24);
QUILL_AT(SkinImageSection, nBottomHeight, 28);
QUILL_AT(SkinImageSection, nLeftWidth, 32);
QUILL_AT(SkinImageSection, nRightWidth, 36);
QUILL_AT(SkinImageSection, bLeftEdgeStretch, 40);
QUILL_AT(SkinImageSection, bRightEdgeStretch, 42);
QUILL_AT(SkinImageSection, bTopEdgeStretch, 44);
QUILL_AT(SkinImageSection, bBottomEdgeStretch, 46);
QUILL_AT(SkinImageSection, bClientAreaStretch, 48);
QUILL_AT(SkinImageSection, clrTrans, 52);
QUILL_AT(SkinImageSection, bTrans, 56);
QUILL_AT(SkinImageSection, nOpacity, 58);
QUILL_AT(SkinImageSection, clrColorize, 60);
QUILL_AT(SkinImageSection, bSupportPerPixel, 64);
QUILL_AT(SkinImageSection, bDestroyImage, 66);

static_assert(sizeof(TLX_COLORCASE) == 40);
QUILL_AT(TLX_COLORCASE, bEnabled, 0);
QUILL_AT(TLX_COLORCASE, nType, 2);
QUILL_AT(TLX_COLORCASE, clrCase, 4);
QUILL_AT(TLX_COLORCASE, nHue, 8);
QUILL_AT(TLX_COLORCASE, nSat, 9);
QUILL_AT(TLX_COLORCASE, fBlend, 12);
QUILL_AT(TLX_COLORCASE, strName, 16);
QUILL_AT(TLX_COLORCASE, strText, 24);
QUILL_AT(TLX_COLORCASE, strFile, 32);

static_assert(sizeof(TLXTreeTool_MsgInfo) == 20);
QUILL_AT(TLXTreeTool_MsgInfo, lParam1, 0);
QUILL_AT(TLXTreeTool_MsgInfo, lParam2, 4);
QUILL_AT(TLXTreeTool_MsgInfo, lParam3, 8);
QUILL_AT(TLXTreeTool_MsgInfo, lParam4, 12);
QUILL_AT(TLXTreeTool_MsgInfo, lParam5, 16);

// The COM boolean is 16 bits wide everywhere it crosses.
static_assert(sizeof(VARIANT_BOOL) == 2);
