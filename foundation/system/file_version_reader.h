#pragma once
// Reads back the file version that pelmorax_embed_file_version (foundation/CMakeLists.txt)
// puts into our binaries: an ELF note of owner "Pelmorax", type 1, whose descriptor holds
// four 32-bit numbers (major, minor, release, build) in the file's byte order.
//
// The file is read defensively: every offset and size it declares is checked against the
// file's size before use, so a damaged or hostile file gives "no version", never a read
// outside what was read.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace system_queries {

using NumerosVersion = std::array<std::uint32_t, 4>;

// The embedded version of the file, or nothing for anything else: a missing, unreadable or
// special file, a file that is not ELF, an ELF file without the note, a damaged file.
std::optional<NumerosVersion> LitVersionEmbarquee(const QString& nomFichier);

}  // namespace system_queries
