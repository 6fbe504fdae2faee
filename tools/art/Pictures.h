#pragma once
// Every picture the generator writes: where it goes, its size, its slice borders if it is drawn
// sliced, and how it is painted.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/Picture.h"

namespace art {

// Texels kept unstretched at each side when the picture is drawn sliced.
struct Border {
    int left = 0, bottom = 0, right = 0, top = 0;
};

struct PictureFile {
    std::string path;  // under the sprites folder
    int width = 0;
    int height = 0;
    std::optional<Border> border;
    std::function<void(Picture&)> paint;
};

std::vector<PictureFile> LevelPictures();
std::vector<PictureFile> DropPictures();

// A level object's picture, `levels/<name>.png`, 256 x 256 unless told.
PictureFile LevelPicture(const char* name, void (*paint)(Picture&), int width = 256,
                         int height = 256);
// A level's icon for the home grid and the result pages: the level's main thing on a rounded
// tile of its own colour, named like the level so the game finds it by the id.
PictureFile LevelIcon(const char* id, void (*paint)(Picture&), Colour face, Colour deep);
std::vector<PictureFile> ScenePictures();
std::vector<PictureFile> InterfacePictures();

}  // namespace art
