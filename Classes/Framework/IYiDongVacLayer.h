#ifndef I_YI_DONG_VAC_LAYER_H
#define I_YI_DONG_VAC_LAYER_H

// The bridge's carrier-billing delegate: the result of a carrier billing request.
class IYiDongVacLayer {
public:
    virtual ~IYiDongVacLayer() {}
    virtual void CallbackYiDongVacResult(int iResult, char* szText) = 0;
};

#endif
