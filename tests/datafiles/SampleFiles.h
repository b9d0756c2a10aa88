#pragma once

#include "tools/datgen/DatFixtures.h"

// One small file of every family with a little of everything its schema holds.
namespace sample {

voskar::datgen::Bytes availableMrirBundleFile();
voskar::datgen::Bytes hpcFile();
// Set "Grid" (id 2, step 90: three rows of five columns, all stored) and set "Sparse" (id 3,
// step 90, two directions only). Direction i holds the value 10 * i at 48000 Hz and a response
// whose samples are i ({i, i} and {i}); at 44100 Hz there are responses but no values.
voskar::datgen::Bytes hrirFile();
voskar::datgen::Bytes mrirFile();
voskar::datgen::Bytes mtFile();
// Two loudspeakers and an LFE entry at 48000 Hz, direct grid 90 and late grid 180.
voskar::datgen::Bytes pbrirFile();
voskar::datgen::Bytes rirFile();
voskar::datgen::Bytes vndFile();

} // namespace sample
