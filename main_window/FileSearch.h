#pragma once

#include <QString>

#include <cstdint>

// -1 when the file search finds an entry of that name (a directory counts), else 0.
std::int16_t FileExists(const QString& path);
