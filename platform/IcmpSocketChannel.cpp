#include "platform/IcmpLibrary.h"

// Placeholder until the socket channel lands: no channel can be opened.
namespace platform {
namespace {
class NoIcmp final : public IcmpLibrary {
public:
    std::unique_ptr<IcmpChannel> createFile(QString& whyNot) override
    {
        whyNot = QStringLiteral("not built yet");
        return nullptr;
    }
};
} // namespace
IcmpLibrary& IcmpLibrary::real()
{
    static NoIcmp library;
    return library;
}
} // namespace platform
