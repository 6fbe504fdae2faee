// Paints the game's sample pictures into a sprites folder:
//
//     knotwise-art assets/sprites
//
// Every run writes the same bytes, so the committed pictures can be checked against this program.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/graphics/ImageCodec.h"
#include "tools/art/Pictures.h"

namespace {

// The import settings of a sliced picture, beside it.
void WriteSidecar(const std::filesystem::path& png, const art::Border& b) {
    std::filesystem::path path = png;
    path += ".json";
    std::ofstream out(path, std::ios::binary);
    out << "{\"border\": [" << b.left << ", " << b.bottom << ", " << b.right << ", " << b.top
        << "]}\n";
    if (!out) throw std::runtime_error("Cannot write '" + path.string() + "'");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: knotwise-art SPRITES_FOLDER\n";
        return 2;
    }
    try {
        std::filesystem::path root = argv[1];
        int written = 0;
        for (const auto& list : {art::LevelPictures(), art::DropPictures(), art::ScenePictures(),
                                 art::InterfacePictures()})
            for (const art::PictureFile& f : list) {
                art::Picture picture(f.width, f.height);
                f.paint(picture);
                std::filesystem::path png = root / f.path;
                std::filesystem::create_directories(png.parent_path());
                engine::ImageCodec::WritePng(png.string(), f.width, f.height, picture.ToRgba8());
                if (f.border) WriteSidecar(png, *f.border);
                ++written;
            }
        std::cout << "knotwise-art: wrote " << written << " pictures under " << root.string()
                  << "\n";
    } catch (const std::exception& e) {
        std::cerr << "knotwise-art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
