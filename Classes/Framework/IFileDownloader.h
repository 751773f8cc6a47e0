#ifndef I_FILE_DOWNLOADER_H
#define I_FILE_DOWNLOADER_H

// Sink of a streamed HTTP download.
class IFileDownloader {
public:
    virtual ~IFileDownloader() {}
    // Once, when a good reply header arrives (0 when it names no length).
    virtual void CallBackFileSize(int iContentLength) { (void)iContentLength; }
    // For each block of body bytes, in order.
    virtual void CallBackFileData(const char* pData, int iLen) {
        (void)pData;
        (void)iLen;
    }
};

#endif
