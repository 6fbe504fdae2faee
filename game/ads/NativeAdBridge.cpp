/*
 * Wraps the Java bridge for the native adverts: objects are made from a class name, failed loads
 * are retried within a limit, and calls are posted to the interface thread with what they need.
 */
#include "game/ads/NativeAdBridge.h"

#include "engine/core/Log.h"
#include "engine/events/ObjectMessages.h"

namespace NativeAdBridge {

std::shared_ptr<engine::JavaObject> Make(const char* className) {
    auto cls = engine::JavaBridge::Current().FindClass(className);
    return cls->New();
}

std::shared_ptr<engine::JavaObject> Activity() {
    return engine::JavaBridge::Current().CurrentActivity();
}

void Retry(engine::Component& target, int& retryCount, int maxRetries, float delay,
           const char* method) {
    // With a limit of 3, counts 0, 1 and 2 each schedule a call; at 3 nothing happens until the
    // caller resets its count.
    if (retryCount >= maxRetries) return;
    ++retryCount;
    engine::InvokeLater(target, method, delay);
}

void OnUiThread(std::shared_ptr<engine::JavaObject> ads, std::string method,
                engine::JavaArgs args) {
    auto activity = Activity();
    // The closure owns the object, name and arguments, so they outlive the caller.
    engine::JavaBridge::Current().RunOnUiThread(
        activity, [ads = std::move(ads), method = std::move(method), args = std::move(args)] {
            try {
                ads->Call(method, args);
            } catch (const std::exception& e) {
                engine::Log::Error("Native advert " + method + " failed: " + e.what());
            }
        });
}

}  // namespace NativeAdBridge
