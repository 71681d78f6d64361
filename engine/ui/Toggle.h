#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Sink.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceivers.h"

namespace engine {

// An on-off control. A click flips it while it is responsive; its graphic (a check mark) is
// shown exactly while it is on. It notifies only when its state actually changes, so wiring
// its notification back into whatever set it ends after one pass.
class Toggle final : public Component, public IPointerClickReceiver {
public:
    bool IsSwitchedOn() const { return _on; }
    void SetIsSwitchedOn(bool on);
    // Changes the state and its graphic without notifying.
    void SetIsSwitchedOnQuietly(bool on);

    bool Responsive() const { return _responsive; }
    void SetResponsive(bool on) { _responsive = on; }
    bool IsResponsive() const;

    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _target = Ref<Graphic>(graphic); }

    // Code subscribers run first, then the authored callbacks.
    Sink<bool> ValueChanged() { return _changed.Subscribers(); }
    Signal<Toggle, bool> onValueChanged;

    void OnPointerClick(const PointerNotification& data) override;

private:
    void ShowGraphic();

    bool _on = true;
    bool _responsive = true;
    Ref<Graphic> _graphic;
    Ref<Graphic> _target;
    Signal<Toggle, bool> _changed;
};

}  // namespace engine
