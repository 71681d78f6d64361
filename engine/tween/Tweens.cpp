/*
 * Turns each request into a Tween record and hands it to one shared TweenSystem, which a component
 * on a hidden object owns. A request stores its starting value as `from`, the scene object that
 * cancels it as `key` and, for built-in targets, the object written to as `subject`, with an apply
 * function that casts `subject` back to its own type. Start then sets the ease and adds the
 * record. Starting a tween or calling System creates the runner when there is none; Cancel and
 * IsTweening only look for it.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
Ref<TweenRunner>& CurrentRunner() {
    static Ref<TweenRunner> runner;
    return runner;
}

// The reference reads false both before first use and after the runner is destroyed, so either
// case builds a new holder with an empty system.
TweenRunner& Runner() {
    Ref<TweenRunner>& runner = CurrentRunner();
    if (runner) return *runner;
    SceneObject& holder = SceneObject::Create("tweens");
    holder.SetHidden(true);
    Runtime::Current().GetScenes().MakePersistent(holder);
    runner = Ref<TweenRunner>(holder.Attach<TweenRunner>());
    return *runner;
}

// The cast holds only for a subject that Scale stored; the system ends a tween whose subject is
// gone before it would call this.
void ApplyScale(Tween& tween, const Vector3& value) {
    static_cast<SceneObject&>(*tween.subject).GetTransform().SetLocalScale(value);
}
void ApplyAnchorOffset(Tween& tween, const Vector3& value) {
    static_cast<LayoutRect&>(*tween.subject).SetAnchorOffset(Vector2(value));
}
void ApplyAlpha(Tween& tween, const Vector3& value) {
    static_cast<OpacityGroup&>(*tween.subject).SetAlpha(value.x);
}

// A tween keyed by a component's scene object and writing to the component.
Tween OnComponent(Component& target, Tween::Apply apply) {
    Tween tween;
    tween.key = Ref<SceneObject>(target.Owner());
    tween.subject = Ref<Object>(static_cast<Object&>(target));
    tween.apply = apply;
    return tween;
}
}  // namespace

TweenSystem& Tweens::System() {
    return Runner().System();
}

TweenHandle Tweens::Start(Tween tween) {
    TweenRunner& runner = Runner();
    // Overwrites any ease already in the record, so a different one has to be set after Start
    // returns.
    tween.ease = runner.System().DefaultEase();
    return TweenHandle(runner, runner.System().Add(std::move(tween)));
}

TweenHandle Tweens::Scale(SceneObject& target, const Vector3& to, float duration) {
    Tween tween;
    tween.key = Ref<SceneObject>(target);
    tween.subject = Ref<Object>(static_cast<Object&>(target));
    tween.apply = &ApplyScale;
    tween.from = target.GetTransform().LocalScale();
    tween.to = to;
    tween.duration = duration;
    return Start(std::move(tween));
}

TweenHandle Tweens::Scale(LayoutRect& target, const Vector3& to, float duration) {
    return Scale(target.Owner(), to, duration);
}

TweenHandle Tweens::Move(LayoutRect& target, Vector2 to, float duration) {
    Tween tween = OnComponent(target, &ApplyAnchorOffset);
    tween.from = Vector3(target.AnchorOffset(), 0.0f);
    tween.to = Vector3(to, 0.0f);
    tween.duration = duration;
    return Start(std::move(tween));
}

TweenHandle Tweens::Alpha(OpacityGroup& target, float to, float duration) {
    Tween tween = OnComponent(target, &ApplyAlpha);
    tween.from = Vector3(target.Alpha(), 0.0f, 0.0f);
    tween.to = Vector3(to, 0.0f, 0.0f);
    tween.duration = duration;
    return Start(std::move(tween));
}

TweenHandle Tweens::Value(SceneObject* key, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    Tween tween;
    // An unset reference never counts as destroyed, so a tween with a null key still runs;
    // `subject` stays unset here on the same terms.
    tween.key = Ref<SceneObject>(key);
    tween.onValue = std::move(onValue);
    tween.from = Vector3(from, 0.0f, 0.0f);
    tween.to = Vector3(to, 0.0f, 0.0f);
    tween.duration = duration;
    return Start(std::move(tween));
}

int Tweens::Cancel(SceneObject& target) {
    TweenRunner* runner = CurrentRunner().Get();
    return runner != nullptr ? runner->System().Cancel(target) : 0;
}

bool Tweens::IsTweening(SceneObject& target) {
    TweenRunner* runner = CurrentRunner().Get();
    return runner != nullptr && runner->System().IsTweening(target);
}

}  // namespace engine
