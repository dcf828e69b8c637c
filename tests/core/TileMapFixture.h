#pragma once
// A throwaway asset root holding a tiny town map: "maps/town.tmx" (4 x 3
// tiles of 32 points, drawn from "tiles/ground.png") and its floor map
// "maps/town_floor.tmx", whose external tileset "tiles/floor.tsx" marks
// tiles with "Collidable" = "True", "true", another property or none.
#include "engine/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vtest {

inline const char* kTownMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="32" tilecount="2" columns="2">
  <image source="../tiles/ground.png" width="64" height="32"/>
 </tileset>
 <layer id="1" name="ground" width="4" height="3">
  <data encoding="csv">
1,2,1,2,
2,1,0,1,
1,1,1,2147483650
</data>
 </layer>
</map>
)";

// Floor tiles: 1 "True", 2 "true", 3 another property, 4 none.
inline const char* kFloorTileset = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="floor" tilewidth="32" tileheight="32" tilecount="4" columns="4">
 <image source="ground.png" width="64" height="32"/>
 <tile id="0"><properties><property name="Collidable" value="True"/></properties></tile>
 <tile id="1"><properties><property name="Collidable" type="bool" value="true"/></properties></tile>
 <tile id="2"><properties><property name="Walk" value="True"/></properties></tile>
</tileset>
)";

// Row 0: True, true, other, none; row 1: empty, True, empty, True; row 2:
// True everywhere, the last tile flipped.
inline const char* kTownFloor = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="32">
 <tileset firstgid="1" source="../tiles/floor.tsx"/>
 <layer id="1" name="floor" width="4" height="3">
  <data>
   <tile gid="1"/><tile gid="2"/><tile gid="3"/><tile gid="4"/>
   <tile/><tile gid="1"/><tile gid="0"/><tile gid="1"/>
   <tile gid="1"/><tile gid="1"/><tile gid="1"/><tile gid="2147483649"/>
  </data>
 </layer>
 <layer id="2" name="Mata" width="4" height="3" visible="0">
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
</map>
)";

class TempAssetRoot {
public:
    TempAssetRoot() : realRoot_(eng::FileUtils::assetRoot()) {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("vornhold-tilemap-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir_);
        eng::FileUtils::setAssetRoot(dir_.string());
    }
    ~TempAssetRoot() {
        eng::FileUtils::setAssetRoot(realRoot_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A 64 x 32 image: a red tile left, a blue tile right.
    void writeGroundImage(const std::string& name) const {
        const auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }
    void writeTown() const {
        write("maps/town.tmx", kTownMap);
        write("maps/town_floor.tmx", kTownFloor);
        write("tiles/floor.tsx", kFloorTileset);
        writeGroundImage("tiles/ground.png");
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::string realRoot_;
    std::filesystem::path dir_;
};

} // namespace vtest
