/*
 * Reads a whole file into one heap buffer and cuts it into lines on demand. Both open functions
 * drop the previous buffer first, then set the buffer and size that GetLine walks with a read
 * position that only moves forward until the next open or close. The strip and trim options
 * outlive a reopen, because closing resets just the buffer, size, position and first-line flag.
 */
#include "RvFileTools.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "RvHelpers.h"
#include "VxFileUtils.h"

RvFileTools::RvFileTools(const char* szPath, bool bExternal)
    : m_pFileBuffer(nullptr),
      m_iFileSize(0),
      m_iReadPos(0),
      m_bFirstLine(false),
      m_bDeleteEnter(true),
      m_bDeleteSpace(false) {
    if (!szPath) return;
    if (bExternal) {
        OpenFileExternal(szPath);
    } else {
        OpenFile(szPath);
    }
}

RvFileTools::~RvFileTools() { CloseFile(); }

void RvFileTools::CloseFile() {
    delete[] m_pFileBuffer;
    m_pFileBuffer = nullptr;
    m_iFileSize = 0;
    m_iReadPos = 0;
    m_bFirstLine = false;
}

// A zero-byte file counts as not open, even where OpenFile kept a buffer for it.
bool RvFileTools::IsFileOpen() const { return m_pFileBuffer != nullptr && m_iFileSize != 0; }

void RvFileTools::SetAutoDeleteEnterAndSpace(bool bDeleteEnter, bool bDeleteSpace) {
    m_bDeleteEnter = bDeleteEnter;
    m_bDeleteSpace = bDeleteSpace;
}

bool RvFileTools::OpenFile(const char* szPath) {
    CloseFile();
    if (!szPath) return false;
    unsigned long iSize = 0;
    unsigned char* pData = VxFileUtils::sharedFileUtils()->getFileData(szPath, "rb", &iSize);
    // Sizes and positions are int, so a larger file is dropped and the object stays closed.
    if (pData && iSize <= static_cast<unsigned long>(INT_MAX)) {
        // The engine hands out new[] char-sized bytes; keep them as text bytes.
        m_pFileBuffer = reinterpret_cast<char*>(pData);
        m_iFileSize = static_cast<int>(iSize);
    } else {
        delete[] pData;
    }
    return IsFileOpen();
}

bool RvFileTools::OpenFileExternal(const char* szPath) {
    CloseFile();
    if (!szPath) return false;
    FILE* fp = fopen(szPath, "rb");
    if (!fp) return false;
    struct stat st;
    if (fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT_MAX) {
        size_t iSize = static_cast<size_t>(st.st_size);
        m_pFileBuffer = new char[iSize];
        // A short read discards the buffer, so a partly read file is never handed out.
        if (fread(m_pFileBuffer, 1, iSize, fp) == iSize) {
            m_iFileSize = static_cast<int>(iSize);
        } else {
            delete[] m_pFileBuffer;
            m_pFileBuffer = nullptr;
        }
    }
    fclose(fp);
    return IsFileOpen();
}

bool RvFileTools::GetLine(std::string& szLine) {
    while (m_pFileBuffer && m_iReadPos < m_iFileSize) {
        const char* pStart = m_pFileBuffer + m_iReadPos;
        int iLen = 0;
        while (m_iReadPos + iLen < m_iFileSize && pStart[iLen] != '\r' && pStart[iLen] != '\n') ++iLen;
        // For "ab\r\ncd" the first call consumes "ab" and the CR; the second starts on the LF,
        // finds length 0, steps over it and returns "cd".
        if (iLen == 0) {
            ++m_iReadPos;  // an empty line: skip its terminator
            continue;
        }
        // The text keeps its terminator until the line ends are stripped.
        bool bHasEnd = m_iReadPos + iLen < m_iFileSize;
        szLine.assign(pStart, static_cast<size_t>(iLen + (bHasEnd ? 1 : 0)));
        m_iReadPos += iLen + (bHasEnd ? 1 : 0);
        if (m_bDeleteEnter) DeleteStringEnter(szLine);
        if (m_bDeleteSpace) DeleteStringWhiteSpace(szLine);
        // A line of nothing but spaces can become empty through trimming; it is passed over like a
        // blank one.
        if (szLine.empty()) continue;
        if (!m_bFirstLine) {
            m_bFirstLine = true;
            // The length must exceed three so that removing the mark cannot leave an empty line to
            // return.
            if (szLine.size() > 3 && szLine.compare(0, 3, "\xEF\xBB\xBF") == 0) szLine.erase(0, 3);
        }
        return true;
    }
    return false;
}
