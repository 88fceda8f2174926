// TestHost: what the test view needs of the window around it.
#pragma once

namespace typingtests {

class TestHost {
public:
    virtual ~TestHost() = default;
    // Checks item `index` (0..7) of the test menu group and clears the others.
    virtual void checkTestItem(int index) = 0;
    // The F3 action: hide the test view and give the drill input the focus.
    virtual void leaveTestView() = 0;
};

} // namespace typingtests
