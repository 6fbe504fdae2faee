#pragma once
// The simulated classes of the publisher's native-advert library, joined to the simulated Java
// bridge: a native banner and a native full-screen advert. Each object journals its calls with
// their thread (as every simulated Java call is) and answers by messages to the scene object
// named in the call: "onAdLoading" at once, then "onLoadSuccess" or "onLoadFail" when the load
// request is answered; a show of a loaded full-screen advert opens a panel and, when it closes,
// "OnAdPaidEvent" ("<micros>|USD") and "onAdClosed"; a show with nothing loaded, or a refused
// show request, "onAdShowFailed". Requests are answered by hand, by script or by the policy.

namespace engine {

class SimJavaBridge;

void DefineSimNativeAds(SimJavaBridge& bridge);

}  // namespace engine
