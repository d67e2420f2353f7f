// The characters of a toolkit string: UTF-8 where the bytes form it, and any byte that
// does not taken as the Latin-1 character of that value, so that single-byte text from
// the Windows code page still shows its ASCII and accented Latin letters.
#pragma once

#include <string>

std::u32string decodeText(const std::string& text);
