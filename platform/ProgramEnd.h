#pragma once

#include "platform/Seam.h"

namespace platform {

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end() = 0;
    static ProgramEnd& real();
};

// Ends the program at once: every window goes, no further event is handled and
// the real implementation never returns. Callers still return right after it,
// so a test's fake that does return leaves the handler at the same point.
void EndProgram();

} // namespace platform
