/*
 * Reports whether a find on the path, converted to the ANSI code page, succeeds. It returns -1
 * when found and 0 otherwise.
 */
#include "main_window/FileSearch.h"

#include "platform/AnsiCodePage.h"
#include "platform/FileFind.h"

using namespace platform;

std::int16_t FileExists(const QString& path)
{
    FindDataA findData{};
    const FindHandle handle = FindFirstFileA(ToAnsi(path), findData);
    const std::int16_t found = handle != INVALID_HANDLE_VALUE ? -1 : 0;
    FindClose(handle);
    return found;
}
