/*
 * Vets three environment variables: checkScaleSettings reads each, tests it, and on failure builds
 * a message and unsets it, leaving usable or empty ones alone. The two numeric settings share
 * positiveFactor, the list one item at a time, while the policy is matched against a fixed table.
 * fittingScaleFactor is pure arithmetic and neither reads nor changes the environment. As getenv
 * and unsetenv work on process-wide state, no other thread should be changing the environment
 * meanwhile.
 */
#include "desktop/core/ScaleSettings.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace desktop {

namespace {

// The rounding policies Qt 6.4 knows, compared without case as Qt does.
constexpr std::array<const char*, 6> kRoundingPolicies{"Unset",      "Round", "Ceil", "Floor", "RoundPreferFloor",
                                                       "PassThrough"};
static_assert(kRoundingPolicies.size() == 6, "Qt::HighDpiScaleFactorRoundingPolicy's values");

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// Each factor of QT_SCREEN_SCALE_FACTORS ("1.5;2", or "name=1.5;...").
bool screenFactorsUsable(const std::string& list) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = list.find(';', start);
        const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty items are skipped, so "1.5;;2" and a trailing semicolon pass, but "name=" fails
        // because nothing follows the equals sign.
        if (!trimmed(item).empty()) {
            const std::size_t equals = item.rfind('=');
            if (!positiveFactor(equals == std::string::npos ? item : item.substr(equals + 1))) {
                return false;
            }
        }
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::string said(const char* name, const std::string& value, const char* what) {
    return std::string("keytutor: ") + name + "=" + value + " is not " + what + "; using the screen's own scale";
}

} // namespace

std::optional<double> positiveFactor(const std::string& text) {
    const std::string number = trimmed(text);
    if (number.empty()) {
        return std::nullopt;
    }
    // In the C locale, as Qt reads it (a decimal point, whatever LC_NUMERIC).
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale changes this thread only, unlike setlocale. The previous locale must be back
    // before c is freed, since a locale still in use may not be freed.
    const locale_t previous = uselocale(c);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    uselocale(previous);
    freelocale(c);
    // The end check refuses trailing text such as "1.5x", and isfinite refuses "inf" and "nan",
    // which strtod accepts.
    if (end == number.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> checkScaleSettings() {
    std::vector<std::string> lines;
    if (const char* factor = std::getenv("QT_SCALE_FACTOR"); factor != nullptr && *factor != '\0') {
        if (!positiveFactor(factor)) {
            // The message is built first: factor points into the environment and may not outlive
            // unsetenv.
            lines.push_back(said("QT_SCALE_FACTOR", factor, "a positive number"));
            unsetenv("QT_SCALE_FACTOR");
        }
    }
    if (const char* list = std::getenv("QT_SCREEN_SCALE_FACTORS"); list != nullptr && *list != '\0') {
        if (!screenFactorsUsable(list)) {
            lines.push_back(said("QT_SCREEN_SCALE_FACTORS", list, "a list of positive numbers"));
            unsetenv("QT_SCREEN_SCALE_FACTORS");
        }
    }
    if (const char* policy = std::getenv("QT_SCALE_FACTOR_ROUNDING_POLICY"); policy != nullptr && *policy != '\0') {
        const bool known = std::any_of(kRoundingPolicies.begin(), kRoundingPolicies.end(),
                                       [policy](const char* name) { return strcasecmp(name, policy) == 0; });
        if (!known) {
            lines.push_back(said("QT_SCALE_FACTOR_ROUNDING_POLICY", policy,
                                 "a rounding policy (Round, Ceil, Floor, RoundPreferFloor, PassThrough)"));
            unsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
        }
    }
    return lines;
}

std::optional<double> fittingScaleFactor(double setFactor, double ratio, int windowWidth, int windowHeight,
                                         int screenWidth, int screenHeight) {
    if (ratio <= 0 || windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return std::nullopt;
    }
    // The tighter side decides. With setFactor 3, ratio 3, a 1000 x 700 window and a 1920 x 1080
    // screen, the sides give 0.64 and about 0.514, so 3 x 0.514 is cut to 1.54. The lower bound of
    // 0.01 keeps the result positive where rounding down gives 0.
    const double fits = std::min(screenWidth / (windowWidth * ratio), screenHeight / (windowHeight * ratio));
    if (fits >= 1) {
        return std::nullopt;
    }
    // Two decimals, rounded down: it still fits when Qt rounds the sizes.
    return std::max(0.01, std::floor(setFactor * fits * 100) / 100);
}

} // namespace desktop
