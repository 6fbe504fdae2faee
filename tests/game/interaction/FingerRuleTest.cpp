/*
 * Checks six finger rules against four touch histories. Each table row scripts where a finger goes
 * down and where it moves, and whether another is already held. The rules are read from inside a
 * finger update callback, and their answers are compared as a string of six digits.
 */
#include "GestureFixture.h"
#include "game/interaction/FingerRule.h"

namespace test {
namespace {

// Which of the rules accept a finger, in the order First, FirstNotOverGui,
// FirstNotStartedOverGui, Any, AnyNotOverGui, AnyNotStartedOverGui ('1' accepts).
std::string Verdicts(const engine::Finger& f) {
    const FingerRule rules[] = {FingerRules::FirstFinger,
                                FingerRules::FirstFingerNotOverGui,
                                FingerRules::FirstFingerNotStartedOverGui,
                                FingerRules::AnyFinger,
                                FingerRules::AnyFingerNotOverGui,
                                FingerRules::AnyFingerNotStartedOverGui};
    std::string out;
    for (const FingerRule& r : rules) out += r.Accepts(f) ? '1' : '0';
    return out;
}

TEST_F(GestureTest, FingerRulesTellFingersByIndexAndByTheInterface) {
    auto& touch = engine::Touch::Current();
    const engine::Vector2 out = Screen(0, 0), gui = Screen(0, 4.5f);
    struct Case {
        const char* name;
        engine::Vector2 down, now;
        bool second;  // goes down while another finger is already down
        const char* verdicts;
    };
    const Case cases[] = {
        {"first finger away from the interface", out, out, false, "111111"},
        {"first finger that came off the interface", gui, out, false, "110110"},
        {"first finger that moved onto the interface", out, gui, false, "101101"},
        {"second finger", out, out, true, "000111"},
    };
    int pointer = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids keep rising across the rows, so no row reuses the pointer of an earlier one.
        int other = pointer++, self = pointer++;
        if (c.second) {
            touch.PointerDown(other, Screen(-4, -4));
            Step();
        }
        touch.PointerDown(self, c.down);
        Step();
        touch.PointerMove(self, c.now);
        std::string seen;
        // The position test leaves out the other finger, held at (-4, -4), so only the finger
        // under test writes the verdicts. If no update matches, the string stays empty and the
        // comparison fails.
        engine::Touch::OnFingerUpdate().Add(&seen, [&seen, &c](const engine::Finger& f) {
            if (f.screenPosition() == c.now && f.startScreenPosition() == c.down)
                seen = Verdicts(f);
        });
        Step();
        engine::Touch::OnFingerUpdate().Remove(&seen);
        EXPECT_EQ(seen, c.verdicts);
        // This has to run before the releases below, while the finger that went down last is still
        // at the back of the list.
        EXPECT_EQ(LeanFingerExtension::IsFirstFinger(*touch.fingers().back()), !c.second);
        touch.PointerUp(self, c.now);
        if (c.second) touch.PointerUp(other, Screen(-4, -4));
        Step();
    }
}

}  // namespace
}  // namespace test
