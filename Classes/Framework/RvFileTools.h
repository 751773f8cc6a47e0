#ifndef RV_FILE_TOOLS_H
#define RV_FILE_TOOLS_H

#include <string>

// One file read whole into memory and handed out line by line. A line ends at CR or LF; empty
// lines are never returned, and the first line loses a leading UTF-8 byte-order mark.
class RvFileTools {
public:
    // bExternal false: a file of the application package (through the engine's file utility);
    // true: a device path read with stdio. A null path opens nothing.
    RvFileTools(const char* szPath, bool bExternal);
    ~RvFileTools();

    bool IsFileOpen() const;
    // Strip line ends (default true) and trim spaces at both ends (default false).
    void SetAutoDeleteEnterAndSpace(bool bDeleteEnter, bool bDeleteSpace);
    // The next non-empty line; false at the end of the file.
    bool GetLine(std::string& szLine);
    int GetFileSize() const { return m_iFileSize; }
    char* GetFileBuffer() const { return m_pFileBuffer; }

    bool OpenFile(const char* szPath);
    bool OpenFileExternal(const char* szPath);

    RvFileTools(const RvFileTools&) = delete;
    RvFileTools& operator=(const RvFileTools&) = delete;

private:
    void CloseFile();

    char* m_pFileBuffer;
    int m_iFileSize;
    int m_iReadPos;
    bool m_bFirstLine;
    bool m_bDeleteEnter;
    bool m_bDeleteSpace;
};

#endif
