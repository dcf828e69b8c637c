// The maps of the older raid scene: for each, a picture of a ruined town seen
// from above ("uix/sence/<name>.jpg") and its tile map ("uix/sence/<name>.tmx")
// whose layer "floorLayer" marks each 32-point tile as a standing ruin wall
// (property floor "TRUE"), rooftop (sky "TRUE") or open ground, streets and
// yards alike (no property), the only ground that can be walked. The picture
// is painted from the same grid, so walls and roofs lie where the map says.
#include "Canvas.h"
#include "Generator.h"
#include "Palette.h"

#include <sstream>
#include <string>
#include <vector>

namespace assetgen {
namespace {

using namespace pal;

constexpr int kTile = 32;
constexpr int kCols = 40, kRows = 53;  // 1280 x 1696 points
enum Cell { Open = 0, Wall = 1, Roof = 2, Street = 3 };

// Streets every `pitch` tiles both ways, two tiles wide; a building in most
// blocks, inset from the street; the rest open ground.
std::vector<std::vector<int>> town(uint64_t seed, int pitch) {
    Rng rng(seed);
    std::vector<std::vector<int>> g(kRows, std::vector<int>(kCols, Open));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (r % pitch < 2 || c % pitch < 2) g[r][c] = Street;
    for (int br = 0; br < kRows; br += pitch)
        for (int bc = 0; bc < kCols; bc += pitch) {
            if (rng.uniform() < 0.2f) continue;  // a park or a burnt-out lot
            const int inner = pitch - 2;
            const int w = rng.irange(inner / 2, inner - 1), h = rng.irange(inner / 2, inner - 1);
            const int c0 = bc + 2 + rng.irange(0, inner - w), r0 = br + 2 + rng.irange(0, inner - h);
            for (int r = r0; r < r0 + h && r < kRows; ++r)
                for (int c = c0; c < c0 + w && c < kCols; ++c) g[r][c] = Roof;
        }
    // Broken walls across some yards: a run along one row or column of a
    // block, never on a street, so the streets stay one open net.
    for (int br = 0; br < kRows; br += pitch)
        for (int bc = 0; bc < kCols; bc += pitch) {
            if (rng.uniform() < 0.45f) continue;
            const bool across = rng.uniform() < 0.5f;
            const int at = rng.irange(2, pitch - 1), from = rng.irange(2, pitch / 2), len = rng.irange(2, pitch - 3);
            for (int i = from; i < from + len && i < pitch; ++i) {
                const int r = br + (across ? at : i), c = bc + (across ? i : at);
                if (r < kRows && c < kCols && g[r][c] == Open) g[r][c] = Wall;
            }
        }
    return g;
}

Canvas paint(const std::vector<std::vector<int>>& g, uint64_t seed, int pitch) {
    Rng rng(seed * 7 + 1);
    Canvas c(kCols * kTile, kRows * kTile, kOliveDark);
    c.noise(uint32_t(seed), 18);
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col) {
            const float x = float(col * kTile), y = float(r * kTile);
            if (g[r][col] == Street) {
                c.fillRect(x, y, kTile, kTile, Color(58, 58, 60));
            } else if (g[r][col] == Open && rng.uniform() < 0.3f) {
                // Worn patches and rubble on the open ground.
                c.fillEllipse(x + rng.range(8, 24), y + rng.range(8, 24), rng.range(12, 26), rng.range(10, 20),
                              kDirtDark.withAlpha(170));
                if (rng.uniform() < 0.4f) c.fillCircle(x + rng.range(6, 26), y + rng.range(6, 26), rng.range(3, 6), kAsh);
            }
        }
    // Lane marks down the middle of each street pair.
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            if (g[r][col] == Street && r % pitch == 1 && col % pitch >= 2 && col % 2 == 0)
                c.fillRect(float(col * kTile + 4), float(r * kTile - 2), 20, 4, kKhakiLight);
            else if (g[r][col] == Street && col % pitch == 1 && r % pitch >= 2 && r % 2 == 0)
                c.fillRect(float(col * kTile - 2), float(r * kTile + 4), 4, 20, kKhakiLight);
    // Roofs: one slab per run of roof tiles in a row, with a lit top edge.
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            if (g[r][col] == Roof) {
                const bool rust = ((r / pitch) * 7 + (col / pitch)) % 3 == 0;  // one colour per block
                const Color base = rust ? kRustDark : kSteelDark;
                c.fillRect(float(col * kTile), float(r * kTile), kTile, kTile,
                           Paint::vertical(float(r * kTile), base, float(r * kTile + kTile), shade(base, -0.12f)));
                if (r == 0 || g[r - 1][col] != Roof)
                    c.fillRect(float(col * kTile), float(r * kTile), kTile, 5, rust ? kRustLight : kSteelLight);
                if (col == 0 || g[r][col - 1] != Roof)
                    c.fillRect(float(col * kTile), float(r * kTile), 4, kTile, rust ? kRust : kSteel);
                if (rng.uniform() < 0.08f) c.fillRoundRect(float(col * kTile + 6), float(r * kTile + 8), 20, 16, 3, kSmoke);
            }
    // Ruin walls: broken concrete with a dark crack and rubble at the foot.
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col)
            if (g[r][col] == Wall) {
                const float x = float(col * kTile), y = float(r * kTile);
                c.fillRect(x + 2, y + 4, kTile - 4, kTile - 8, kAsh);
                c.fillRect(x + 2, y + 4, kTile - 4, 5, kKhakiLight);
                c.fillRect(x + 2, y + kTile - 8, kTile - 4, 4, kInk.withAlpha(160));
                if (rng.uniform() < 0.5f) c.fillRect(x + rng.range(8, 22), y + 6, 3, kTile - 12, kInk.withAlpha(120));
            }
    // Wrecks and craters on the streets.
    for (int i = 0; i < 26; ++i) {
        const int r = rng.irange(0, kRows - 1), col = rng.irange(0, kCols - 1);
        if (g[r][col] != Street) continue;
        const float x = col * kTile + 16.f, y = r * kTile + 16.f;
        if (rng.uniform() < 0.5f) {
            c.fillCircle(x, y, 13, kInk);
            c.fillCircle(x, y, 9, kDirtDark);
        } else {
            c.fillRoundRect(x - 14, y - 8, 28, 16, 4, rng.uniform() < 0.5f ? kBloodDark : kRustDark);
            c.fillRect(x - 8, y - 5, 16, 10, kInk);
        }
    }
    return c;
}

