// A plain transcription of the contour joining, with its full-list neighbour search, used
// only to check that contour_lines produces the same lines. Edges missing from short or
// ragged input are skipped.
#pragma once

#include "plotter.h"

namespace liveplot::test {

Matrix reference_contour_lines(const Sequence& x, const Sequence& y, const Matrix& Z, const Sequence& levels);

}  // namespace liveplot::test
