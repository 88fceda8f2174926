// Feedback: the two ways the program answers the user besides its controls,
// a beep and a modal message. Views get a reference to one; the program
// installs the desktop one, tests install a recorder.
#pragma once

class QString;

namespace desktop {

class Feedback {
public:
    virtual ~Feedback() = default;
    // The desktop's default beep.
    virtual void beep() = 0;
    // A modal message box; returns when the user has closed it. A carriage
    // return (character 13) in the text starts a new line.
    virtual void message(const QString& text) = 0;
};

} // namespace desktop
