/*
 * Builds a label with its outline and reads the outline's pixels back from its texture. The
 * outline is a separate picture, 4 larger than the text each way, that lies under the label. It is
 * made from the first text: setString changes the label but leaves the outline as it was.
 */
#include "ui/component/ExtLabelTTF.h"

#include "support/EngineFixture.h"
#include "ui/ComponentUtil.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class ExtLabelTTFTest : public vtest::EngineFixture {
protected:
    static int alphaAt(const eng::TexturePtr& tex, int x, int y) {
        SDL_Surface* s = tex->getSurface();
        SDL_LockSurface(s);
        // The pitch counts bytes and a pixel takes four, so pitch / 4 is the step from row to row.
        // It can exceed the width where rows are padded.
        Uint32 px = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_UnlockSurface(s);
        Uint8 r, g, b, a;
        SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
        return a;
    }
};

} // namespace

TEST_F(ExtLabelTTFTest, TheOutlineIsBlackAroundTheTextAndKeepsTheFirstText) {
    auto label = ComponentUtil::CreateLabelTTF("探索", "宋体", 30, eng::Color3B{255, 240, 0});
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->stroke);
    auto size = label->labelTTF->getContentSize();
    auto tex = label->stroke->toTexture();
    // Part pixels round up: a text 60.5 wide would need 65.
    EXPECT_EQ(tex->getPixelsWide(), int(std::ceil(size.width + 4)));
    EXPECT_EQ(tex->getPixelsHigh(), int(std::ceil(size.height + 4)));
    // Outline first, label over it.
    ASSERT_EQ(label->view->getChildren().size(), 2u);
    EXPECT_EQ(label->view->getChildren()[1], label->labelTTF);

    // Some of it is drawn, and it is black.
    int inked = 0;
    SDL_Surface* s = tex->getSurface();
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
            // Faint edge pixels are passed over. The label's own colour sums to 495, so the limit
            // of 30 also shows that the outline did not take it.
            if (a > 128) {
                ++inked;
                EXPECT_LT(r + g + b, 30);
            }
        }
    SDL_UnlockSurface(s);
    EXPECT_GT(inked, 20);

    auto before = label->stroke->getTarget();
    label->setString("回到菜单");
    EXPECT_EQ(label->labelTTF->getString(), "回到菜单");
    EXPECT_EQ(label->stroke->getTarget(), before);
    EXPECT_EQ(alphaAt(label->stroke->toTexture(), 0, 0), alphaAt(tex, 0, 0));
}
