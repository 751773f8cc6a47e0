/*
 * Unpacks an archive entry by entry through minizip, reading each entry whole into memory before
 * its file is opened. UnZip settles the paths and walks the entries, and UnZipEntry handles the
 * one at the current position once IsSafeEntryName has accepted its name. The first entry that
 * fails ends the walk, and its code becomes the result.
 */
#include "RvUnZip.h"

#include <stdio.h>
#include <unistd.h>

#include <new>

#include <unzip.h>

#include "RvHelpers.h"

void ReplaceStringGap(std::string& szText) {
    for (char& c : szText)
        if (c == '\\') c = '/';
}

// Splits the name at both kinds of slash and refuses a part that is exactly "..": "a/../b" fails
// on its second part, while "a..b/c" passes. An empty name, a leading slash or a colon in second
// place, as in "C:x", fails too.
bool RvUnZip::IsSafeEntryName(const std::string& szName) {
    if (szName.empty() || szName[0] == '/' || szName[0] == '\\') return false;
    if (szName.size() > 1 && szName[1] == ':') return false;
    size_t start = 0;
    while (start <= szName.size()) {
        size_t end = szName.find_first_of("/\\", start);
        if (end == std::string::npos) end = szName.size();
        if (szName.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

namespace {

// One entry at the archive's current position.
int UnZipEntry(unzFile zip, const std::string& szDest) {
    char szName[RvUnZip::NAME_MAX_LEN + 1] = {0};
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, szName, RvUnZip::NAME_MAX_LEN, nullptr, 0, nullptr, 0) != UNZ_OK)
        return RvUnZip::UNZIP_ENTRY_INFO_FAIL;
    std::string name(szName);
    if (!RvUnZip::IsSafeEntryName(name)) return RvUnZip::UNZIP_CREATE_FAIL;
    std::string path = szDest + name;
    // An empty entry whose name ends in "/" is a directory; it counts as done and creates nothing.
    if (info.uncompressed_size == 0 && !name.empty() && name.back() == '/') return RvUnZip::UNZIP_OK;

    if (unzOpenCurrentFile(zip) != UNZ_OK) return RvUnZip::UNZIP_ENTRY_OPEN_FAIL;
    unsigned long size = info.uncompressed_size;
    char* pBuf = new (std::nothrow) char[size + 1];
    if (!pBuf) {
        unzCloseCurrentFile(zip);
        return RvUnZip::UNZIP_SHORT_READ;
    }
    int got = size > 0 ? unzReadCurrentFile(zip, pBuf, static_cast<unsigned>(size)) : 0;
    unzCloseCurrentFile(zip);
    if (got < 0 || static_cast<unsigned long>(got) < size) {
        delete[] pBuf;
        return RvUnZip::UNZIP_SHORT_READ;
    }
    // The data is complete by now, so a short read leaves a file already at this path untouched.
    if (!CheckLocalDir(path)) {
        delete[] pBuf;
        return RvUnZip::UNZIP_DIR_FAIL;
    }
    FILE* pFile = fopen(path.c_str(), "wb+");
    if (!pFile) {
        delete[] pBuf;
        return RvUnZip::UNZIP_CREATE_FAIL;
    }
    if (size > 0) fwrite(pBuf, 1, size, pFile);
    fclose(pFile);
    delete[] pBuf;
    return RvUnZip::UNZIP_OK;
}

}  // namespace

int RvUnZip::UnZip(const char* szArchive, const char* szFolder) {
    std::string archive = szArchive ? szArchive : "";
    ReplaceStringGap(archive);
    std::string dest;
    if (szFolder && szFolder[0]) {
        dest = szFolder;
        if (dest.back() != '/' && dest.back() != '\\') dest += "/";
    } else {
        // With no folder given, "packs/ui/a.zip" unpacks into "packs/ui/"; a bare "a.zip" leaves
        // dest empty, so the paths are relative to the working directory.
        size_t at = archive.rfind('/');
        if (at != std::string::npos) dest = archive.substr(0, at + 1);
    }

    unzFile zip = unzOpen(archive.c_str());
    if (!zip) return UNZIP_OPEN_FAIL;
    int result = UNZIP_OK;
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        result = UNZIP_GLOBAL_INFO_FAIL;
    } else if (unzGoToFirstFile(zip) != UNZ_OK) {
        result = UNZIP_NO_FIRST_ENTRY;
    } else {
        for (unsigned long done = 0;;) {
            usleep(1000);
            result = UnZipEntry(zip, dest);
            if (result != UNZIP_OK) break;
            // Counting stops the walk at the last entry, so a normal end is not reported as
            // UNZIP_NO_NEXT_ENTRY.
            if (++done == global.number_entry) break;
            if (unzGoToNextFile(zip) != UNZ_OK) {
                result = UNZIP_NO_NEXT_ENTRY;
                break;
            }
        }
    }
    unzClose(zip);
    return result;
}
