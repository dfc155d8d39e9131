#pragma once

// Legends and pictures a user would not see as meant, for `marlo check`: a label align that is
// none of the nine names and a legend whose first line is taller than its key (the canvas then
// draws no text at all in either case), a label with a single "&" (drawn as an underline of the
// next character), a label with characters no installed font can draw (shown as empty boxes) and
// key or background pictures that cannot be read.

#include <string>
#include <vector>

#include "cli/layout_check.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "model/scale.h"

namespace marlo {

// Measured with the canvas's own text painter at the given scale, so check and drawing agree.
std::vector<LayoutProblem> CheckLegends(const KeyTable& table, const Scale& scale);

// Every picture is looked up from the layout's folder and decoded as the canvas does it; one that
// does not load is reported with why, under the path the layout stores.
std::vector<LayoutProblem> CheckPictures(const KeyTable& table, const KeyboardSettings& settings,
                                         const std::string& layoutFolder = {});

// Where pictures were found that are not where the layout's paths point: one line for each found
// by its name in the layout's folder (picture_location.h). Not problems: the canvas shows them.
std::vector<LayoutProblem> PicturesFoundBesideLayout(const KeyTable& table,
                                                     const KeyboardSettings& settings,
                                                     const std::string& layoutFolder);

}  // namespace marlo
