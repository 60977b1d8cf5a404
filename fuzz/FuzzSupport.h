#pragma once
// Each input becomes a file in a private scratch folder, because the readers
// under test read files by path, as the program does.
#include <cstddef>
#include <cstdint>
#include <string>

namespace solbeck {

// The scratch folder (ends in '/'), made once per process.
const std::string& ScratchFolder();

// Writes the bytes to name inside the scratch folder and returns the path.
std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace solbeck
