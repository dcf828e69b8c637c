// Generated animation assets: frame-sheet model tables against their sheet
// images, skeletal animation files against the clips the game plays, and the
// 3D gun models against the clip ranges the battle plays.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The environment variable wins over the path built in at compile time, even when it is set to an
// empty value.
std::string assetRoot() {
    const char* env = std::getenv("VORNHOLD_ASSETS");
    return env ? env : VORNHOLD_BUILD_ASSETS;
}

// Never throws on bad content: a missing file gives a null value and a syntax error a discarded
// one. Neither is an object, so callers assert is_object() before they read anything.
json loadJson(const std::string& rel) {
    std::ifstream f(assetRoot() + "/" + rel);
    if (!f) return json();
    return json::parse(f, nullptr, false);
}

// Decoded RGBA sheet images, loaded once per test run.
struct Sheet {
    // Both stay 0 when the picture could not be loaded; callers test the width for that.
    int w = 0, h = 0;
    // Four bytes per pixel, with rows packed one after another, so pixel (x, y) starts at (y * w +
    // x) * 4.
    std::vector<uint8_t> rgba;
};

// The returned reference stays valid for the whole run, since a std::map does not move its
// elements when others are added. A failed load is cached as well, as an empty sheet, and is not
// tried again.
const Sheet& sheetImage(const std::string& rel) {
    static std::map<std::string, Sheet> cache;
    auto it = cache.find(rel);
    if (it != cache.end()) return it->second;
    Sheet s;
    if (SDL_Surface* img = IMG_Load((assetRoot() + "/" + rel).c_str())) {
        // RGBA32 means the byte order R, G, B, A on any machine, so alpha is always the fourth
        // byte.
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0)) {
            s.w = c->w;
            s.h = c->h;
            s.rgba.resize(size_t(c->w) * c->h * 4);
            // Copied row by row because the surface's pitch may be larger than width times 4.
            for (int y = 0; y < c->h; ++y)
                std::memcpy(&s.rgba[size_t(y) * c->w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch, size_t(c->w) * 4);
            SDL_FreeSurface(c);
        }
        SDL_FreeSurface(img);
    }
    return cache.emplace(rel, std::move(s)).first->second;
}

// Each name leads to both kinds of file: "zombie" stands for models/zombie.json and for sheets
// such as models/zombie_1.png.
const char* const kModels[] = {"crash", "criticalBlood", "eff_bigboom", "eff_cooldown", "eff_fire", "zombie"};

TEST(ModelTables, TellingRowsAreExact) {
    struct Row {
        const char* model;
        const char* frame;
        // The row as stored: sheet number, x, y, width and height in the sheet, then two more
        // values that are compared but not used elsewhere here. Zombie frame 1 is thus the 30 x 60
        // rectangle at (0, 0) of sheet 1.
        std::vector<int> expected;
    };
    const Row rows[] = {
        {"zombie", "1", {1, 0, 0, 30, 60, 1, -5}},
        {"criticalBlood", "0", {1, 0, 0, 14, 18, -62, 142}},
        {"eff_bigboom", "12", {2, 0, 0, 312, 316, 4, -22}},
    };
    for (const Row& r : rows) {
        json t = loadJson(std::string("models/") + r.model + ".json");
        ASSERT_TRUE(t.is_object()) << r.model;
        // Asserted before the lookup, because operator[] on a non-const json object adds a null
        // entry for a missing key instead of failing.
        ASSERT_TRUE(t["frames"].contains(r.frame)) << r.model << " frame " << r.frame;
        EXPECT_EQ(t["frames"][r.frame].get<std::vector<int>>(), r.expected) << r.model << " frame " << r.frame;
    }
}

