#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessTables.h"

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    SystemLanguage language = SystemLanguage::English;
    std::string version = "1.0.0";
    std::string identifier = "com.knotwise.game";
    std::vector<std::string> urls;
    bool quit = false;
};

AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

const char* ToString(SystemLanguage l) {
    static const char* names[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
        "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
        "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
        "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
        "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
        "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown"};
    int i = static_cast<int>(l);
    return i >= 0 && i <= static_cast<int>(SystemLanguage::Unknown) ? names[i] : "Unknown";
}

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
SystemLanguage Application::systemLanguage() { return State().language; }
void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }
std::string Application::version() { return State().version; }
void Application::SetVersion(const std::string& v) { State().version = v; }
std::string Application::identifier() { return State().identifier; }
void Application::SetIdentifier(const std::string& id) { State().identifier = id; }
void Application::OpenURL(const std::string& url) { State().urls.push_back(url); }
const std::vector<std::string>& Application::openedUrls() { return State().urls; }
void Application::ClearOpenedUrls() { State().urls.clear(); }

void Application::NotifyPause(bool paused) {
    if (Engine* e = Engine::TryCurrent()) e->NotifyApplicationPause(paused);
}

void Application::NotifyQuit() {
    if (Engine* e = Engine::TryCurrent()) e->NotifyApplicationQuit();
}

void Application::Quit() {
    if (State().quit) return;
    State().quit = true;
    NotifyQuit();
}

bool Application::quitRequested() { return State().quit; }

void Application::ResetForTests() { State() = AppState{}; }

}  // namespace engine

namespace {
const bool kApplicationTable =
    engine::RegisterProcessTable([] { engine::Application::ResetForTests(); });
}
