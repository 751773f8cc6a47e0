#ifndef I_GAME_SHARE_H
#define I_GAME_SHARE_H

// The bridge's share delegate: a share on a platform finished with a result.
class IGameShare {
public:
    virtual ~IGameShare() {}
    virtual void SendShareLogReq(int iPlatform, int iResult) = 0;
};

#endif