TEST(ModelTables, ActionsHaveTheirFrameRanges) {
    struct Range {
        const char* model;
        const char* action;
        int first, last;  // last < first: an empty list
    };
    const Range ranges[] = {
        {"zombie", "zombie1_attack", 1, 7},   {"zombie", "zombie1_die", 8, 13},     {"zombie", "zombie1_walk", 14, 22},
        {"zombie", "zombie1_sick", 23, 26},   {"zombie", "zombie2_attack", 27, 33}, {"zombie", "zombie2_die", 34, 39},
        {"zombie", "zombie2_walk", 40, 48},   {"zombie", "zombie2_sick", 49, 52},   {"zombie", "zombie3_attack", 53, 59},
        {"zombie", "zombie3_die", 60, 65},    {"zombie", "zombie3_walk", 66, 70},   {"zombie", "zombie3_sick", 1, 0},
        {"zombie", "zombie4_attack", 71, 77}, {"zombie", "zombie4_die", 78, 83},    {"zombie", "zombie4_walk", 84, 92},
        {"zombie", "zombie4_sick", 93, 96},   {"crash", "playeffect", 1, 10},       {"criticalBlood", "playeffect", 0, 11},
        {"criticalBlood", "playeffect2", 0, 3}, {"eff_bigboom", "playeffect", 0, 17}, {"eff_cooldown", "playeffect", 1, 15},
        {"eff_fire", "playeffect", 1, 9},     {"eff_fire", "playeffect2", 1, 3},
    };
    for (const Range& r : ranges) {
        json t = loadJson(std::string("models/") + r.model + ".json");
        ASSERT_TRUE(t.is_object()) << r.model;
        ASSERT_TRUE(t["action_map"].contains(r.action)) << r.model << " " << r.action;
        std::vector<int> want;
        // The list must hold each frame once, in rising order: 8 to 13 becomes 8, 9, 10, 11, 12,
        // 13. For 1 to 0 the loop does not run and the action has to be empty.
        for (int i = r.first; i <= r.last; ++i) want.push_back(i);
        EXPECT_EQ(t["action_map"][r.action].get<std::vector<int>>(), want) << r.model << " " << r.action;
        // A missing frame would cut the action short when it is played.
        for (int f : want) EXPECT_TRUE(t["frames"].contains(std::to_string(f))) << r.model << " frame " << f;
    }
}

TEST(ModelTables, BigBoomSwitchesToItsSecondSheetAtFrame12) {
    json t = loadJson("models/eff_bigboom.json");
    ASSERT_TRUE(t.is_object());
    // The first number of a row is its sheet: frames 0 to 11 are on sheet 1 and 12 to 17 on sheet
    // 2.
    for (int f = 0; f <= 17; ++f) EXPECT_EQ(t["frames"][std::to_string(f)][0].get<int>(), f < 12 ? 1 : 2) << "frame " << f;
}

TEST(ModelTables, EveryFrameLiesInsideItsSheetAndShowsSomething) {
    for (const char* model : kModels) {
        json t = loadJson(std::string("models/") + model + ".json");
        ASSERT_TRUE(t.is_object()) << model;
        for (auto& [num, row] : t["frames"].items()) {
            // An assertion, since the next lines index into the row.
            ASSERT_EQ(row.size(), 7u) << model << " frame " << num;
            int sheet = row[0], x = row[1], y = row[2], w = row[3], h = row[4];
            const Sheet& img = sheetImage(std::string("models/") + model + "_" + std::to_string(sheet) + ".png");
            ASSERT_GT(img.w, 0) << model << " sheet " << sheet << " missing";
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= img.w && y + h <= img.h)
                << model << " frame " << num << " [" << x << "," << y << "," << w << "," << h << "] outside " << img.w
                << "x" << img.h;
            // The failure is already recorded above; the pixel scan is skipped because it would
            // read outside the sheet's buffer.
            if (x < 0 || y < 0 || x + w > img.w || y + h > img.h) continue;
            bool opaque = false;
            // Stops at the first pixel whose alpha is above 0; one such pixel is enough for the
            // frame to count as drawn.
            for (int yy = y; yy < y + h && !opaque; ++yy)
                for (int xx = x; xx < x + w && !opaque; ++xx) opaque = img.rgba[(size_t(yy) * img.w + xx) * 4 + 3] > 0;
            EXPECT_TRUE(opaque) << model << " frame " << num << " is blank";
        }
    }
}

// The armature files the game loads, the armature it makes from each and the
// clips it plays by name.
struct ArmatureUse {
    const char* file;
    const char* armature;
    // May be empty: the file is then only required to hold the armature with at least one clip.
    std::vector<std::string> clips;
};

