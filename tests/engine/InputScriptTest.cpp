/*
 * Checks the scripts that feed touches and keys to the game, first as plain data and then through
 * a running engine. The parse tests compare the events got from a text, or the one console line
 * that a refused text leaves. The last test hands a script to the director, steps it and records
 * what ordinary listeners receive, so parser, frame count and dispatch are covered together.
 */
#include "support/EngineFixture.h"

#include "engine/Console.h"
#include "engine/EventDispatcher.h"
#include "engine/InputScript.h"

#include <fstream>
#include <string>
#include <vector>

using namespace eng;

namespace {

using Kind = InputScript::Kind;

struct GoodCase {
    const char* text;
    std::vector<InputScript::Event> events;
};

// The defaults let a touch case leave out the key and a key case pass an empty point. GoodScripts
// compares all four fields, so a parsed key event must also carry the default point, and a touch
// event key code 0.
InputScript::Event ev(uint64_t frame, Kind kind, Vec2 p = {}, int key = 0) {
    InputScript::Event e;
    e.frame = frame;
    e.kind = kind;
    e.point = p;
    e.keyCode = key;
    return e;
}

using InputScriptTest = vtest::EngineFixture;

} // namespace

TEST(InputScriptParse, GoodScripts) {
    const GoodCase cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        {"0 down 10 20\n", {ev(0, Kind::Down, {10, 20})}},
        {"3 move 1.5 -2.25", {ev(3, Kind::Move, {1.5f, -2.25f})}},
        {"  7\tup 640 1136  \r\n", {ev(7, Kind::Up, {640, 1136})}},
        {"5 key back\n6 key menu\n", {ev(5, Kind::Key, {}, KEY_BACK), ev(6, Kind::Key, {}, KEY_MENU)}},
        // Sorted by frame; events of one frame keep their file order.
        {"9 up 1 1\n2 down 1 1\n9 down 2 2\n  # note\n4 move 3 3\n",
         {ev(2, Kind::Down, {1, 1}), ev(4, Kind::Move, {3, 3}), ev(9, Kind::Up, {1, 1}),
          ev(9, Kind::Down, {2, 2})}},
    };
    for (const auto& c : cases) {
        auto s = InputScript::parse(c.text);
        ASSERT_TRUE(s.has_value()) << c.text;
        // An ASSERT, because the loop below indexes both lists up to the expected size; a shorter
        // result has to end the test here.
        ASSERT_EQ(s->events().size(), c.events.size()) << c.text;
        for (size_t i = 0; i < c.events.size(); ++i) {
            const auto& got = s->events()[i];
            const auto& want = c.events[i];
            EXPECT_EQ(got.frame, want.frame) << c.text;
            EXPECT_EQ(got.kind, want.kind) << c.text;
            EXPECT_EQ(got.point, want.point) << c.text;
            EXPECT_EQ(got.keyCode, want.keyCode) << c.text;
        }
    }
}

TEST(InputScriptParse, BadLinesAreRefusedAndNamed) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"down 1 2", "line 1"},
        {"-1 down 1 2", "line 1"},
        {"1 tap 1 2", "line 1"},
        {"1 down 1", "line 1"},
        {"1 down x 2", "line 1"},
        {"1 down 1 2 3", "line 1"},
        {"1 key home", "line 1"},
        {"1 key", "line 1"},
        {"1 key back now", "line 1"},
        {"0 down 1 1\n# fine\n\n2 up 1 1 extra\n", "line 4"},
        {"1.5 down 1 1", "line 1"},
    };
    for (const auto& c : cases) {
        ConsoleCapture cap;
        EXPECT_FALSE(InputScript::parse(c.text).has_value()) << c.text;
        ASSERT_EQ(cap.lines().size(), 1u) << c.text;
        EXPECT_NE(cap.lines()[0].find(c.line), std::string::npos) << cap.lines()[0];
    }
}

TEST(InputScriptParse, TakeHandsOverEachEventOnce) {
    auto s = InputScript::parse("1 down 0 0\n1 move 1 1\n3 up 1 1\n");
    ASSERT_TRUE(s);
    // Nothing is due at frame 0. Frame 1 gives both of its events and a second call gives none;
    // frame 5 then picks up the one from frame 3.
    EXPECT_TRUE(s->take(0).empty());
    EXPECT_EQ(s->take(1).size(), 2u);
    EXPECT_TRUE(s->take(1).empty());
    // A frame that was skipped still delivers what was due.
    EXPECT_EQ(s->take(5).size(), 1u);
}

TEST(InputScriptParse, LoadReadsAFileAndRefusesAMissingOne) {
    const std::string path = ::testing::TempDir() + "vornhold_input_script.txt";
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // load() opens the path.
        std::ofstream(path) << "4 key back\n";
    }
    auto s = InputScript::load(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->events().size(), 1u);
    std::remove(path.c_str());
    ConsoleCapture cap;
    EXPECT_EQ(InputScript::load(path), nullptr);
    EXPECT_EQ(cap.lines().size(), 1u);
}

TEST_F(InputScriptTest, EventsArriveAtTheirFramesWhenTheDirectorSteps) {
    auto node = Node::create();
    scene().addChild(node);
    std::vector<std::string> seen;
    auto stamp = [&](const char* what, Touch* t) {
        seen.push_back(std::to_string(director().getTotalFrames()) + " " + what + " " +
                       std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
    };
    auto l = EventListenerTouchOneByOne::create();
    // The comma runs stamp first and then returns true, which claims the touch; moves and the end
    // go to a listener that claimed the start.
    l->onTouchBegan = [&](Touch* t, Event*) { return stamp("down", t), true; };
    l->onTouchMoved = [&](Touch* t, Event*) { stamp("move", t); };
    l->onTouchEnded = [&](Touch* t, Event*) { stamp("up", t); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node.get());
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](int k, Event*) {
        seen.push_back(std::to_string(director().getTotalFrames()) + " key " + std::to_string(k));
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node.get());

    auto script = InputScript::parse("2 down 100 200\n5 move 110 210\n5 move 120 220\n"
                                     "9 up 120 220\n12 key back\n");
    ASSERT_TRUE(script);
    director().setInputScript(std::make_shared<InputScript>(*script));
    step(2);
    EXPECT_TRUE(seen.empty()); // frames 0 and 1
    // Eleven more steps run frames 2 to 12. Each entry starts with the frame count at delivery,
    // and the two moves of frame 5 arrive separately, in script order.
    step(11);
    EXPECT_EQ(seen, (std::vector<std::string>{"2 down 100,200", "5 move 110,210", "5 move 120,220",
                                              "9 up 120,220", "12 key 6"}));
}
