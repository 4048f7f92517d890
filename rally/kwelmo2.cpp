// KWELMO2: the rally.
#include <unistd.h>

#include "rally/rally.h"
#include "toolkit/program.h"
#include "toolkit/real_platform.h"

int main() {
    zb::run_program([](zb::Console& c) {
        zb::program_start(c);
        // A sibling program is started from the installation directory;
        // one that is not there cannot take a test over.
        zb::rally_program(c, zb::DataDir{}, [](const std::string& file_name) {
            const std::string program = zb::program_for_file_name(file_name);
            const std::string dir = zb::installation_dir();
            return !program.empty() && !dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0;
        });
    });
}