std::vector<ArmatureUse> armatureUses() {
    std::vector<std::string> heroes, bullets, packs;
    // For n = 1 this adds the hero clips "rw1_1" and "rw1_2" and the bullet clip "1".
    for (int n = 1; n <= 8; ++n) {
        heroes.push_back("rw" + std::to_string(n) + "_1");
        heroes.push_back("rw" + std::to_string(n) + "_2");
        bullets.push_back(std::to_string(n));
    }
    for (int n = 1; n <= 9; ++n) packs.push_back(std::to_string(n));
    return {
        {"uix/Armature/vhld_rw", "vhld_rw", heroes},
        {"uix/Armature/vhld_zd", "vhld_zd", bullets},
        {"uix/Armature/skillblow", "skillblow", {}},
        {"uix/Armature/guangquan", "guangquan", {}},
        {"uix/Armature/shandian", "shandian", {"dg_5"}},
        {"uix/Armature/button", "button", {"down", "up"}},
        {"uix/Armature/NewAnimation", "NewAnimation", {"1", "2", "3", "4", "8", "9"}},
        {"uix/Armature/vhld_tx01", "vhld_tx01", {"vhld_jmtx1", "vhld_jmyw"}},
        {"uix/Armature/123456", "123456", packs},
        {"uix/Armature/win", "win", {"win_01"}},
        {"armature/guide/jt", "jt", {}},
        {"armature/itemshow/luck", "luck", {"ty"}},
    };
}

// Serves armatures, clips, events and mesh nodes alike, as they all carry a "name". The result
// points into the list and is valid only while the loaded document lives; with duplicate names the
// first wins, and null means there is none.
const json* findByName(const json& list, const std::string& name) {
    for (const json& a : list)
        if (a.value("name", "") == name) return &a;
    return nullptr;
}

TEST(Armatures, FilesHoldTheClipsTheGamePlays) {
    for (const ArmatureUse& u : armatureUses()) {
        json doc = loadJson(std::string(u.file) + ".json");
        ASSERT_TRUE(doc.is_object()) << u.file;
        const json* arm = findByName(doc["armatures"], u.armature);
        // Has to be an assertion, because the pointer is followed right below.
        ASSERT_NE(arm, nullptr) << u.file << " has no armature " << u.armature;
        // Some callers play "the first clip", so there must be one.
        EXPECT_FALSE((*arm)["animations"].empty()) << u.file;
        for (const std::string& c : u.clips) EXPECT_NE(findByName((*arm)["animations"], c), nullptr) << u.file << " clip " << c;
    }
}

TEST(Armatures, ClipKeysAndImagesAreConsistent) {
    for (const ArmatureUse& u : armatureUses()) {
        json doc = loadJson(std::string(u.file) + ".json");
        ASSERT_TRUE(doc.is_object()) << u.file;
        for (const json& arm : doc["armatures"]) {
            // Number of displays for each bone read so far. It is filled in file order, which lets
            // the same map show whether a parent was listed before its child.
            std::map<std::string, size_t> displays;
            for (const json& b : arm["bones"]) {
                displays[b["name"]] = b["displays"].size();
                std::string parent = b.value("parent", "");
                // A bone without a parent passes.
                EXPECT_TRUE(parent.empty() || displays.count(parent)) << u.file << " bone " << b["name"] << " before its parent";
                for (const json& d : b["displays"])
                    EXPECT_TRUE(std::filesystem::exists(assetRoot() + "/" + d["image"].get<std::string>())) << d["image"];
            }
            for (const json& clip : arm["animations"]) {
                int duration = clip["duration"];
                EXPECT_GT(duration, 0) << u.file << " " << clip["name"];
                for (auto& [bone, keys] : clip["bones"].items()) {
                    // Asserted first so that displays[bone] below finds a real count instead of
                    // adding a 0 for an unknown name.
                    ASSERT_TRUE(displays.count(bone)) << u.file << " " << clip["name"] << " keys unknown bone " << bone;
                    for (const json& k : keys) {
                        // A key may sit on the last frame itself, so equality is allowed.
                        EXPECT_LE(k["frame"].get<int>(), duration) << u.file << " " << clip["name"] << " " << bone;
                        // A key without "display" means display 0. Besides valid indexes only -1
                        // is accepted: a bone with 3 displays allows -1, 0, 1 and 2.
                        int d = k.value("display", 0);
                        EXPECT_TRUE(d == -1 || (d >= 0 && size_t(d) < displays[bone])) << u.file << " " << clip["name"] << " " << bone;
                    }
                }
            }
        }
    }
}

