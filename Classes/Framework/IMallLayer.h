#ifndef I_MALL_LAYER_H
#define I_MALL_LAYER_H

// The bridge's charge delegate: the result of a store payment.
class IMallLayer {
public:
    virtual ~IMallLayer() {}
    virtual void CallbackChargeResult(int iCode, char* szReason, char* szReceipt) = 0;
};

#endif
