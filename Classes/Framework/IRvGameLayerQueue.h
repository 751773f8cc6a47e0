#ifndef I_RV_GAME_LAYER_QUEUE_H
#define I_RV_GAME_LAYER_QUEUE_H

class RvGameLayer;

// A service that keeps requests and results for layers (the web client, the downloader). A layer
// that is destroyed detaches itself, so that nothing is delivered to it afterwards.
class IRvGameLayerQueue {
public:
    virtual ~IRvGameLayerQueue() = default;
    virtual void AsyncRvGameLayerDestory(RvGameLayer* pLayer) = 0;
};

#endif
