/*
 * Counts the users of plists and textures by name and frees what nobody uses in a separate pass.
 * The first AddPlist loads the atlas, whereas the NoLoad texture calls only count. When the last
 * use goes, the name moves from its list to m_vcPending, which both lists share, and
 * RemoveAllUnusedTexture later tries to free it. A name used again before that pass leaves the
 * pending list, so nothing is reloaded for a short gap between two users.
 */
#include "RvResourceManage.h"


#include "VxCommon.h"
#include "VxSpriteFrameCache.h"
#include "VxTexture2D.h"
#include "VxTextureCache.h"

RvResourceManage* RvResourceManage::sharedResourceManage() {
    static RvResourceManage* s_pInstance = new RvResourceManage();
    return s_pInstance;
}

int RvResourceManage::FindUse(const std::vector<UseInfo>& vcList, const char* szName) {
    for (size_t i = 0; i < vcList.size(); ++i) {
        if (vcList[i].m_szName == szName) return static_cast<int>(i);
    }
    return -1;
}

int RvResourceManage::FindPending(const char* szName) const {
    for (size_t i = 0; i < m_vcPending.size(); ++i) {
        if (m_vcPending[i] == szName) return static_cast<int>(i);
    }
    return -1;
}

// True only for the first use: two adds of one name return true, then false, and leave the count
// at 2, so two removes are needed before it becomes pending.
bool RvResourceManage::AddUse(std::vector<UseInfo>& vcList, const char* szName) {
    int iIndex = FindUse(vcList, szName);
    if (iIndex >= 0) {
        ++vcList[iIndex].m_iCount;
        return false;
    }
    vcList.push_back(UseInfo{szName, 1});
    int iPending = FindPending(szName);
    if (iPending >= 0) m_vcPending.erase(m_vcPending.begin() + iPending);
    return true;
}

void RvResourceManage::RemoveUse(std::vector<UseInfo>& vcList, const char* szName) {
    int iIndex = FindUse(vcList, szName);
    // A name without a use is ignored, so a surplus remove cannot queue it a second time.
    if (iIndex < 0) return;
    if (vcList[iIndex].m_iCount > 1) {
        --vcList[iIndex].m_iCount;
        return;
    }
    vcList.erase(vcList.begin() + iIndex);
    m_vcPending.push_back(szName);
}

void RvResourceManage::AddPlist(const char* szName) {
    if (!szName) return;
    if (AddUse(m_vcPlist, szName)) LoadPlist(szName);
}

void RvResourceManage::RemovePlist(const char* szName) {
    if (szName) RemoveUse(m_vcPlist, szName);
}

void RvResourceManage::AddTextureNoLoad(const char* szName) {
    if (szName) AddUse(m_vcTexture, szName);
}

void RvResourceManage::RemoveTextureNoLoad(const char* szName) {
    if (szName) RemoveUse(m_vcTexture, szName);
}

int RvResourceManage::GetPlistUseCount(const char* szName) const {
    int iIndex = FindUse(m_vcPlist, szName);
    return iIndex < 0 ? 0 : m_vcPlist[iIndex].m_iCount;
}

int RvResourceManage::GetTextureUseCount(const char* szName) const {
    int iIndex = FindUse(m_vcTexture, szName);
    return iIndex < 0 ? 0 : m_vcTexture[iIndex].m_iCount;
}

bool RvResourceManage::IsPending(const char* szName) const { return FindPending(szName) >= 0; }

void RvResourceManage::LoadPlist(const char* szName) {
    // also for a name back from the pending list: a purge attempt that found its texture still held
    // has dropped its frames; an atlas whose frames are still there is not read again
    VxSpriteFrameCache* pFrameCache = VxSpriteFrameCache::sharedSpriteFrameCache();
    if (!pFrameCache->isAtlasLoaded(szName)) pFrameCache->addSpriteFramesWithFile(szName);
}

bool RvResourceManage::FreePending(const std::string& szName) {
    std::string szTexture = szName;
    size_t uPlist = szName.find(".plist");
    if (uPlist != std::string::npos) {
        // the frames hold the texture: they go first
        VxSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(szName.c_str());
        // The atlas texture is looked up under the plist's name with another ending: "ui.plist"
        // gives "ui.png".
        szTexture = szName.substr(0, uPlist) + ".png";
    }
    VxTextureCache* pTextureCache = VxTextureCache::sharedTextureCache();
    VxTexture2D* pTexture = pTextureCache->textureForKey(szTexture.c_str());
    // Nothing cached under this name counts as freed, so the name leaves the pending list.
    if (!pTexture) return true;
    // A count of 1 means that just the cache holds the texture; with more, some other owner still
    // has it and the name waits for a later pass.
    if (pTexture->retainCount() == 1) {
        pTextureCache->removeTexture(pTexture);
        return true;
    }
    VxLog("Rv_WaringError:::::RvResourceManage::RemoveAllUnusedTexture %s retainCount %d \n", szTexture.c_str(),
          static_cast<int>(pTexture->retainCount()));
    return false;
}

void RvResourceManage::RemoveAllUnusedTexture() {
    if (m_bFirstRun) {
        m_bFirstRun = false;
        VxLog("\n----RvResourceManage::RemoveAllUnusedTexture() -----first run\n");
    }
    if (m_vcPending.empty()) return;
    std::vector<std::string> vcKeep;
    for (const std::string& szName : m_vcPending) {
        if (!FreePending(szName)) vcKeep.push_back(szName);
    }
    m_vcPending.swap(vcKeep);
}
