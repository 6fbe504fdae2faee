#pragma once
// Level nodes that steer an animator: play a state, set or add to a parameter, change its speed,
// wait for a clip's length or for a firer's report that an animation finished. They test
// neither references nor names: an unset animator or firer fails the step with the engine's
// error, and a name the controller lacks is the animator's to warn of.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Fresh.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "game/mechanics/Node.h"

namespace Flow::Animations {

// Reports of animations started and finished, made by the bindings of clip events and node
// events; each report reaches the subscribers in the order they subscribed, a subscriber bound
// to an object no longer heard once that object is destroyed.
class AnimationEventFirer : public engine::Behaviour {
public:
    engine::ListenerList<const std::string&> OnAnimationStarted{"animation started subscriber"};
    engine::ListenerList<const std::string&> OnAnimationFinished{"animation finished subscriber"};

    void FireStartedEvent(const std::string& animationName);
    void FireFinishedEvent(const std::string& animationName);

    KW_REFLECT(Flow::Animations::AnimationEventFirer, engine::Behaviour, FireStartedEvent,
               FireFinishedEvent)
};

class PlayAnimation : public Node {
public:
    engine::Ref<engine::Animator> animator;
    std::string animationName;
    float normalizedTime = 0;
    int layer = 0;

    std::vector<std::string> GetAnimName() const;

    KW_REFLECT(Flow::Animations::PlayAnimation, Node, animator, animationName, normalizedTime,
               layer)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetBoolAnim : public Node {
public:
    engine::Ref<engine::Animator> animator;
    std::string paramName;
    bool value = false;

    std::vector<std::string> GetBoolParamNames() const;

    KW_REFLECT(Flow::Animations::SetBoolAnim, Node, animator, paramName, value)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetFloatAnim : public Node {
public:
    engine::Ref<engine::Animator> animator;
    std::string paramName;
    float value = 0;

    std::vector<std::string> GetFloatParamNames() const;

    KW_REFLECT(Flow::Animations::SetFloatAnim, Node, animator, paramName, value)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class AddFloatAnim : public Node {
public:
    engine::Ref<engine::Animator> animator;
    std::string paramName;
    float value = 0;

    std::vector<std::string> GetBoolParamNames() const;

    KW_REFLECT(Flow::Animations::AddFloatAnim, Node, animator, paramName, value)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Sets the float parameter, as SetFloatAnim does; the animator's own speed is left alone.
class SetSpeedAnim : public Node {
public:
    engine::Ref<engine::Animator> animator;
    std::string paramName;
    float value = 0;

    std::vector<std::string> GetBoolParamNames() const { return {}; }

    KW_REFLECT(Flow::Animations::SetSpeedAnim, Node, animator, paramName, value)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

class SetAnimatorSpeed : public Node {
public:
    engine::Ref<engine::Animator> animator;
    float speed = 0;

    KW_REFLECT(Flow::Animations::SetAnimatorSpeed, Node, animator, speed)

protected:
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Measures its clip once at initialisation (0 s for a name no clip has) and waits that long in
// scaled game time after playing the state of the same name, whatever the animator's speed.
class WaitAnimation : public Node {
public:
    engine::Ref<engine::Animator> animator;
    std::string animationName;
    float animationDuration = 0;

    std::vector<std::string> GetAnimName() const;

    KW_REFLECT(Flow::Animations::WaitAnimation, Node, animator, animationName, animationDuration)

protected:
    engine::Task<> OnInit(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
};

// Listens to the firer from the start to the end of each run and ends once a report of
// `animationName` finished has come. A report before the run is missed; once heard, it holds
// for every later run. A cancelled run skips its end and so stays subscribed: a later report
// still counts.
class WaitCurrentAnimationCompleted : public Node {
public:
    engine::Ref<engine::Animator> animator;  // offers the clip names only
    std::string animationName;
    engine::Ref<AnimationEventFirer> firer;
    bool isCompleted = false;

    std::vector<std::string> AnimationNames() const;
    void OnAnimationFinished(const std::string& finished);
    bool IsCurrentAnimationCompleted() const { return isCompleted; }

    KW_REFLECT(Flow::Animations::WaitCurrentAnimationCompleted, Node, animator, animationName,
               firer, isCompleted)

protected:
    engine::Task<> OnBeginRun(engine::CancellationToken token) override;
    engine::Task<> OnRunning(engine::CancellationToken token) override;
    engine::Task<> OnEndRun(engine::CancellationToken token) override;

private:
    engine::Fresh<std::vector<engine::ListenerId>> subscriptions_;
};

}  // namespace Flow::Animations
