#pragma once
// Reading a whole file in one go: its size is asked first and the bytes are read straight into
// the buffer with as few calls as the system needs (reading through stream iterators went byte
// by byte and was most of the cost of loading the sounds).

#include <string>
#include <vector>

namespace engine {

// False, with `out` emptied, when the file cannot be opened or read. A file that grows or shrinks
// while it is read gives what was there when the read ended.
bool ReadWholeFile(const std::string& path, std::string& out);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out);

}  // namespace engine
