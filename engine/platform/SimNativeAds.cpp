#include "engine/platform/SimNativeAds.h"

#include <cmath>
#include <memory>

#include "engine/events/ObjectMessages.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/SimJavaBridge.h"
#include "engine/platform/SimulationCore.h"

namespace engine {

namespace {

constexpr const char* kService = "native-ads";

struct Loaded {
    bool value = false;
};

std::string Name(const JavaArgs& args) {
    return JavaAs<std::string>(args.at(0));
}

// A load: "onAdLoading" now, the outcome when the request is answered.
void Load(const std::shared_ptr<Loaded>& state, const char* call, const std::string& name) {
    SendMessageToObject(name, "onAdLoading");
    SimulationCore::Current().Request(
        kService, call, {name}, nullptr, RequestKind::Fill, [state, name](const SimAnswer& a) {
            state->value = a.ok;
            SendMessageToObject(name, a.ok ? "onLoadSuccess" : "onLoadFail");
        });
}

std::string PaidText() {
    const double micros = std::round(SimulationCore::Current().automatic().revenue * 1'000'000);
    return std::to_string(static_cast<long long>(micros)) + "|USD";
}

JavaValue Nothing(const JavaArgs&) {
    return {};
}

std::shared_ptr<SimJavaObject> MakeBanner() {
    auto object =
        std::make_shared<SimJavaObject>("com.fennrok.libnativead.nativead.PlarnNativeBanner");
    auto state = std::make_shared<Loaded>();
    auto& m = object->methods;
    m["setupNativeKey"] = Nothing;
    m["setAutoReload"] = Nothing;
    m["setTimeReload"] = Nothing;
    m["hideNativeBanner"] = Nothing;
    m["inactiveNativeBanner"] = Nothing;
    m["activeNativeBanner"] = Nothing;
    m["loadNativeBanner"] = [state](const JavaArgs& a) {
        Load(state, "loadNativeBanner", Name(a));
        return JavaValue();
    };
    m["isNativeBannerLoaded"] = [state](const JavaArgs&) { return JavaValue(state->value); };
    m["showNativeBanner"] = [](const JavaArgs& a) {
        SendMessageToObject(Name(a), "OnAdPaidEvent", PaidText());
        return JavaValue();
    };
    return object;
}

std::shared_ptr<SimJavaObject> MakeFullScreen() {
    auto object =
        std::make_shared<SimJavaObject>("com.fennrok.libnativead.nativead.PlarnNativeFullScreen");
    auto state = std::make_shared<Loaded>();
    auto& m = object->methods;
    m["setupNativeKey"] = Nothing;
    m["setControlParams"] = Nothing;
    m["setCloseButtonSize"] = Nothing;
    m["loadNativeFull"] = [state](const JavaArgs& a) {
        Load(state, "loadNativeFull", Name(a));
        return JavaValue();
    };
    m["isNativeFullLoaded"] = [state](const JavaArgs&) { return JavaValue(state->value); };
    m["showNativeFull"] = [state](const JavaArgs& a) {
        const std::string name = Name(a);
        if (!state->value) {
            SendMessageToObject(name, "onAdShowFailed");
            return JavaValue();
        }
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
                                              panel.finish = [name](bool) {
                                                  SendMessageToObject(name, "OnAdPaidEvent",
                                                                      PaidText());
                                                  SendMessageToObject(name, "onAdClosed");
                                              };
                                              const int id = screen.Open(std::move(panel));
                                              if (!screen.interactive())
                                                  screen.CloseByPolicy(id, true);
                                          });
        return JavaValue();
    };
    return object;
}

}  // namespace

void DefineSimNativeAds(SimJavaBridge& bridge) {
    SimJavaClassDef banner;
    banner.construct = [](const JavaArgs&) { return MakeBanner(); };
    bridge.Define("com.fennrok.libnativead.nativead.PlarnNativeBanner", std::move(banner));
    SimJavaClassDef full;
    full.construct = [](const JavaArgs&) { return MakeFullScreen(); };
    bridge.Define("com.fennrok.libnativead.nativead.PlarnNativeFullScreen", std::move(full));
}

}  // namespace engine
