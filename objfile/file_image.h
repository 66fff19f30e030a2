// Reading a whole input file into memory before it is taken apart, so that
// its many small pieces cost no seek and no read each.
#pragma once
#include <cstdio>
#include <vector>

// The whole of an open regular file of at most 64 MB (no object or library
// of the line comes near it; a larger file, such as a wrong one named as an
// input, is read piece by piece and costs no memory). False when the file is
// none of these or cannot be read. Read by position, so the stream is left
// where it was for a second try.
bool readFileImage(std::FILE *file, std::vector<unsigned char> &bytes);
