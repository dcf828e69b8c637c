#pragma once
// The animated aiming line of the rocket launcher and the cannon: a row of
// segment images 60 points apart that march from the gun towards the finger,
// the first growing out of the start and the last shrinking into the end.
//
// - show() moves and turns the line's node at every call, but rebuilds the
//   segments only when their number changes.
// - hide() removes every segment; the next show() builds them again.
#include "engine/Node.h"

#include <memory>
#include <string>
#include <vector>

class Connector {
public:
    // A line with its empty node and no segments.
    static std::shared_ptr<Connector> create(const std::string& imgPath);
    // Takes the line's node (and its segments) off its parent.
    ~Connector();

    void addTo(const eng::NodePtr& parent, int z);
    void show(float x0, float y0, float x1, float y1);
    void hide();

    // Segments for a line of that length: the whole number nearest to
    // length / 60, a half going to the even neighbour.
    static int segmentCount(double length);

    eng::NodePtr node;
    std::string img_path;
    float delta = 60;
    float duration = 0.2f;
    std::vector<eng::NodePtr> imgs;

private:
    Connector() = default;
    void build(int n);
};

using ConnectorPtr = std::shared_ptr<Connector>;
