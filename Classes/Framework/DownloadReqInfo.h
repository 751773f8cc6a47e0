#ifndef DOWNLOAD_REQ_INFO_H
#define DOWNLOAD_REQ_INFO_H

#include <string>
#include <vector>

class RvGameLayer;

// One file of a download request.
struct SingleDownInfo {
    std::string m_szUrl;
    std::string m_szName;   // path under the request's local folder, "/" for subfolders
    int m_iRecvSize = 0;    // bytes received of the current reply
    int m_iFileSize = 0;    // content length announced by the current reply
};

// One download request: a single file (type 0) or a resource update by version list (type 1).
struct DownloadReqInfo {
    int m_iType = 0;
    std::string m_szUrl;
    std::string m_szLocalDir;
    std::string m_szBaseUrl;             // set when the request starts
    RvGameLayer* m_pLayer = nullptr;     // not owned; null once the layer is detached
    bool m_bUnZip = false;
    std::string m_szUnZipDir;            // empty: the archive's own folder
    int m_iDoneCount = 0;
    int m_iFileCount = 0;
    std::vector<SingleDownInfo> m_vcFiles;
    int m_iCurFile = 0;                  // index in m_vcFiles of the file being downloaded
    unsigned int m_uReqID = 0;           // names the request in its callback records
};

// One callback for the layer of a request.
struct CallBackInfo {
    int m_iType = 0;   // 1 to 7; 0 marks the end of the request's records
    std::string m_szName;
    int m_iValue[4] = {0, 0, 0, 0};
    unsigned int m_uReqID = 0;
};

#endif
