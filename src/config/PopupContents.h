#pragma once
// The contents of a gift pack (`item` of a pack record). Either two parallel
// lists, item kinds and amounts at the same positions (kinds: 1 survivors,
// whose amount is a list of survivor ids; 2 coins; 3 gems; 4 thunder-strike
// charges; 5 air-raid charges), or one element that is no list (pack 2, a
// text), which means "every weapon rating to its maximum".
// - Test isLists() before walking kinds and amounts; asking for the shape a
//   pack does not have is a content fault (console line, ContentError).
#include "config/ContentList.h"
#include "config/NumberOrList.h"

#include <string>

class ContentReader;

class PopupContents {
public:
    PopupContents() = default;
    // Reads the field `item` of a pack record.
    static PopupContents read(const ContentReader& r);

    bool isLists() const { return isLists_; }
    // The lone element of a pack that holds no lists.
    const std::string& text() const;
    const ContentList<int>& kinds() const;
    const ContentList<NumberOrList<int>>& amounts() const;
    // Slot pos (1-based): kind and amount at the same position.
    int kind(int pos) const { return kinds().at(pos); }
    const NumberOrList<int>& amount(int pos) const { return amounts().at(pos); }
    // Number of (kind, amount) slots; 0 for a pack that holds no lists.
    int size() const { return isLists_ ? kinds_.size() : 0; }

private:
    std::string name_;
    bool isLists_ = false;
    std::string text_;
    ContentList<int> kinds_;
    ContentList<NumberOrList<int>> amounts_;
};
