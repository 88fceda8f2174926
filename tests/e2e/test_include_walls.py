"""The walls between the libraries hold, also for their tests: a
translation unit of a library's test, compiled exactly as the build compiles
that test (its command from the build's compile_commands.json, the source
swapped for a probe of one #include), finds its own library's headers and
fails to find those of the window, of a library beside its own, of a core
it does not link, and (for a core's test) Qt."""

import json
import os
import shlex
import subprocess

import pytest

# (name, the test whose compile line is used, the header, found)
ROWS = [
    ("step table test: its own core", "drills/test_step_table.cpp", '"drills/core/StepTable.h"', True),
    ("step table test: the drill view", "drills/test_step_table.cpp", '"drills/DrillView.h"', False),
    ("step table test: the drill input", "drills/test_step_table.cpp", '"drills/DrillInput.h"', False),
    ("step table test: the look", "drills/test_step_table.cpp", '"look/Fonts.h"', False),
    ("step table test: the line edits", "drills/test_step_table.cpp", '"lineedits/PracticeField.h"', False),
    ("step table test: the window", "drills/test_step_table.cpp", '"app/TForm1.h"', False),
    ("step table test: the tests' core", "drills/test_step_table.cpp", '"typingtests/core/TestSession.h"', False),
    ("step table test: Qt", "drills/test_step_table.cpp", "<QWidget>", False),
    ("test session test: its own core", "typingtests/test_test_session.cpp", '"typingtests/core/TestSession.h"', True),
    ("test session test: the test view", "typingtests/test_test_session.cpp", '"typingtests/TestView.h"', False),
    ("test session test: the typing row", "typingtests/test_test_session.cpp", '"typingtests/TypingRow.h"', False),
    ("test session test: the view host", "typingtests/test_test_session.cpp", '"viewhost/ViewHost.h"', False),
    ("test session test: the desktop", "typingtests/test_test_session.cpp", '"desktop/MessageBox.h"', False),
    ("test session test: the window", "typingtests/test_test_session.cpp", '"app/ApplicationSetup.h"', False),
    ("session bus test: its own core", "desktop/test_session_bus.cpp", '"desktop/core/SessionBusProbe.h"', True),
    ("session bus test: the desktop's widgets", "desktop/test_session_bus.cpp", '"desktop/DesktopFeedback.h"', False),
    ("text boundaries test: its own core", "accessibility/test_text_boundaries.cpp", '"accessibility/core/TextBoundaries.h"', True),
    ("text boundaries test: the accessible text", "accessibility/test_text_boundaries.cpp", '"accessibility/AccessibleText.h"',
     False),
    # A library's widget tests see their library and what it links, not the
    # window nor a library beside theirs.
    ("drill input test: its own library", "drills/test_drill_input.cpp", '"drills/DrillInput.h"', True),
    ("drill input test: the test view", "drills/test_drill_input.cpp", '"typingtests/TestView.h"', False),
    ("drill input test: the window", "drills/test_drill_input.cpp", '"app/TForm1.h"', False),
    ("typing row test: the drill view", "typingtests/test_typing_row.cpp", '"drills/DrillView.h"', False),
    ("desktop widgets test: its own library", "desktop/test_desktop_widgets.cpp", '"desktop/MessageBox.h"', True),
    ("desktop widgets test: the help text", "desktop/test_desktop_widgets.cpp", '"app/GuideTexts.h"', False),
    ("practice field test: the drill input", "lineedits/test_practice_field.cpp", '"drills/DrillInput.h"', False),
    ("look widgets test: the desktop", "look/test_look_widgets.cpp", '"desktop/MessageBox.h"', False),
]


@pytest.fixture(scope="module")
def compile_commands(request):
    build = request.config.getoption("build")
    if not build:
        pytest.fail("this test needs --build")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        return json.load(f)


def probe_command(commands, test_source, probe):
    """The build's compile command of `test_source`, made to check `probe`
    only (no object file)."""
    entry = next(e for e in commands if e["file"].endswith("/tests/" + test_source))
    argv = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = []
    skip = False
    for arg in argv:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg == "-c":
            out.append("-fsyntax-only")
        elif arg == entry["file"] or arg.endswith("/tests/" + test_source):
            out.append(probe)
        else:
            out.append(arg)
    return out, entry["directory"]


@pytest.mark.parametrize("name,test_source,header,found", ROWS, ids=[row[0] for row in ROWS])
def test_a_library_test_sees_only_what_it_links(compile_commands, tmp_path, name, test_source, header, found):
    probe = tmp_path / "probe.cpp"
    probe.write_text(f"#include {header}\n")
    argv, directory = probe_command(compile_commands, test_source, str(probe))
    result = subprocess.run(argv, cwd=directory, capture_output=True, text=True, check=False)
    if found:
        assert result.returncode == 0, f"{header} should compile in {test_source}:\n{result.stderr}"
    else:
        assert result.returncode != 0, f"{header} compiled in {test_source}, which does not link its library"
        assert "No such file or directory" in result.stderr and header.strip('"<>') in result.stderr, result.stderr
