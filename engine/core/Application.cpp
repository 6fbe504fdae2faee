/*
 * Holds the application-wide settings and requests in one process-wide record, which the static
 * methods of Application read and write. Setters only store a value, and whoever needs it asks for
 * it later. Pause and quit notices take another path: they go straight to the current engine, if
 * there is one. The locale functions work from their argument or the environment and leave the
 * record alone. Resetting replaces the whole record, and a hook registered during static
 * initialization lets the process tables do the same.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessTables.h"

namespace engine {
namespace {

// The initializers are also the values a reset goes back to, so a new field needs a sensible
// default here and no line of its own in ResetForTests.
struct AppState {
    int targetFrameRate = -1;
    SystemLanguage language = SystemLanguage::English;
    RuntimePlatform platform = RuntimePlatform::Other;
    std::string version = "1.0.0";
    std::string identifier = "com.knotwise.game";
    std::vector<std::string> urls;
    bool quit = false;
    std::string failure;
};

// Built on the first call, so code that runs during the static initialization of another file
// already finds it made.
AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

// The names are indexed by the enumerator's value, so they must stay in the order of
// SystemLanguage: English is 10 and names[10] is "English". An enumerator added without its name
// shifts the names after it.
const char* ToString(SystemLanguage l) {
    static const char* names[] = {"Afrikaans",
                                  "Arabic",
                                  "Basque",
                                  "Belarusian",
                                  "Bulgarian",
                                  "Catalan",
                                  "Chinese",
                                  "Czech",
                                  "Danish",
                                  "Dutch",
                                  "English",
                                  "Estonian",
                                  "Faroese",
                                  "Finnish",
                                  "French",
                                  "German",
                                  "Greek",
                                  "Hebrew",
                                  "Hungarian",
                                  "Icelandic",
                                  "Indonesian",
                                  "Italian",
                                  "Japanese",
                                  "Korean",
                                  "Latvian",
                                  "Lithuanian",
                                  "Norwegian",
                                  "Polish",
                                  "Portuguese",
                                  "Romanian",
                                  "Russian",
                                  "SerboCroatian",
                                  "Slovak",
                                  "Slovenian",
                                  "Spanish",
                                  "Swedish",
                                  "Thai",
                                  "Turkish",
                                  "Ukrainian",
                                  "Vietnamese",
                                  "ChineseSimplified",
                                  "ChineseTraditional",
                                  "Hindi",
                                  "Unknown"};
    int i = static_cast<int>(l);
    // Unknown has to remain the last enumerator, since it is the upper bound. A number cast from
    // outside the range, such as -1 or 44, gives "Unknown" instead of reading beyond the table.
    return i >= 0 && i <= static_cast<int>(SystemLanguage::Unknown) ? names[i] : "Unknown";
}

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Other:
            return "Other";
    }
    // Reached only by a value cast from outside the enumeration.
    return "Other";
}

// Compares with ToString's own output, so writing and parsing cannot drift apart. The match is
// exact: "android" gives nothing. A new platform must be added to the list in the loop too.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    for (auto p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::Other})
        if (text == ToString(p)) return p;
    return std::nullopt;
}

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
SystemLanguage Application::systemLanguage() {
    return State().language;
}
void Application::SetSystemLanguage(SystemLanguage language) {
    State().language = language;
}

// Only the language part decides: "pt_BR.UTF-8" is cut to "pt" and gives Portuguese, while "zh_CN"
// and "zh_TW" are both cut to "zh" and give Chinese.
std::optional<SystemLanguage> Application::LanguageOfLocale(std::string_view locale) {
    // Without a separator find_first_of returns npos and substr keeps the whole name, so a bare
    // "de" works.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    // Tested after the cut, so "C.UTF-8" counts as "C", and before lowering, since these two names
    // are matched in capitals.
    if (code.empty() || code == "C" || code == "POSIX") return std::nullopt;
    std::string lower(code);
    // Lowered by hand for ASCII only, so the result does not depend on the process's own locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // ISO 639 codes, with the older ones some systems still use (iw, in, no, sh).
    static const std::pair<const char*, SystemLanguage> codes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
    };
    for (const auto& [name, language] : codes)
        if (lower == name) return language;
    // A name was given but is not in the table, which callers can tell apart from the nullopt of a
    // name without a language.
    return SystemLanguage::Unknown;
}

std::string Application::MessagesLocale() {
    // A variable that is set but empty is passed over: with LC_ALL="" and LANG="de_DE.UTF-8" the
    // answer comes from LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "";
}
std::string Application::version() {
    return State().version;
}
void Application::SetVersion(const std::string& v) {
    State().version = v;
}
std::string Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(const std::string& id) {
    State().identifier = id;
}
std::string Application::programFolder() {
    std::error_code error;
    // The overload with an error code reports failure without throwing, so a system without /proc
    // ends in the empty string below.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().string();
}

void Application::OpenURL(const std::string& url) {
    // A desktop has no store to go to: the link is recorded and logged, and nothing opens.
    Log::Info("Link to open: " + url);
    State().urls.push_back(url);
}
// A reference to the live list, not a copy: later links show up in it, and clearing or resetting
// empties it for whoever holds it.
const std::vector<std::string>& Application::openedUrls() {
    return State().urls;
}
void Application::ClearOpenedUrls() {
    State().urls.clear();
}

// With no current engine the notice is dropped, not kept for a later one.
void Application::NotifyPause(bool paused) {
    if (Engine* e = Engine::TryCurrent()) e->NotifyApplicationPause(paused);
}

void Application::NotifyQuit() {
    if (Engine* e = Engine::TryCurrent()) e->NotifyApplicationQuit();
}

void Application::Quit() {
    if (State().quit) return;
    // Set before the notice goes out, so a quit callback that calls Quit again returns at once and
    // already sees quitRequested() as true.
    State().quit = true;
    NotifyQuit();
}

bool Application::quitRequested() {
    return State().quit;
}

void Application::Fail(const std::string& why) {
    // An empty text means "no failure", so an empty reason is stored as "failed" to keep the
    // failure visible.
    if (State().failure.empty()) State().failure = why.empty() ? "failed" : why;
}

const std::string& Application::failure() {
    return State().failure;
}

// Also clears the quit request and the failure, so a later Quit notifies again and a later Fail is
// recorded.
void Application::ResetForTests() {
    State() = AppState{};
}

}  // namespace engine

namespace {
// The constant exists to make the registration run during static initialization; its value is not
// read here.
const bool kApplicationTable =
    engine::RegisterProcessTable([] { engine::Application::ResetForTests(); });
}
