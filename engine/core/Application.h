#pragma once
// Application services: frame rate, the device's language and version, store links, and the
// pause and quit notices.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

const char* ToString(SystemLanguage language);

// The system the game runs on: the two phone systems, or anything else (a desktop).
enum class RuntimePlatform { Android, IPhonePlayer, Other };

const char* ToString(RuntimePlatform platform);
// "Android", "IPhonePlayer" or "Other"; nothing for any other text.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);  // the platform info; tests set it
    // The language of a locale name, language[_territory][.codeset][@modifier] ("de_DE.UTF-8" is
    // German); nothing for "C", "POSIX" and the empty name, which name no language; Unknown for a
    // language this enumeration has no value for.
    static std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale);
    // The locale of the environment's messages: LC_ALL, else LC_MESSAGES, else LANG, the first
    // that is set and not empty; empty when none is.
    static std::string MessagesLocale();
    // Other unless set (the settings of a run, or a test, name a phone system).
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::string version();
    static void SetVersion(const std::string& v);
    static std::string identifier();
    static void SetIdentifier(const std::string& id);
    static bool isPlaying() { return true; }
    // The folder of the running program's own file (read from /proc/self/exe); empty when the
    // system cannot say.
    static std::string programFolder();

    // Links are recorded (the desktop front end may open them).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();

    // Pause and quit notices, delivered to every active component.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    static void Quit();
    static bool quitRequested();
    // The game cannot go on (its main scene cannot be loaded): the reason is kept for the program
    // to report when it ends (the first reason stays). No quit is asked for: a window goes on
    // showing what the game's screen says until the player closes it.
    static void Fail(const std::string& why);
    // Empty unless Fail was called.
    static const std::string& failure();
    static void ResetForTests();
};

}  // namespace engine
