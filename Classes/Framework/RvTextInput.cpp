/*
 * Runs a text entry field: touches open and close the keyboard, typed and deleted text passes
 * through two callbacks, and the cursor is placed anew after each change. In those callbacks false
 * lets the engine field make the change itself, while true means it was handled or refused here.
 * Two static members are shared by all fields, the keyboard's owner and whether the buttons are
 * off; the touch handler, the keyboard handlers and the destructor keep them in step.
 */
#include "RvTextInput.h"

#include <cstdio>
#include <cstring>

#include "VxActionMove.h"
#include "VxDirector.h"
#include "VxSprite.h"
#include "VxTouch.h"

RvTextInput* RvTextInput::m_pKeyboardOwner = nullptr;
// True between a DisableAllButton and its matching RecoverAllButton. Those calls are counted per
// button, so without this flag a repeated keyboard notification would leave the buttons off.
bool RvTextInput::m_bKeyboardShown = false;

namespace {
const float kHitExtraHeight = 30.0f;
const float kCursorBlink = 0.5f;
const float kPwdShowTime = 0.8f;
const float kSlideTime = 0.15f;

// In UTF-8 the bytes 10xxxxxx continue a character and all others start one, so the two bytes C3
// A9 count once.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountUtf8(const std::string& str) {
    int iCount = 0;
    for (char c : str) {
        if (!IsContinuation(c)) ++iCount;
    }
    return iCount;
}

