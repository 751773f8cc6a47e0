#ifndef VX_FILE_UTILS_H
#define VX_FILE_UTILS_H

#include <string>

// File access of the engine. Package names (relative, e.g. "pt_base.conf") live under the package
// root; fullPathFromRelativePath leaves such names unchanged, and getFileData resolves them against
// the root. A name starting with "/" is a device path and is read as it stands.
class VxFileUtils {
public:
    static VxFileUtils* sharedFileUtils();

    void setPackageRoot(const std::string& dir);    // default: $VX_PACKAGE_ROOT or "Resources"
    const std::string& getPackageRoot() const { return m_szPackageRoot; }
    void setWritablePath(const std::string& dir);   // default: $VX_WRITABLE_PATH or /tmp/vx-writable/
    std::string getWritablePath() const;            // always ends with '/', created on first use

    // Package names come back unchanged; absolute paths too.
    const char* fullPathFromRelativePath(const char* name);
    // Whole file as a new[] buffer (caller delete[]s it) and its size; nullptr and size 0 when missing.
    // mode is the fopen mode ("rb"); a missing file logs "Get data from file(%s) failed!".
    unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);
    // Path on disk for a package name or device path.
    std::string resolve(const char* name) const;
    bool isFileExist(const char* name) const;

    // Whether a failed read should pop the engine's message box (callers consult it).
    void setPopupNotify(bool on) { m_bPopupNotify = on; }
    bool isPopupNotify() const { return m_bPopupNotify; }

private:
    VxFileUtils();
    std::string m_szPackageRoot;
    std::string m_szWritablePath;
    std::string m_szLastFullPath;
    bool m_bPopupNotify = true;
};

#endif