// Ties the hero file to the battle's timing: the idle clip must go on by itself, while the attack
// clip must have an end and reach it in time.
TEST(Armatures, HeroIdleLoopsAndAttackCompletesWithinTheQuickestInterval) {
    json doc = loadJson("uix/Armature/vhld_rw.json");
    ASSERT_TRUE(doc.is_object());
    const json& arm = doc["armatures"][0];
    // Durations are in frames, so dividing by this rate gives seconds. At a rate of 60, for
    // example, a clip of 59 frames would pass and one of 60 would not.
    double rate = arm["frameRate"];
    for (int n = 1; n <= 8; ++n) {
        const json* idle = findByName(arm["animations"], "rw" + std::to_string(n) + "_1");
        const json* attack = findByName(arm["animations"], "rw" + std::to_string(n) + "_2");
        // Both lookups may return null and are followed just below.
        ASSERT_TRUE(idle && attack) << n;
        EXPECT_TRUE((*idle)["loop"].get<bool>()) << n;
        EXPECT_FALSE((*attack)["loop"].get<bool>()) << n;
        // The quickest survivor attacks every second; a longer clip never completes, so never fires.
        EXPECT_LT((*attack)["duration"].get<double>() / rate, 1.0) << n;
    }
}

TEST(Armatures, LightningStrikeEventComesInsideItsClip) {
    json doc = loadJson("uix/Armature/shandian.json");
    ASSERT_TRUE(doc.is_object());
    const json* clip = findByName(doc["armatures"][0]["animations"], "dg_5");
    ASSERT_NE(clip, nullptr);
    const json* t1 = findByName((*clip)["events"], "t1");
    ASSERT_NE(t1, nullptr);
    // Both bounds are strict: in a clip of 20 frames the event may lie on frames 1 to 19, but not
    // on the very first frame or at the end.
    EXPECT_GT((*t1)["frame"].get<int>(), 0);
    EXPECT_LT((*t1)["frame"].get<int>(), (*clip)["duration"].get<int>());
}

TEST(Meshes, GunAnimationsCoverTheClipRangesTheBattlePlays) {
    struct Need {
        const char* file;
        // In seconds, like the animation's duration it is compared with.
        double until;  // end of the last time range played
    };
    // 4.0 / 15 is about 0.267 s; the second model is played up to 0.2 s later, to about 0.467 s.
    const Need needs[] = {{"uix/3D/py2.json", 4.0 / 15}, {"uix/3D/fsq.json", 0.2 + 4.0 / 15}, {"uix/3D/pt1.json", 4.0 / 15},
                          {"uix/3D/pt01.json", 14.0}};
    for (const Need& n : needs) {
        json m = loadJson(n.file);
        ASSERT_TRUE(m.is_object()) << n.file;
        // The small allowance covers decimals rounded in the file: 0.266667 and 0.2666666 both
        // pass for 4.0 / 15.
        EXPECT_GE(m["animation"]["duration"].get<double>(), n.until - 1e-6) << n.file;
        EXPECT_FALSE(m["animation"]["tracks"].empty()) << n.file;
        // A model with a texture names a file that is there; one without is
        // drawn in its vertex colours, which must then show.
        const bool textured = m.contains("texture");
        if (textured) {
            EXPECT_TRUE(std::filesystem::exists(assetRoot() + "/" + m["texture"].get<std::string>())) << n.file;
        }
        for (const json& node : m["nodes"]) {
            size_t nv = node["vertices"].size();
            for (const json& v : node["vertices"]) {
                // The count is only expected, not asserted, so the line below tests it again
                // before it reads the ninth value.
                EXPECT_EQ(v.size(), 9u) << n.file;
                if (!textured && v.size() == 9u) {
                    EXPECT_GT(v[8].get<double>(), 0.0) << n.file << " " << node["name"];
                }
            }
            // Triangles index the vertices of their own node, from 0 to nv - 1. A negative index
            // fails as well, since it becomes a huge number when read as size_t.
            for (const json& tri : node["triangles"])
                for (const json& i : tri) EXPECT_LT(i.get<size_t>(), nv) << n.file << " " << node["name"];
        }
        // Tracks are keyed by node name, so each key must name one of the model's nodes.
        for (auto& [name, keys] : m["animation"]["tracks"].items())
            EXPECT_NE(findByName(m["nodes"], name), nullptr) << n.file << " track for unknown node " << name;
    }
}

TEST(Particles, SystemsTheGameNamesExistWithTheirTextures) {
    for (const char* rel : {"Particles/tw_1.json", "Particles/rain.json"}) {
        json p = loadJson(rel);
        ASSERT_TRUE(p.is_object()) << rel;
        // The texture path starts at the asset root, not at the Particles folder.
        EXPECT_TRUE(std::filesystem::exists(assetRoot() + "/" + p["texture"].get<std::string>())) << rel;
        EXPECT_GT(p["maxParticles"].get<int>(), 0) << rel;
    }
}

}  // namespace
