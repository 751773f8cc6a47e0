#ifndef BASE_PT_H
#define BASE_PT_H

#include "VxTypes.h"

// Base layout table: window size, content scale and message-box positions, each read from the
// section "game position info" of the base layout file under its own name. All values are pixels of
// the design resolution and stay zero until loaded (or when their key is missing).
class BasePT {
public:
    static int g_iWindowWidth;
    static int g_iWindowHeight;
    static float g_fContentScaleFactor;
    static VxPoint g_ptMsgBoxLeftBtn;
    static VxPoint g_ptMsgBoxRightBtn;
    static VxPoint g_ptMsgBoxCenterBtn;
    static VxPoint g_ptMsgBoxLabelPos;
    static VxSize g_sizeMsgBoxStrSize;
    static float g_fShareBtnY;
    static int g_iShareBtnXGap;
    static VxPoint g_ptShareCancelBtn;
    static float g_fShareMoveTime;
    static VxSize g_sizeMsgBoxBlock;

    // Loads every value from the layout file on the first call of the process; later calls do nothing.
    static void GetPositionInfo(const char* szFile);
    // Back to the state before the first load (all zero, the next call loads again).
    static void ClearPositionInfo();

private:
    static bool m_bLoaded;
};

#endif
