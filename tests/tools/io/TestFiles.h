// Helpers of the file tests: a private folder per test, raw bytes in and out, and what
// this build can do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Set by the test target from what fxhost_io was built with.
constexpr bool kHasSndfile = FXHOST_IO_HAS_SNDFILE;
constexpr bool kHasSoxr = FXHOST_IO_HAS_SOXR;

// A fresh folder under the system's temporary one, removed with everything in it.
// Random names keep parallel runs of several builds apart.
class TempFolder {
public:
    TempFolder()
        : folder_(std::filesystem::temp_directory_path() / ("fxhost_io_test_" + std::to_string(std::random_device{}()) +
                                                            "_" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(folder_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

using Bytes = std::vector<unsigned char>;

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Appends value's low count bytes, little-endian (WAV) or big-endian (MIDI).
inline void appendLe(Bytes& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
inline void appendBe(Bytes& bytes, std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
inline void appendText(Bytes& bytes, const char* text)
{
    while (*text != '\0')
        bytes.push_back(static_cast<unsigned char>(*text++));
}
