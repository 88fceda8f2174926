/*
 * Turns the raw argument vector into a CommandLine: either an exit status, with the text for the
 * user already printed, or the facts about Qt's platform options that start-up needs. One parser
 * is given the program's two options and Qt's, so parsing fails on other option names. A parse
 * error is dealt with first, then help, then version. The arguments are only read, so QApplication
 * can still take its own from argv.
 */
#include "app/CommandLine.h"

#include "app/BuildSettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace app {

namespace {

// Qt's own options (QGuiApplication's and QApplication's), with and without
// a value: QApplication takes them; here they only must not count as unknown.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",       "qmljsdebugger", "qwindowgeometry",
    "geometry", "qwindowicon",        "icon",          "qwindowtitle", "title",         "display",
    "style",    "stylesheet",         "session",       "name",         "qwindowscreen", "screen",
};
constexpr const char* kQtOptionsWithoutValue[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

constexpr const char* kUsage = "Usage: keytutor [options]\n"
                               "A touch-typing tutor: eight key drills, a free typing sheet and eight timed\n"
                               "typing tests, in a window of its own (its interface is Chinese).\n"
                               "\n"
                               "Options:\n"
                               "  -h, --help     print this help and exit\n"
                               "  -v, --version  print the version and exit\n"
                               "\n"
                               "Qt's own options, such as -platform offscreen or -style fusion, are\n"
                               "passed on to Qt. See keytutor(1).\n";

} // namespace

CommandLine handleCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // The program name stays in as the first entry, because parse() skips that one.
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (arguments.size() <= 1) {
        return {};
    }
    QCommandLineParser parser;
    // -platform as Qt spells it, not as -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue) {
        // A non-empty value name makes the option take a value: in "-platform offscreen" the
        // second word becomes the value, and a "-platform" at the very end is a parse error.
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : kQtOptionsWithoutValue) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }
    // parse() reports failure where process() would exit by itself. An unknown option wins over
    // help: "--help --bogus" returns 2 and prints no usage.
    if (!parser.parse(arguments)) {
        QString error = parser.errorText();
        // The message goes on after Qt's text, so its full stop would stand before the semicolon.
        if (error.endsWith(QLatin1Char('.'))) {
            error.chop(1);
        }
        std::fprintf(stderr, "keytutor: %s; see keytutor --help\n", qPrintable(error));
        return {2, {}, false};
    }
    if (parser.isSet(help)) {
        std::fputs(kUsage, stdout);
        return {0, {}, false};
    }
    if (parser.isSet(version)) {
        std::printf("keytutor %s\n", kVersion);
        return {0, {}, false};
    }
    // value() is empty without -platform, and gives the last one when it is repeated.
    return {std::nullopt, parser.value(QStringLiteral("platform")).toStdString(),
            parser.isSet(QStringLiteral("platformtheme"))};
}

} // namespace app
