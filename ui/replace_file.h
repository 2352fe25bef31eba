#pragma once
// Writing a whole file so that whoever opens it finds the old contents or the new, never a part:
// the bytes go to a temporary file beside it, every write and the final close are checked, and
// only then is the temporary file renamed over the old one. A disk that fills up midway leaves the
// old file as it was and no partial file behind; two programs saving under the same name each
// rename a complete file, so the name always holds one of them whole.

#include <optional>
#include <string>
#include <string_view>

// Replaces the file at path with bytes. Returns nullopt when the file holds them, else the reason
// it does not ("No space left on device"). A path naming a device or a pipe (/dev/full, a FIFO)
// is written to in place, since renaming over it would replace the device; its writes are
// checked just the same. A symbolic link is followed: the file it points to is replaced.
std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes);