// Byte length of the last UTF-8 character.
size_t LastCharLength(const std::string& str) {
    if (str.empty()) return 0;
    // Steps back from the last byte to the lead byte: in "a" followed by C3 A9 it goes from index
    // 2 to 1, giving length 2. The test against 0 stops it at the start of malformed text.
    size_t nStart = str.size() - 1;
    while (nStart > 0 && IsContinuation(str[nStart])) --nStart;
    return str.size() - nStart;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap, and an empty
// one overlaps nothing.
bool Overlaps(const VxRect& a, const VxRect& b) {
    if (a.size.width <= 0 || a.size.height <= 0 || b.size.width <= 0 || b.size.height <= 0) return false;
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

float PixelScale() { return VxDirector::sharedDirector()->getContentScaleFactor(); }
}  // namespace

RvTextInput* RvTextInput::textInputWithDefaultText(const char* szPlaceHolder, const VxSize& sizeField,
                                                   const char* szCursorFrame, RvGameLayer* pOwner, bool bSingleLine,
                                                   VxTextAlignment eAlignment, const char* szFontName,
                                                   float fFontSize) {
    const char* szHolder = szPlaceHolder ? szPlaceHolder : "";
    VxTextFieldTTF* pField = nullptr;
    if (eAlignment == kVxTextAlignmentCenter) {
        pField = VxTextFieldTTF::textFieldWithPlaceHolder(szHolder, szFontName, fFontSize);
        if (pField) pField->setHorizontalAlignment(kVxTextAlignmentLeft);
    } else {
        // The engine takes the box in points: at scale 2 a width of 400 pixels is passed as 200.
        VxSize sizeBox(sizeField.width / PixelScale(), sizeField.height / PixelScale());
        pField = VxTextFieldTTF::textFieldWithPlaceHolder(szHolder, sizeBox, eAlignment, szFontName, fFontSize);
    }
    VxSprite* pCursor = szCursorFrame ? VxSprite::createWithSpriteFrameName(szCursorFrame) : nullptr;
    if (!pField || !pCursor) return nullptr;

    RvTextInput* pInput = new RvTextInput();
    pInput->m_pOwner = pOwner;
    pInput->m_pTextField = pField;
    // The field and the cursor become children only in onEnter, so both are retained until the
    // destructor.
    pField->retain();
    pField->setColor(VxColor3B(0, 0, 0));
    pField->setTextInputInterface(pInput);
    pInput->m_sizeField = sizeField;
    pInput->m_pCursor = pCursor;
    pCursor->retain();
    size_t nLen = strlen(szHolder);
    // Copied because the placeholder is blanked during editing and set again afterwards, when the
    // caller's string may be gone.
    pInput->m_szPlaceHolder = new char[nLen + 1];
    memcpy(pInput->m_szPlaceHolder, szHolder, nLen + 1);
    // Keeps at most 31 characters and the terminator. PlaceCursor measures text with this font
    // name and size.
    snprintf(pInput->m_szFontName, sizeof(pInput->m_szFontName), "%s", szFontName ? szFontName : "");
    pInput->m_fFontSize = fFontSize;
    pInput->m_bSingleLine = bSingleLine;
    pInput->autorelease();
    return pInput;
}

RvTextInput::~RvTextInput() {
    delete[] m_szPlaceHolder;
    // A field destroyed while it owns the keyboard has to turn the buttons back on itself, as no
    // later hide call can reach it.
    if (m_pKeyboardOwner == this) {
        m_pKeyboardOwner = nullptr;
        if (m_bKeyboardShown) {
            RvTouchElement::RecoverAllButton();
            m_bKeyboardShown = false;
        }
    }
    if (m_pTextField) {
        // Others may still hold the engine field, so its pointers back to this object are cleared
        // before the release.
        m_pTextField->setDelegate(nullptr);
        m_pTextField->setTextInputInterface(nullptr);
        m_pTextField->release();
    }
    if (m_pCursor) m_pCursor->release();
}

void RvTextInput::SetTextInputPosition(const VxPoint& ptPixels) {
    m_ptPosition = ptPixels;
    m_pTextField->setPositionInPixels(ptPixels);
}

void RvTextInput::RestorePosition() { m_pTextField->setPositionInPixels(m_ptPosition); }

const char* RvTextInput::GetInputString() const {
    // In password mode the engine field holds stars, so the answer comes from the real text. The
    // pointer leads into text that the next edit may replace; copy it to keep it.
    return m_bPassword ? m_strRealText.c_str() : m_pTextField->getInputText();
}

void RvTextInput::SetShown(const std::string& strShown) { m_pTextField->setInputText(strShown.c_str()); }

void RvTextInput::SetInputString(const char* szText) {
    m_strRealText = szText ? szText : "";
    if (m_bPassword) {
        // Stars stand for bytes, not characters, so a two-byte character shows two.
        // onTextFieldDeleteBackward relies on this to cut the same length from both texts.
        SetShown(std::string(m_strRealText.size(), '*'));
        RestorePosition();
    } else {
        SetShown(m_strRealText);
    }
    UpdateCursorPos();
}

void RvTextInput::SetPasswordInput(bool bPassword) {
    // Without this return, switching on twice would store the stars as the real text.
    if (bPassword == m_bPassword) return;
    m_bPassword = bPassword;
    std::string strShown = m_pTextField->getInputText();
    if (strShown.empty()) return;
    if (bPassword) {
        m_strRealText = strShown;
        SetShown(std::string(strShown.size(), '*'));
        if (m_bCursorOn) RestorePosition();
    } else {
        SetShown(m_strRealText);
        RestorePosition();
    }
    UpdateCursorPos();
}

void RvTextInput::SetKeyboardType(RvKeyBoardType eType) { m_pTextField->setKeyboardType(eType); }

void RvTextInput::SetTextColor(const VxColor3B& color) { m_pTextField->setColor(color); }

void RvTextInput::onEnter() {
    RvGameLayer::onEnter();
    setTouchEnabled(true);
    m_pTextField->setDelegate(this);
    addChild(m_pTextField);
    m_pCursor->setVisible(false);
    addChild(m_pCursor);
    m_bCursorOn = false;
    // The timer also runs while the field is not being edited; m_bCursorOn decides whether a tick
    // toggles the cursor. A full blink takes two ticks, 1 s.
    schedule(schedule_selector(RvTextInput::OnShowCursor), kCursorBlink);
}

void RvTextInput::OnShowCursor(float dt) {
    (void)dt;
    if (m_bCursorOn) m_pCursor->setVisible(!m_pCursor->isVisible());
}

void RvTextInput::ccTouchesEnded(VxArray* pTouches) {
    for (VxObject* pObj : pTouches->data()) {
        VxTouch* pTouch = static_cast<VxTouch*>(pObj);
        VxPoint pt = convertToNodeSpace(pTouch->getLocation()) * PixelScale();
        VxPoint ptField = m_pTextField->getPositionInPixels();
        // The touch area is centred on the field and 30 pixels taller: a 300 x 40 field at (200,
        // 100) reacts from x 50 to 350 and y 65 to 135.
        float fHeight = m_sizeField.height + kHitExtraHeight;
        VxRect rectHit(ptField.x - m_sizeField.width / 2, ptField.y - fHeight / 2, m_sizeField.width, fHeight);
        VxIMEKeyboardNotificationInfo infoEmpty;
        if (rectHit.containsPoint(pt)) {
            RvTextInput* pOther = m_pKeyboardOwner;
            // The other field is closed while it is still the owner, because keyboardWillHide
            // cleans up only for the owner.
            if (pOther && pOther != this) {
                pOther->m_pTextField->setPlaceHolder(pOther->m_szPlaceHolder);
                pOther->m_pTextField->detachWithIME();
                pOther->keyboardWillHide(infoEmpty);
            }
            m_pTextField->setPlaceHolder("");
            UpdateCursorPos();
            // Set before attaching, since keyboardWillShow goes past the buttons only for the
            // owner. If attaching has already brought that call, m_bKeyboardShown keeps the
            // buttons from being disabled twice.
            m_pKeyboardOwner = this;
            m_pTextField->attachWithIME();
            keyboardWillShow(infoEmpty);
            m_bCursorOn = true;
            m_pCursor->setVisible(true);
            if (m_bPassword) RestorePosition();
        } else if (m_pKeyboardOwner == this) {
            m_pTextField->setPlaceHolder(m_szPlaceHolder);
            m_pTextField->detachWithIME();
            keyboardWillHide(infoEmpty);
        }
    }
}

void RvTextInput::keyboardWillShow(VxIMEKeyboardNotificationInfo& info) {
    if (!m_bKeyboardShown) {
        RvTouchElement::DisableAllButton();
        m_bKeyboardShown = true;
    }
    if (m_pKeyboardOwner != this) return;
    if (m_pOwner) m_pOwner->CallBackKeyboardWillShow(this);
    if (!m_pOwner || m_sizeMainWindow.width <= 0 || m_sizeMainWindow.height <= 0) return;

    VxSize sizeContent = m_pTextField->getContentSizeInPixels();
    VxPoint ptField = m_pTextField->getPositionInPixels();
    float fHeight = sizeContent.height + kHitExtraHeight;
    float k = VxDirector::sharedDirector()->getWinSizeInPixels().height / m_sizeMainWindow.height;
    VxRect rectField((ptField.x - sizeContent.width / 2) * k,
                     (ptField.y - fHeight / 2 + getPositionInPixels().y) * k, sizeContent.width * k, fHeight * k);
    const VxRect& rectKeyboard = info.end;
    if (!Overlaps(rectField, rectKeyboard)) return;
    // Distance from the field's lower edge to the keyboard's upper edge, divided by k to return to
    // design units: edges at 440 and 500 with k = 2 give 30.
    float fRaise = (rectKeyboard.origin.y + rectKeyboard.size.height - rectField.origin.y) / k;
    VxPoint ptTarget(getPosition().x, getPosition().y + fRaise);
    m_pOwner->stopAllActions();
    m_pOwner->runAction(VxMoveTo::create(kSlideTime, ptTarget));
}

void RvTextInput::keyboardDidShow(VxIMEKeyboardNotificationInfo& info) { (void)info; }

void RvTextInput::keyboardWillHide(VxIMEKeyboardNotificationInfo& info) {
    (void)info;
    if (m_bKeyboardShown) {
        RvTouchElement::RecoverAllButton();
        m_bKeyboardShown = false;
    }
    // If detaching has already brought this call, the direct one from ccTouchesEnded ends here,
    // because the first cleared the owner.
    if (m_pKeyboardOwner != this) return;
    if (m_pOwner) m_pOwner->CallBackKeyboardWillHide(this);
    m_pKeyboardOwner = nullptr;
    m_pTextField->setPlaceHolder(m_szPlaceHolder);
    if (m_bPassword && m_pTextField->getInputText()[0] == '\0') RestorePosition();
    m_bCursorOn = false;
    m_pCursor->setVisible(false);
    if (m_pOwner) {
        // Ends a rise still under way so that two moves do not compete; every other action on the
        // owner layer stops too. Its resting place is taken to be (0, 0).
        m_pOwner->stopAllActions();
        m_pOwner->runAction(VxMoveTo::create(kSlideTime, VxPoint(0, 0)));
    }
}

void RvTextInput::keyboardDidHide(VxIMEKeyboardNotificationInfo& info) { (void)info; }

bool RvTextInput::onTextFieldAttachWithIME(VxTextFieldTTF* pSender) {
    (void)pSender;
    return false;
}

bool RvTextInput::onTextFieldDetachWithIME(VxTextFieldTTF* pSender) {
    (void)pSender;
    return false;
}

bool RvTextInput::onTextFieldInsertText(VxTextFieldTTF* pSender, const char* szText, int iLen) {
    (void)pSender;
    // The owner sees each piece first, and any result but 0 drops it before the texts or the
    // cursor change.
    if (m_pOwner && m_pOwner->CallBackTextInputChar(this, szText, iLen) != 0) return true;
    if (iLen == 1 && szText[0] == '\n') return false;
    // Masks the piece typed before, so that only the new one is readable.
    if (m_bPassword) OnShowPwdTimer(0.0f);
    std::string strTyped(szText, static_cast<size_t>(iLen));
    std::string strNew = std::string(m_pTextField->getInputText()) + strTyped;
    // The limit applies to the whole result and a piece is never cut: with a limit of 3, "ab" plus
    // "cd" is refused entirely. A limit of 0 or less means none.
    if (m_iCharCountLimit > 0 && CountUtf8(strNew) > m_iCharCountLimit) return true;
    m_strRealText += strTyped;
    // The engine adds the text only after this returns, so the cursor is placed from the expected
    // text and not by UpdateCursorPos.
    PlaceCursor(strNew);
    if (m_bPassword) {
        // Restarted at each piece, so the newest stays readable for its full time.
        unschedule(schedule_selector(RvTextInput::OnShowPwdTimer));
        scheduleOnce(schedule_selector(RvTextInput::OnShowPwdTimer), kPwdShowTime);
    }
    return false;
}

bool RvTextInput::onTextFieldDeleteBackward(VxTextFieldTTF* pSender, const char* szText, int iLen) {
    (void)pSender, (void)szText;
    std::string strShown = m_pTextField->getInputText();
    size_t nLen = static_cast<size_t>(iLen);
    if (nLen > strShown.size()) nLen = strShown.size();
    size_t nRealLast = LastCharLength(m_strRealText);
    // The engine removes a single star even where the real character has more bytes. With a real
    // text of "a" and a two-byte character, shown as "***", iLen is 1 but two bytes go from each
    // text, leaving "a" and "*". Returning true keeps the engine from deleting once more.
    if (m_bPassword && nRealLast > nLen && strShown.size() >= nRealLast && strShown[strShown.size() - 1] == '*') {
        // masked: one star per byte; the whole last character goes from both texts
        m_strRealText.erase(m_strRealText.size() - nRealLast);
        strShown.erase(strShown.size() - nRealLast);
        SetShown(strShown);
        PlaceCursor(strShown);
        return true;
    }
    PlaceCursor(strShown.substr(0, strShown.size() - nLen));
    // The smaller length is taken because the unsigned subtraction would wrap if the real text
    // were the shorter one.
    m_strRealText.erase(m_strRealText.size() - (nLen < m_strRealText.size() ? nLen : m_strRealText.size()));
    return false;
}

void RvTextInput::OnShowPwdTimer(float dt) {
    (void)dt;
    // Password mode may have been switched off while the timer was pending, and plain text must
    // not be masked.
    if (!m_bPassword) return;
    SetShown(std::string(strlen(m_pTextField->getInputText()), '*'));
    if (m_bCursorOn) RestorePosition();
    UpdateCursorPos();
}

VxPoint RvTextInput::UpdateCursorPos() { return PlaceCursor(m_pTextField->getInputText()); }

VxPoint RvTextInput::PlaceCursor(const std::string& strShown) {
    VxSize sizeField = m_pTextField->getContentSizeInPixels();
    float fWidth = sizeField.width;
    VxPoint pt(m_ptPosition.x - fWidth / 2, m_ptPosition.y);
    // A scratch label without a box, so it gives the unwrapped width of any piece of text.
    VxLabelTTF* pMeasure = VxLabelTTF::create("", m_szFontName, m_fFontSize);
    if (!pMeasure) {
        m_pCursor->setPositionInPixels(pt);
        return pt;
    }
    auto measure = [pMeasure](const std::string& str) {
        pMeasure->setString(str.c_str());
        return pMeasure->getContentSizeInPixels();
    };
    if (m_bSingleLine) {
        pt.x += measure(strShown).width;
    } else {
        pt.y += sizeField.height / 2;
        if (strShown.empty()) {
            pt.y -= measure("i").height / 2;
        } else {
            // greedy breaks at character boundaries: before the first prefix wider than the field
            int iBreaks = 0;
            size_t nLineStart = 0;
            size_t nFitted = 0;
            size_t i = 0;
            while (i < strShown.size()) {
                size_t nNext = i + 1;
                while (nNext < strShown.size() && IsContinuation(strShown[nNext])) ++nNext;
                // On a break i stays put, and the same character is measured again as the first of
                // the new line. With a width of 100 and characters 30 wide, "abcde" breaks before
                // "d", as four would need 120. The nFitted test gives every line at least one
                // character, so a very narrow field cannot loop forever.
                if (nFitted > nLineStart && measure(strShown.substr(nLineStart, nNext - nLineStart)).width > fWidth) {
                    ++iBreaks;
                    nLineStart = nFitted;
                    continue;
                }
                nFitted = i = nNext;
            }
            std::string strLast = strShown.substr(nLineStart);
            VxSize sizeLast = measure(strLast);
            pt.y -= sizeLast.height / 2 + sizeLast.height * static_cast<float>(iBreaks);
            pt.x += sizeLast.width;
        }
    }
    m_pCursor->setPositionInPixels(pt);
    return pt;
}
