#pragma once
// Pages side by side, one view wide each; a drag turns to the next or previous
// page once it passes a share of the page, else springs back. A turn slides
// over kTurnTime of game time and sends TURNING when it completes.
#include "engine/ui/ScrollView.h"

namespace eng::ui {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using Callback = std::function<void(PageView*, EventType)>;
    static constexpr float kTurnTime = 0.3f;
    // Share of a page a drag must pass to turn it.
    static constexpr float kTurnShare = 0.15f;

    static std::shared_ptr<PageView> create();
    PageView();

    // Each content child becomes a page, stretched to the view's size.
    void addContentChild(const NodePtr& child, int localZ = 0) override;
    void addPage(const WidgetPtr& page);
    void removePageAtIndex(size_t index);
    size_t getPageCount() const { return pages_.size(); }
    Widget* getPage(size_t index) const;
    // Slides to the page (clamped to the pages there are).
    void scrollToPage(size_t index);
    // Shows the page at once (no event).
    void setCurrentPageIndex(size_t index);
    size_t getCurrentPageIndex() const { return current_; }
    bool isTurning() const { return turning_; }
    // A drag longer than this many points turns the page; 0, the default,
    // asks for kTurnShare of a page instead.
    void setCustomScrollThreshold(float points) { customThreshold_ = points > 0 ? points : 0; }
    float getCustomScrollThreshold() const { return customThreshold_; }
    void addEventListener(Callback cb) { callback_ = std::move(cb); }

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void copyClonedChildren(const Widget* source) override;
    void onSizeChanged() override;
    void dragBegan(Vec2 worldPoint) override;
    void dragEnded() override;

    void layoutPages();
    Vec2 pagePosition(size_t index) const;
    void startTurn(size_t index, bool announce);
    void stepTurn(float dt);

    std::vector<WidgetPtr> pages_;
    size_t current_ = 0;
    size_t target_ = 0;
    bool turning_ = false;
    // A spring back to the same page after a short drag is not announced.
    bool announce_ = false;
    Vec2 turnFrom_;
    float turnElapsed_ = 0;
    float customThreshold_ = 0;
    Callback callback_;
};

using PageViewPtr = std::shared_ptr<PageView>;

} // namespace eng::ui
