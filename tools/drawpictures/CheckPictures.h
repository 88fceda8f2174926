// CheckPictures: reads the written pictures back and checks what the program
// relies on: sizes, baseline JFIF coding, caps under every highlight
// rectangle, the finger colours of the chart and the 16-colour icon.
#pragma once

#include <QDir>

namespace drawpictures {

// Prints one line per problem; returns EXIT_SUCCESS if there is none.
int checkPictures(const QDir& folder);

} // namespace drawpictures
