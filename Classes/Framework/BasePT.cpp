/*
 * Fills a process-wide table of layout values from a configuration file and can reset it to zero.
 */
#include "BasePT.h"

#include "RvConf.h"

int BasePT::g_iWindowWidth = 0;
int BasePT::g_iWindowHeight = 0;
float BasePT::g_fContentScaleFactor = 0.0f;
VxPoint BasePT::g_ptMsgBoxLeftBtn;
VxPoint BasePT::g_ptMsgBoxRightBtn;
VxPoint BasePT::g_ptMsgBoxCenterBtn;
VxPoint BasePT::g_ptMsgBoxLabelPos;
VxSize BasePT::g_sizeMsgBoxStrSize;
float BasePT::g_fShareBtnY = 0.0f;
int BasePT::g_iShareBtnXGap = 0;
VxPoint BasePT::g_ptShareCancelBtn;
float BasePT::g_fShareMoveTime = 0.0f;
VxSize BasePT::g_sizeMsgBoxBlock;
bool BasePT::m_bLoaded = false;

// The member's own name becomes the key looked up in the file, so renaming a member also changes
// the key it reads.
#define BASE_PT_LOAD(name) RvConf::GetRvConfInfo(&name, #name, 1)

void BasePT::GetPositionInfo(const char* szFile) {
    if (m_bLoaded) return;
    // Set before reading, so a later call does nothing even if values were missing or another file
    // is named, until ClearPositionInfo runs.
    m_bLoaded = true;
    RvConf::SetFileAndSection(szFile, "game position info", false);
    BASE_PT_LOAD(g_iWindowWidth);
    BASE_PT_LOAD(g_iWindowHeight);
    BASE_PT_LOAD(g_fContentScaleFactor);
    BASE_PT_LOAD(g_ptMsgBoxLeftBtn);
    BASE_PT_LOAD(g_ptMsgBoxRightBtn);
    BASE_PT_LOAD(g_ptMsgBoxCenterBtn);
    BASE_PT_LOAD(g_ptMsgBoxLabelPos);
    BASE_PT_LOAD(g_sizeMsgBoxStrSize);
    BASE_PT_LOAD(g_fShareBtnY);
    BASE_PT_LOAD(g_iShareBtnXGap);
    BASE_PT_LOAD(g_ptShareCancelBtn);
    BASE_PT_LOAD(g_fShareMoveTime);
    BASE_PT_LOAD(g_sizeMsgBoxBlock);
    RvConf::SetFileClose();
}

void BasePT::ClearPositionInfo() {
    m_bLoaded = false;
    // A value added to the load list needs its reset here too, or it keeps its old number after a
    // clear.
    g_iWindowWidth = g_iWindowHeight = g_iShareBtnXGap = 0;
    g_fContentScaleFactor = g_fShareBtnY = g_fShareMoveTime = 0.0f;
    g_ptMsgBoxLeftBtn = g_ptMsgBoxRightBtn = g_ptMsgBoxCenterBtn = g_ptMsgBoxLabelPos = g_ptShareCancelBtn = VxPoint();
    g_sizeMsgBoxStrSize = g_sizeMsgBoxBlock = VxSize();
}
