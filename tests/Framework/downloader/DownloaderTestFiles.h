/*
 * Gives downloader tests a scratch folder, the path of a fixture, and whole-file reads and writes
 * in binary. Paths are plain strings joined by appending a name, which is why the folder keeps its
 * trailing slash.
 */
#ifndef DOWNLOADER_TEST_FILES_H
#define DOWNLOADER_TEST_FILES_H

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under /tmp, removed with its contents on destruction; Path() ends in "/".
class DownloaderTempDir {
public:
    DownloaderTempDir() {
        char szTemplate[] = "/tmp/rv_download_XXXXXX";
        // mkdtemp rewrites the X characters in place, so the array must be writable. On failure
        // m_szPath stays empty and the destructor removes nothing.
        if (mkdtemp(szTemplate)) m_szPath = std::string(szTemplate) + "/";
    }
    ~DownloaderTempDir() {
        if (!m_szPath.empty()) {
            std::string cmd = "rm -rf '" + m_szPath + "'";
            if (system(cmd.c_str()) != 0) {
            }
        }
    }
    const std::string& Path() const { return m_szPath; }

private:
    std::string m_szPath;
};

inline std::string DownloaderFixture(const std::string& szName) {
    return std::string(MJ_FIXTURES_DIR) + "/downloader/" + szName;
}

inline bool DownloaderFileExists(const std::string& szPath) {
    struct stat st;
    // Also true for a folder, since stat succeeds on both.
    return stat(szPath.c_str(), &st) == 0;
}

inline std::string DownloaderReadFile(const std::string& szPath) {
    std::ifstream in(szPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void DownloaderWriteFile(const std::string& szPath, const std::string& szData) {
    std::ofstream out(szPath, std::ios::binary | std::ios::trunc);
    out << szData;
}

#endif
