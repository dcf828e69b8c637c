/*
 * Streams a tiled background around the camera. update() moves the centre, works out the chunk
 * numbers the window needs, drops the others and creates the first missing one. m_chunks mirrors
 * the sprites on the layer, and a null layer marks the space as destroyed.
 */
#include "core/Space.h"

#include "core/CameraManager.h"
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

namespace {
// Cut towards zero, kept within a range any chunk count fits in.
int cut(float v) {
    // Clamping leaves NaN as it is, and converting NaN to int is undefined.
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -1e6f, 1e6f));
}
} // namespace

Space::Space(const eng::NodePtr& parent, SpaceSetting setting)
    : m_parent(parent), m_setting(std::move(setting)) {
    const eng::Size canvas = eng::Director::getInstance().getWinSize();
    m_cur_cam_center = {canvas.width / 2, canvas.height / 2};
    m_space_sprite = eng::Layer::create();
    if (parent) parent->addChild(m_space_sprite, 0);
}

std::string Space::chunk_file(int column, int row) const {
    const std::string& res = m_setting.resname;
    return "spaces/" + res + "/" + res + "_" + std::to_string(column) + "_" + std::to_string(row) + "." +
           m_setting.filetype;
}

std::set<int> Space::needed_chunks() const {
    std::set<int> out;
    if (m_setting.chunkw <= 0 || m_setting.chunkh <= 0) return out;
    const eng::Size canvas = eng::Director::getInstance().getWinSize();
    const float left = m_cur_cam_center.x - canvas.width / 2;
    const float bottom = m_cur_cam_center.y - canvas.height / 2;
    const float cw = float(m_setting.chunkw), ch = float(m_setting.chunkh);
    // With a canvas 800 wide centred at 400 and chunks of 256, left is 0 and the right edge gives
    // 3.125, cut to 3; the extra column makes it 0 to 4, before limiting to the space.
    const int firstColumn = cut(left / cw);
    const int lastColumn = cut((left + canvas.width) / cw);
    // Rows count downwards while y grows upwards, hence the subtraction. For 4 rows of 256 and a
    // view from 0 to 600, bottomRow is 4, limited to 3, and topRow is 1, widened to 0.
    const int bottomRow = cut(float(m_setting.spacech) - bottom / ch);
    const int topRow = cut(float(m_setting.spacech) - (bottom + canvas.height) / ch);
    for (int c = std::max(firstColumn, 0); c <= std::min(lastColumn + 1, m_setting.spacecw - 1); ++c)
        for (int r = std::max(topRow - 1, 0); r <= std::min(bottomRow, m_setting.spacech - 1); ++r)
            out.insert(chunk_number(c, r));
    return out;
}

void Space::update() {
    if (!m_space_sprite) return;
    if (const auto& camera = CameraManager::getInstance().get_current_camera())
        m_cur_cam_center = camera->get_view_position();
    const std::set<int> needed = needed_chunks();
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        if (needed.count(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromParent();
        it = m_chunks.erase(it);
    }
    for (int number : needed) {
        if (m_chunks.count(number)) continue;
        // Undoes chunk_number(): 3002 is column 3, row 2. This holds only for rows below 1000.
        const int c = number / 1000, r = number % 1000;
        auto sprite = eng::Sprite::create(chunk_file(c, r));
        sprite->setPosition((float(c) + 0.5f) * float(m_setting.chunkw),
                            (float(m_setting.spacech - r) - 0.5f) * float(m_setting.chunkh));
        m_space_sprite->addChild(sprite, 0);
        m_chunks[number] = sprite;
        // One sprite per update, lowest number first, so five missing chunks take five updates.
        break;
    }
}

void Space::destroy() {
    if (!m_space_sprite) return;
    m_space_sprite->removeFromParent();
    m_space_sprite.reset();
    m_chunks.clear();
}
