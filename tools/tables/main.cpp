// keytutor_tables: prints the program's built-in tables as one JSON object,
// for the end-to-end tests and the benchmarks, which type what the program
// expects and check what it shows without reading its sources:
//
//   keyboard    where the keyboard picture lies in the client area
//   highlights  every key cap's highlight rectangle, by id, in client
//               coordinates
//   steps       the step table: a key to ask for, or a jump
//   keys        for every character a drill asks for: its highlight and the
//               Shift key to hold (0 for none)
//   drills      the practice menu's drills: menu item, caption, first step,
//               status text, and the first kWalkLength prompts a learner
//               meets from the first step on (the drill's own stepper)
//   tests       the test menu's items with the five lines of each passage
//
// Plain C++ on the cores; the output is UTF-8.
#include "drills/core/DrillCatalogue.h"
#include "drills/core/DrillStepper.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "drills/core/KeyRule.h"
#include "drills/core/StepTable.h"
#include "typingtests/core/TestCatalogue.h"
#include "typingtests/core/TestPassages.h"

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Enough for twice round the longest loop and the introduction before it.
constexpr int kWalkLength = 400;

std::string quoted(std::string_view text) {
    std::ostringstream out;
    out << '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out << "\\u00"
                    << "0123456789abcdef"[(c >> 4) & 0xf] << "0123456789abcdef"[c & 0xf];
            } else {
                out << c; // UTF-8 passes as it is
            }
        }
    }
    out << '"';
    return out.str();
}

std::string character(char c) {
    return quoted(std::string_view(&c, 1));
}

void printHighlights(std::ostream& out) {
    out << "\"keyboard\": {\"left\": " << drills::kKeyboardLeft << ", \"top\": " << drills::kKeyboardTop
        << ", \"width\": " << drills::kKeyboardWidth << ", \"height\": " << drills::kKeyboardHeight << "},\n";
    out << "\"highlights\": [";
    const char* separator = "\n";
    for (const drills::HighlightRect& r : drills::kHighlightRects) {
        out << separator << "  {\"id\": " << r.id << ", \"key\": " << quoted(r.key) << ", \"left\": " << r.left
            << ", \"top\": " << r.top << ", \"width\": " << r.width << ", \"height\": " << r.height << "}";
        separator = ",\n";
    }
    out << "\n],\n";
}

void printSteps(std::ostream& out) {
    out << "\"steps\": [";
    const char* separator = "\n";
    for (const drills::StepEntry& e : drills::kStepTable) {
        out << separator << "  {\"step\": " << e.step << ", ";
        if (e.isJump()) {
            out << "\"jump\": " << e.target << "}";
        } else {
            out << "\"key\": " << character(e.key) << "}";
        }
        separator = ",\n";
    }
    out << "\n],\n";
    out << "\"keys\": {";
    separator = "\n";
    for (int c = 0x20; c < 0x7f; ++c) {
        const std::optional<drills::KeyPrompt> key = drills::keyPrompt(static_cast<char>(c));
        if (!key || key->upper != static_cast<char>(c)) {
            continue; // not a prompt (a small letter is asked for by its capital)
        }
        out << separator << "  " << character(key->upper) << ": {\"lower\": " << character(key->lower)
            << ", \"highlight\": " << key->highlight << ", \"shift\": " << key->shift << "}";
        separator = ",\n";
    }
    out << "\n},\n";
}

void printDrills(std::ostream& out) {
    out << "\"drills\": [";
    const char* separator = "\n";
    for (const drills::Drill& d : drills::kDrills) {
        drills::DrillStepper stepper;
        stepper.SetStep(d.firstStep);
        out << separator << "  {\"menuItem\": " << quoted(d.menuItem) << ", \"caption\": " << quoted(d.caption)
            << ", \"firstStep\": " << d.firstStep << ", \"status\": " << quoted(d.status) << ",\n   \"walk\": [";
        for (int i = 0; i < kWalkLength; ++i) {
            out << (i == 0 ? "" : ", ") << quoted(stepper.upperPrompt());
            stepper.Advance();
        }
        out << "]}";
        separator = ",\n";
    }
    out << "\n],\n";
}

void printTests(std::ostream& out) {
    out << "\"tests\": [";
    const char* separator = "\n";
    for (int t = 0; t < typingtests::kTestCount; ++t) {
        const typingtests::TestItem& item = typingtests::kTestItems[static_cast<std::size_t>(t)];
        out << separator << "  {\"menuItem\": " << quoted(item.menuItem) << ", \"caption\": " << quoted(item.caption)
            << ", \"lines\": [";
        const char* lineSeparator = "\n    ";
        for (const std::string_view line : typingtests::kTestPassages[static_cast<std::size_t>(t)]) {
            out << lineSeparator << quoted(line);
            lineSeparator = ",\n    ";
        }
        out << "]}";
        separator = ",\n";
    }
    out << "\n]\n";
}

} // namespace

int main() {
    std::ostringstream out;
    out << "{\n";
    printHighlights(out);
    printSteps(out);
    printDrills(out);
    printTests(out);
    out << "}\n";
    std::cout << out.str();
    return std::cout.good() ? 0 : 1;
}
