#pragma once

namespace platform {

// One replaceable service. The real implementation is Interface::real(); tests
// put a fake in its place with replace() and restore the real one with replace(nullptr).
template <class Interface>
class Seam {
public:
    static Interface& current() { return s_fake ? *s_fake : Interface::real(); }
    static void replace(Interface* fake) { s_fake = fake; }

private:
    static inline Interface* s_fake = nullptr;
};

} // namespace platform
