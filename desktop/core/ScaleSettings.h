// ScaleSettings: Qt's scale settings in the environment, checked before Qt
// reads them. Qt 6.4 takes QT_SCALE_FACTOR=0 for a window of one pixel,
// crashes painting at -1 and makes a window of 32767 pixels a side (4 GB)
// at 100; it warns about a rounding policy it does not know.
//
// A setting that is not a positive number (QT_SCALE_FACTOR, each factor of
// QT_SCREEN_SCALE_FACTORS) or not a policy Qt knows
// (QT_SCALE_FACTOR_ROUNDING_POLICY) is removed, so the program starts at the
// screen's own scale, and one line says so. A factor too large for the
// screen is capped once the screen is known (fittingScaleFactor).
//
// Plain C++: no Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Removes the unusable settings from the environment; the lines to say.
std::vector<std::string> checkScaleSettings();

// Whether `text` is a number Qt reads as a scale factor, and positive.
std::optional<double> positiveFactor(const std::string& text);

// The QT_SCALE_FACTOR that makes a window of `windowWidth` x `windowHeight`
// device-independent pixels fit a screen of `screenWidth` x `screenHeight`
// device pixels, where the window is now drawn `ratio` device pixels to
// the device-independent one and QT_SCALE_FACTOR is `setFactor` (1 when
// unset); nothing when the window fits already.
std::optional<double> fittingScaleFactor(double setFactor, double ratio, int windowWidth, int windowHeight,
                                         int screenWidth, int screenHeight);

} // namespace desktop
