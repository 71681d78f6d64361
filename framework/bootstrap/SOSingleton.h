#pragma once
#include "engine/core/Ref.h"
#include "framework/bootstrap/SOSBase.h"

namespace tarnwick::Runtime::Singletons {

// One live instance per class T (T derives from SOSingleton<T>). The first asset of the class to
// be initialized stays the instance for the rest of the run; Destruct does not give it up.
//
// A concrete singleton's Initialize and Destruct call these first and do their own work only when
// they return true:
//     bool Initialize() override { if (!SOSingleton::Initialize()) return false; ...; return true;
//     }
template <class T>
class SOSingleton : public SOSBase {
public:
    // Null until an asset of the class was initialized (and again if that asset was destroyed,
    // which only happens when the runtime that owns it ends).
    static T* Instance() { return _instance.Get(); }
    static bool Exists() { return static_cast<bool>(_instance); }

    bool Initialize() override {
        if (_instance) return false;
        _instance = static_cast<T*>(this);
        return true;
    }
    bool Destruct() override { return _instance.Is(static_cast<T*>(this)); }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace tarnwick::Runtime::Singletons
