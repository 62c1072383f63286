/*
 * Resolves an existing path to where it really leads by asking the system. Windows opens a handle
 * and reads its final normalized path, and other systems use realpath. liesWithin and
 * liesWithinResolved compare two such resolved locations, so a link placed along either path
 * cannot disguise where the folder really is.
 */
#include "RealLocation.h"

#if JUCE_WINDOWS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#endif

juce::File RealLocation::of (const juce::File& existing)
{
#if JUCE_WINDOWS
    // FILE_FLAG_BACKUP_SEMANTICS lets the call open a folder as well as a file, and the share
    // flags keep other open handles from making it fail.
    const auto handle = CreateFileW (existing.getFullPathName().toWideCharPointer(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return {};

    WCHAR buffer[32768];
    const auto length = GetFinalPathNameByHandleW (handle, buffer, (DWORD) juce::numElementsInArray (buffer), FILE_NAME_NORMALIZED);
    CloseHandle (handle);

    // A result as large as the buffer means the path did not fit, since the call then reports the
    // size it needs; such a path gives a null file.
    if (length == 0 || length >= (DWORD) juce::numElementsInArray (buffer))
        return {};

    // Exactly length characters are kept. Below, \\?\UNC\srv\share becomes \\srv\share and
    // \\?\C:\Plugins becomes C:\Plugins.
    juce::String path (buffer, (size_t) length);

    // The system answers in its long-path form: \\?\C:\... or \\?\UNC\server\share\...
    if (path.startsWith ("\\\\?\\UNC\\"))
        path = "\\\\" + path.substring (8);
    else if (path.startsWith ("\\\\?\\"))
        path = path.substring (4);

    return juce::File (path);
#else
    char resolved[PATH_MAX];

    // realpath fails on a missing path, which gives a null file just as on Windows.
    if (realpath (existing.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return {};

    return juce::File (juce::CharPointer_UTF8 (resolved));
#endif
}

bool RealLocation::liesWithin (const juce::File& folder, const juce::File& root)
{
    return liesWithinResolved (folder, of (root));
}

bool RealLocation::liesWithinResolved (const juce::File& folder, const juce::File& realRoot)
{
    const auto realFolder = of (folder);

    // A failed resolution on either side gives false; the root itself counts as lying within.
    return realFolder != juce::File() && realRoot != juce::File()
           && (realFolder == realRoot || realFolder.isAChildOf (realRoot));
}
