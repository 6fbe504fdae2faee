// knotwise-level: the level tools run over a level file, which is rewritten in place in its own
// layout (docs/levels.md, "Level tools").
//
//     knotwise-level number-hints LEVEL [ROOT]   numbers the hint-removal nodes below ROOT
//     knotwise-level generate LEVEL OBJECT       writes OBJECT's GenerateTransform copies
//
// LEVEL is a file under an asset folder's levels/ (assets/levels/Level_004.level.json); its
// pictures and layers come from that folder.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameTypes.h"
#include "game/levels/LevelFileTools.h"

namespace {

int Usage() {
    std::cerr << "usage: knotwise-level number-hints LEVEL [ROOT]\n"
                 "       knotwise-level generate LEVEL OBJECT\n"
                 "LEVEL is a level file (assets/levels/<id>.level.json); ROOT and OBJECT are\n"
                 "paths from the level's root, as references name objects (\"Tree\",\n"
                 "\"Objects/Stones\").\n";
    return 2;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Through a file beside it, so a failed write leaves the level as it was.
void WriteAll(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    const bool numbering = command == "number-hints";
    if (!(numbering && argc <= 4) && !(command == "generate" && argc == 4)) return Usage();
    const std::filesystem::path file = argv[2];

    // The tools' own "Completed!" is said once, below, after the file is written.
    int sink = engine::Log::PushSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info && line.text == "Completed!") return;
        if (line.level == engine::LogLevel::Debug) return;
        std::cerr << line.text << "\n";
    });
    int status = 0;
    try {
        const std::string text = ReadAll(file);
        engine::Engine engine;
        RegisterGameTypes();
        const std::filesystem::path root =
            std::filesystem::absolute(file).parent_path().parent_path();
        engine::AssetDatabase assets(root.string());
        LoadLayers(assets);
        engine::ReadContext ctx(file.string(), &assets);
        if (numbering) {
            std::string changed = LevelFileTools::NumberHints(text, ctx, argc == 4 ? argv[3] : "");
            if (changed != text) WriteAll(file, changed);
            std::cout << "Completed!\n";
        } else {
            LevelFileTools::Generated made = LevelFileTools::Generate(text, ctx, argv[3]);
            if (made.text != text) WriteAll(file, made.text);
            std::string names;
            for (const std::string& name : made.names) names += (names.empty() ? "" : ", ") + name;
            if (made.names.empty())
                std::cout << "No copies made under " << argv[3] << "\n";
            else
                std::cout << "Made " << names << " under " << argv[3] << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "knotwise-level: " << e.what() << "\n";
        status = 1;
    }
    engine::Log::RemoveSink(sink);
    return status;
}
