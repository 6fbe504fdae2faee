#pragma once
// What the two native advert components share over the Java bridge: the library's object made
// once, the activity read afresh each time, and the retry of a failed load as a delayed call by
// method name in scaled time (so no retry runs while the game is paused).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"

namespace NativeAdBridge {

// An object of the library's class; a Java failure is raised again once the class handle is let
// go.
std::shared_ptr<engine::JavaObject> Make(const char* className);

std::shared_ptr<engine::JavaObject> Activity();

// Counts a retry and asks for `method` after `delay` seconds while fewer than `maxRetries` ran.
void Retry(engine::Component& target, int& retryCount, int maxRetries, float delay,
           const char* method);

// Runs the library's call on the phone's interface thread; a Java failure there is logged.
void OnUiThread(std::shared_ptr<engine::JavaObject> ads, std::string method, engine::JavaArgs args);

}  // namespace NativeAdBridge
