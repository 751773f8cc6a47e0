/*
 * Resolves package names and device paths to disk paths, and reads whole files from there. The
 * package root and the writable directory start from the environment, read once when the shared
 * instance is created, and the setters replace them later.
 */
#include "VxFileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VxCommon.h"

VxFileUtils* VxFileUtils::sharedFileUtils() {
    static VxFileUtils* s_instance = new VxFileUtils();
    return s_instance;
}

VxFileUtils::VxFileUtils() {
    const char* root = getenv("VX_PACKAGE_ROOT");
    m_szPackageRoot = root ? root : "Resources";
    const char* writable = getenv("VX_WRITABLE_PATH");
    m_szWritablePath = writable ? writable : "/tmp/vx-writable/";
}

void VxFileUtils::setPackageRoot(const std::string& dir) { m_szPackageRoot = dir; }

void VxFileUtils::setWritablePath(const std::string& dir) { m_szWritablePath = dir; }

// The scan starts at index 1 to skip a leading slash. For "/tmp/vx-writable/" it calls mkdir on
// "/tmp" and then on "/tmp/vx-writable". Results of mkdir are ignored, so a path comes back even
// when a level could not be made.
std::string VxFileUtils::getWritablePath() const {
    std::string path = m_szWritablePath;
    if (path.empty() || path.back() != '/') path += '/';
    // Create each level; existing ones are left alone.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
    }
    return path;
}

// The pointer refers to a member string, so it is good only until the next call.
const char* VxFileUtils::fullPathFromRelativePath(const char* name) {
    m_szLastFullPath = name ? name : "";
    return m_szLastFullPath.c_str();
}

std::string VxFileUtils::resolve(const char* name) const {
    if (!name) return std::string();
    if (name[0] == '/') return name;
    std::string root = m_szPackageRoot;
    if (!root.empty() && root.back() != '/') root += '/';
    return root + name;
}

bool VxFileUtils::isFileExist(const char* name) const {
    struct stat st;
    // Directories and other special files count as missing.
    return name && stat(resolve(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

unsigned char* VxFileUtils::getFileData(const char* path, const char* mode, unsigned long* size) {
    if (size) *size = 0;
    if (!path || !size) return nullptr;
    std::string disk = resolve(path);
    FILE* fp = fopen(disk.c_str(), mode ? mode : "rb");
    unsigned char* data = nullptr;
    if (fp) {
        struct stat st;
        // fopen can succeed on a directory, so only a regular file is read.
        if (fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode)) {
            unsigned long n = static_cast<unsigned long>(st.st_size);
            // An empty file still gets a one-byte buffer, which keeps it distinct from the null
            // that means failure.
            data = new unsigned char[n ? n : 1];
            // A short read is treated as a failure, and size stays 0.
            if (fread(data, 1, n, fp) != n) {
                delete[] data;
                data = nullptr;
            } else {
                *size = n;
            }
        }
        fclose(fp);
    }
    if (!data) VxLog("Get data from file(%s) failed!", path);
    return data;
}
