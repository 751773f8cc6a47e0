#ifndef WEB_EFFECT_TYPE_H
#define WEB_EFFECT_TYPE_H

// Kind of web page the bridge opens (OsApiBase::OpenWebView); a close message reports the last one.
enum WebEffectType {
    WEB_EFFECT_UMENG = 0,          // the maker's own advertising page
    WEB_EFFECT_YOUMI = 1,          // advertising offer wall
    WEB_EFFECT_OUT_CHARGE = 2,     // charge page of an outside payment service
    WEB_EFFECT_GOLD_EXCHANGE = 3,  // gold exchange page
    WEB_EFFECT_ACTIVITY = 4,       // activity page
    WEB_EFFECT_RECORD = 5,         // record page
    WEB_EFFECT_ONLINE_QUESTION = 6,
    WEB_EFFECT_CHARGE_FAILED = 7   // opens nothing on Android
};

#endif
