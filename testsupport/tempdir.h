// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>

#include "records/record_file.h"

namespace zb::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    DataDir data() const { return DataDir{path_}; }
    // The bytes of a file in it ("" when missing) and whether it exists.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

}  // namespace zb::test
