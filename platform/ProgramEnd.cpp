#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

class ProcessEnd final : public ProgramEnd {
public:
    void end() override
    {
        // No event loop, destructor or atexit handler may run after this point:
        // a handler that ends the program must not see another event.
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

} // namespace

ProgramEnd& ProgramEnd::real()
{
    static ProcessEnd end;
    return end;
}

void EndProgram()
{
    Seam<ProgramEnd>::current().end();
}

} // namespace platform
