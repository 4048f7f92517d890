/*
 * Makes a uniquely named directory on construction, reads and writes files by name below it, and
 * deletes the whole tree on destruction.
 */
#include "testsupport/tempdir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>

namespace zb::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorbenta-XXXXXX").string();
    // mkdtemp fills in the X's in the buffer itself, so path_ is copied only after it has
    // succeeded.
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error_code, remove_all reports file system errors there instead of throwing out of
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace zb::test
