// The machine's own randomness, date and program start, for the programs.
#pragma once

#include <random>
#include <string>

#include "toolkit/platform.h"

namespace zb {

class ClockRandom final : public RandomSource {
public:
    double unit() override;
    void seed_from_clock() override;

private:
    std::mt19937_64 engine_{12345};
};

class SystemDate final : public DateSource {
public:
    std::string today() override;
};

// Starts siblings from the directory of the running executable
// (installation_dir()), never through PATH or the current directory.
class ExecStarter final : public ProgramStarter {
public:
    [[noreturn]] void start(const std::string& file_name, Backend& backend) override;
    [[noreturn]] void end(int status, Backend& backend) override;
};

// Directory of the running executable, links resolved: from /proc/self/exe,
// else from the path it was started by; empty when neither gives an
// absolute path (the caller then stops rather than guess).
std::string installation_dir();

}  // namespace zb
