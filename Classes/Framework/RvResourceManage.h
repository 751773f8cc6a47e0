#ifndef RV_RESOURCE_MANAGE_H
#define RV_RESOURCE_MANAGE_H

#include <string>
#include <vector>

// Use counts of sprite-frame atlases (".plist") and texture files shared by the layers, with a
// deferred purge: a name whose last user lets go waits in the pending list until the end of the
// frame, so that a screen swap that releases and registers it again loads and frees nothing.
class RvResourceManage {
public:
    static RvResourceManage* sharedResourceManage();

    // One use of an atlas; the first registration loads its sprite frames (and so its texture).
    void AddPlist(const char* szName);
    void RemovePlist(const char* szName);
    // One use of a texture file; registering loads nothing.
    void AddTextureNoLoad(const char* szName);
    void RemoveTextureNoLoad(const char* szName);
    // Frees what is pending and held by nobody else; a texture still held stays pending.
    void RemoveAllUnusedTexture();

    // Use count of a registered name (0 when not in use).
    int GetPlistUseCount(const char* szName) const;
    int GetTextureUseCount(const char* szName) const;
    bool IsPending(const char* szName) const;
    const std::vector<std::string>& GetPendingNames() const { return m_vcPending; }

private:
    struct UseInfo {
        std::string m_szName;
        int m_iCount;
    };

    RvResourceManage() = default;
    // One more use; true when the name came into use (count 1), leaving the pending list if it was there.
    bool AddUse(std::vector<UseInfo>& vcList, const char* szName);
    void RemoveUse(std::vector<UseInfo>& vcList, const char* szName);
    static int FindUse(const std::vector<UseInfo>& vcList, const char* szName);
    int FindPending(const char* szName) const;
    // Adds the sprite frames of an atlas unless the frame cache has them.
    void LoadPlist(const char* szName);
    // Frees one pending name; false when its texture is still held.
    bool FreePending(const std::string& szName);

    std::vector<UseInfo> m_vcPlist;
    std::vector<UseInfo> m_vcTexture;
    std::vector<std::string> m_vcPending;
    bool m_bFirstRun = true;
};

#endif
