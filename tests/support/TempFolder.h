#pragma once

#include <string>

namespace support {

/// A fresh folder that is removed with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    /// Writes a file, making its folders.
    void Write(const std::string& name, const std::string& text) const;

private:
    std::string path;
};

} // namespace support
