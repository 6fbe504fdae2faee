#pragma once
// Application services: frame rate, the device's language and version, store links, and the
// pause and quit notices.

#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown
};

const char* ToString(SystemLanguage language);

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);  // the platform info; tests set it
    static std::string version();
    static void SetVersion(const std::string& v);
    static std::string identifier();
    static void SetIdentifier(const std::string& id);
    static bool isPlaying() { return true; }

    // Links are recorded (the desktop front end may open them).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void ClearOpenedUrls();

    // Pause and quit notices, delivered to every active component.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
    static void Quit();
    static bool quitRequested();
    static void ResetForTests();
};

}  // namespace engine
