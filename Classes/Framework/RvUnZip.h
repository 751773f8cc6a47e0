#ifndef RV_UN_ZIP_H
#define RV_UN_ZIP_H

#include <string>

// Replaces every "\" of the text with "/", in place.
void ReplaceStringGap(std::string& szText);

// Unpacks zip archives through minizip's unzip interface.
class RvUnZip {
public:
    enum {
        UNZIP_OK = 0,
        UNZIP_OPEN_FAIL = 1,
        UNZIP_GLOBAL_INFO_FAIL = 2,
        UNZIP_NO_FIRST_ENTRY = 3,
        UNZIP_ENTRY_INFO_FAIL = 4,
        UNZIP_ENTRY_OPEN_FAIL = 5,
        UNZIP_SHORT_READ = 6,
        UNZIP_DIR_FAIL = 7,
        UNZIP_CREATE_FAIL = 8,   // also an entry whose name would land outside the destination
        UNZIP_NO_NEXT_ENTRY = 9,
    };
    enum { NAME_MAX_LEN = 255 };

    // Writes every entry under szFolder (null or empty: the archive's own folder). Files written
    // before a failure stay.
    static int UnZip(const char* szArchive, const char* szFolder);

    // True when the relative name stays below its folder: not absolute, no ".." part.
    static bool IsSafeEntryName(const std::string& szName);
};

#endif
