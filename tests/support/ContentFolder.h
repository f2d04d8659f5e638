/*
 * Gives a test its own directory on disk, filled from the sample content or left empty, whose
 * files it edits by relative path and which is deleted with the object; a free function reads the
 * sample itself.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace roadkiosk::testing {

// A throw-away content folder: a copy of the sample content, or empty, that a test then changes.
class ContentFolder {
public:
    enum class Start { Empty, SampleCopy };

    explicit ContentFolder(Start start = Start::SampleCopy)
    {
        std::random_device random;
        // Two random numbers in the name keep tests that run at the same time out of each other's
        // folders.
        path_ = std::filesystem::temp_directory_path() / ("roadkiosk-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
        if (start == Start::SampleCopy)
            std::filesystem::copy(ROADKIOSK_SAMPLE_CONTENT, path_, std::filesystem::copy_options::recursive);
    }
    ~ContentFolder()
    {
        std::error_code ignored;
        // Without owner rights on the top folder, its entries could not be deleted; the error code
        // keeps the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

    void write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories((path_ / relative).parent_path());
        // The temporary stream closes at the end of this statement, so a following read sees all
        // the bytes.
        std::ofstream(path_ / relative, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string read(const std::string& relative) const
    {
        // A file that does not open reads as an empty string.
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Takes a file or a whole folder; a missing one is no error.
    void remove(const std::string& relative) const { std::filesystem::remove_all(path_ / relative); }

private:
    std::filesystem::path path_;
};

inline std::string sampleFile(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(ROADKIOSK_SAMPLE_CONTENT) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace roadkiosk::testing
