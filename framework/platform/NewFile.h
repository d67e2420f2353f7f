// Creating a file only if no file of that name exists, in one step: the way to claim
// a unique name that nobody else can be writing to.
#pragma once

#include <string>

enum class NewFileResult { created, exists, failed };

// Creates the empty file with the permissions a new file gets here (on POSIX 0666
// less the umask). On failure, reason tells why ("Permission denied").
NewFileResult createNewFile(const std::string& path, std::string& reason);
