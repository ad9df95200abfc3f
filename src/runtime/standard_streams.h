// Standard input, output and error as the program finds them when it starts.
#pragma once

// Puts a placeholder on each of the three standard descriptors that the program was started
// without, so that no file the program opens later takes its number: a script or result file
// that landed on descriptor 1 or 2 would receive console output or messages. The placeholder
// is /dev/null opened for reading only, so a closed output still fails on every write, as it
// would have, and a closed input reads as ended.
void keep_standard_streams_apart();