std::string tmx(const std::vector<std::vector<int>>& g) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kCols
      << "\" height=\"" << kRows << "\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile << "\">\n"
      << " <tileset firstgid=\"1\" name=\"floor\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile
      << "\" tilecount=\"3\" columns=\"3\">\n"
      << "  <tile id=\"0\"><properties><property name=\"floor\" value=\"TRUE\"/></properties></tile>\n"
      << "  <tile id=\"1\"><properties><property name=\"sky\" value=\"TRUE\"/></properties></tile>\n"
      << " </tileset>\n"
      << " <layer id=\"1\" name=\"floorLayer\" width=\"" << kCols << "\" height=\"" << kRows
      << "\" visible=\"0\">\n  <data encoding=\"csv\">\n";
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            // Wall tile 1, roof tile 2, streets and open ground tile 3 (no properties).
            const int gid = g[r][c] == Wall ? 1 : g[r][c] == Roof ? 2 : 3;
            o << gid << (r == kRows - 1 && c == kCols - 1 ? "" : ",");
        }
        o << "\n";
    }
    o << "</data>\n </layer>\n</map>\n";
    return o.str();
}

void makeRaidMaps(GenContext& ctx) {
    const struct {
        const char* name;
        uint64_t seed;
        int pitch;
    } maps[] = {{"map1", 11, 8}, {"map2", 23, 10}};
    for (const auto& m : maps) {
        const auto grid = town(m.seed, m.pitch);
        writeJPG(ctx, paint(grid, m.seed, m.pitch), std::string("uix/sence/") + m.name + ".jpg", 85);
        writeText(ctx, std::string("uix/sence/") + m.name + ".tmx", tmx(grid));
    }
}

}  // namespace

VORNHOLD_GENERATOR("raid_maps", makeRaidMaps);

}  // namespace assetgen
