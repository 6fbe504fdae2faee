/*
 * Builds two simulated Java advert classes for the bridge, a banner and a full-screen one, whose
 * methods are lambdas stored by name. Objects made by one constructor call share a single loaded
 * flag through a shared pointer: a load request writes it, and the loaded query reads it. Loads
 * and full-screen shows go through the simulation core and are answered later, while a banner show
 * reports its revenue inside the call. A full-screen show needs an earlier load that was answered
 * with success, and uses it up. Results go back as messages to the scene object whose name is the
 * first argument of the call.
 */
#include "engine/platform/SimNativeAds.h"

#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/events/ObjectMessages.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/SimJavaBridge.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {

constexpr const char* kService = "native-ads";

// Kept behind a shared pointer because the method lambdas and a load still awaiting its answer
// hold the same flag; the last of them to go frees it.
struct Loaded {
    bool value = false;
};

std::string Name(const JavaArgs& args) {
    return JavaAs<std::string>(args.at(0));
}

// A load: "onAdLoading" now, the outcome when the request is answered.
void Load(const std::shared_ptr<Loaded>& state, const char* call, const std::string& name) {
    // Sent before the request is made, so the scene object hears of the loading ahead of its
    // outcome.
    SendMessageToObject(name, "onAdLoading");
    // The name goes along as the first argument, so a waiting load can be picked out by call and
    // name. No owner is given; the callback holds its own copies of the state and the name and
    // needs nothing from the caller's stack.
    SimulationCore::Current().Request(
        kService, call, {name}, nullptr, RequestKind::Fill, [state, name](const SimAnswer& a) {
            // Set before the message goes out, so a receiver that asks at once whether the advert
            // is loaded gets the new answer. A failed reload also clears the flag left by an
            // earlier success.
            state->value = a.ok;
            SendMessageToObject(name, a.ok ? "onLoadSuccess" : "onLoadFail");
        });
}

// Gives the revenue of one impression in millionths: the default 0.001 becomes "1000|USD".
// Rounding comes before the cast because the cast cuts off fractions, and a product just under
// 1000 would otherwise turn into 999.
std::string PaidText() {
    const double micros = std::round(SimulationCore::Current().automatic().revenue * 1'000'000);
    return std::to_string(static_cast<long long>(micros)) + "|USD";
}

// An object of the class whose calls only journal, but for its load and its loaded query.
std::shared_ptr<SimJavaObject> MakeAdvert(const char* className,
                                          std::initializer_list<const char*> silent,
                                          const char* load, const char* isLoaded,
                                          const std::shared_ptr<Loaded>& state) {
    // The lambdas below keep the state alive for as long as the object has them, so the caller may
    // let go of its own pointer.
    auto object = std::make_shared<SimJavaObject>(className);
    for (const char* method : silent)
        object->methods[method] = [](const JavaArgs&) { return JavaValue(); };
    // The load name is captured as a bare pointer, so the text must outlive the object; the
    // callers pass string literals. It serves both as the method's key and as the call name in the
    // request.
    object->methods[load] = [state, load](const JavaArgs& a) {
        Load(state, load, Name(a));
        return JavaValue();
    };
    object->methods[isLoaded] = [state](const JavaArgs&) { return JavaValue(state->value); };
    return object;
}

std::shared_ptr<SimJavaObject> MakeBanner() {
    auto state = std::make_shared<Loaded>();
    auto object = MakeAdvert("com.fennrok.libnativead.nativead.PlarnNativeBanner",
                             {"setupNativeKey", "setAutoReload", "setTimeReload",
                              "hideNativeBanner", "inactiveNativeBanner", "activeNativeBanner"},
                             "loadNativeBanner", "isNativeBannerLoaded", state);
    // Added after the common methods, since showing is where the two classes differ. The paid
    // message is sent on each show, before the call returns.
    object->methods["showNativeBanner"] = [](const JavaArgs& a) {
        SendMessageToObject(Name(a), "OnAdPaidEvent", PaidText());
        return JavaValue();
    };
    return object;
}

std::shared_ptr<SimJavaObject> MakeFullScreen() {
    auto state = std::make_shared<Loaded>();
    auto object = MakeAdvert("com.fennrok.libnativead.nativead.PlarnNativeFullScreen",
                             {"setupNativeKey", "setControlParams", "setCloseButtonSize"},
                             "loadNativeFull", "isNativeFullLoaded", state);
    auto& m = object->methods;
    // Copies the name out first, because the later callbacks run when the arguments of this call
    // are gone.
    m["showNativeFull"] = [state](const JavaArgs& a) {
        const std::string name = Name(a);
        if (!state->value) {
            SendMessageToObject(name, "onAdShowFailed");
            return JavaValue();
        }
        // Cleared when the show is asked for, not when the panel opens: a second show before the
        // answer fails, and a refused show uses up the load as well.
        state->value = false;  // shown once
        SimulationCore::Current().Request(kService, "showNativeFull", {name}, nullptr,
                                          RequestKind::Fill, [name](const SimAnswer& a) {
                                              if (!a.ok) {
                                                  SendMessageToObject(name, "onAdShowFailed");
                                                  return;
                                              }
                                              auto& screen = AdScreen::Current();
                                              AdPanel panel;
                                              panel.kind = PanelKind::Native;
                                              panel.unit = name;
                                              // Set before the panel is moved into the screen. The
                                              // flag passed in is ignored, so the paid and closed
                                              // messages go out, in that order, however the
                                              // showing ended.
                                              panel.finish = [name](bool) {
                                                  SendMessageToObject(name, "OnAdPaidEvent",
                                                                      PaidText());
                                                  SendMessageToObject(name, "onAdClosed");
                                              };
                                              // The panel is moved from here on; the id is what
                                              // still names it for the close below, which applies
                                              // when the screen is not interactive.
                                              const int id = screen.Open(std::move(panel));
                                              if (!screen.interactive())
                                                  screen.CloseByPolicy(id, true);
                                          });
        return JavaValue();
    };
    return object;
}

}  // namespace

// Each construction makes a fresh object with its own loaded flag, so two banners load
// independently. The class names here are repeated in the two make functions, and a rename has to
// change both places.
void DefineSimNativeAds(SimJavaBridge& bridge) {
    SimJavaClassDef banner;
    banner.construct = [](const JavaArgs&) { return MakeBanner(); };
    bridge.Define("com.fennrok.libnativead.nativead.PlarnNativeBanner", std::move(banner));
    SimJavaClassDef full;
    full.construct = [](const JavaArgs&) { return MakeFullScreen(); };
    bridge.Define("com.fennrok.libnativead.nativead.PlarnNativeFullScreen", std::move(full));
}

}  // namespace engine
