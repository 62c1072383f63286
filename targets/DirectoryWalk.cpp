/*
 * Lists folders through the platform's own directory calls. walk builds a Walker that holds the
 * options, the visitor and the outcome. start opens the top folder, and listFolder recurses into
 * each sub-folder right after visiting it. On Windows the kind of each entry comes from the find
 * record's attributes. Elsewhere folders are opened with openat relative to their parent's
 * descriptor, and d_type is read, with fstatat as a fallback. A folder that cannot be opened or
 * read clears outcome.complete while the walk goes on. Only a visitor returning false sets stopped
 * and unwinds every level.
 */
#include "DirectoryWalk.h"

#if JUCE_WINDOWS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

juce::File DirectoryWalk::Entry::getFile() const
{
    // A separator is added only when folderPath lacks one, so "/" and "etc" give "/etc", while
    // "C:\a" and "b" give "C:\a\b".
    return juce::File (folderPath.endsWith (juce::File::getSeparatorString()) ? folderPath + name
                                                                              : folderPath + juce::File::getSeparatorString() + name);
}

namespace
{
    // Followed links can lead back up the tree; below this depth nothing more is entered.
    constexpr int followedDepthLimit = 128;

    bool isDotOrDotDot (const juce::String& name)
    {
        return name == "." || name == "..";
    }

    struct Walker
    {
        DirectoryWalk::Links links;
        bool recursive;
        const DirectoryWalk::Visitor& visit;
        DirectoryWalk::Outcome outcome;

        bool mayEnter (int depth) const
        {
            // Listed links are never entered, so no cycle can form and depth is unlimited. When
            // following links, sub-folders of a folder at depth 128 are still visited but not
            // listed.
            return recursive && (links == DirectoryWalk::Links::list || depth < followedDepthLimit);
        }

#if JUCE_WINDOWS
        // False when the visitor stopped the walk.
        bool listFolder (const juce::String& path, int depth)
        {
            const auto pattern = path.endsWithChar ('\\') ? path + "*" : path + "\\*";
            WIN32_FIND_DATAW data;
            // FindFirstFileEx's faster modes need Windows 7; the installer also runs on Vista.
            const auto handle = FindFirstFileW (pattern.toWideCharPointer(), &data);

            if (handle == INVALID_HANDLE_VALUE)
            {
                // Any other failure, such as denied access, marks the walk incomplete.
                // ERROR_FILE_NOT_FOUND means nothing matched. The walk goes on in both cases.
                if (GetLastError() != ERROR_FILE_NOT_FOUND)
                    outcome.complete = false;

                return true;
            }

            bool carryOn = true;

            do
            {
                const juce::String name (data.cFileName);

                // In a do-while, continue jumps to the condition, so FindNextFileW still moves on
                // to the next entry.
                if (isDotOrDotDot (name))
                    continue;

                const auto attributes = data.dwFileAttributes;
                auto kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? DirectoryWalk::Kind::folder
                                                                         : DirectoryWalk::Kind::file;

                // Junctions, mount points and symbolic links all carry this mark.
                if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && links == DirectoryWalk::Links::list)
                    kind = DirectoryWalk::Kind::link;

                if (! visit ({ path, name, kind }))
                {
                    outcome.stopped = true;
                    carryOn = false;
                    break;
                }

                // Recursing before FindNextFileW puts a sub-folder's content right after the
                // sub-folder. A false result from the child means the visitor stopped, and that
                // ends this level too.
                if (kind == DirectoryWalk::Kind::folder && mayEnter (depth)
                    && ! listFolder (path.endsWithChar ('\\') ? path + name : path + "\\" + name, depth + 1))
                {
                    carryOn = false;
                    break;
                }
            } while (FindNextFileW (handle, &data));

            // Only checked when the loop ended through FindNextFileW, since after a break the last
            // error comes from elsewhere.
            if (carryOn && GetLastError() != ERROR_NO_MORE_FILES)
                outcome.complete = false;

            FindClose (handle);
            return carryOn;
        }

        void start (const juce::File& folder)
        {
            const auto attributes = GetFileAttributesW (folder.getFullPathName().toWideCharPointer());

            // A missing start, a start that is not a folder, or in list mode a start that is
            // itself a reparse point visits nothing and reports an incomplete walk.
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0
                || (links == DirectoryWalk::Links::list && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0))
            {
                outcome.complete = false;
                return;
            }

            listFolder (folder.getFullPathName(), 0);
        }
#else
        DirectoryWalk::Kind classify (int folderFd, const dirent& e) const
        {
            auto type = e.d_type;

            // Some file systems leave d_type unknown. An entry that cannot even be stat'ed then
            // counts as a file, so it is never entered.
            if (type == DT_UNKNOWN)
            {
                struct stat info;

                if (fstatat (folderFd, e.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    return DirectoryWalk::Kind::file;

                type = S_ISLNK (info.st_mode) ? DT_LNK : S_ISDIR (info.st_mode) ? DT_DIR
                                                                                : DT_REG;
            }

            if (type == DT_LNK)
            {
                // When following links, a link is classified by its target: a link to a folder is
                // entered, and a broken one counts as a file.
                if (links == DirectoryWalk::Links::list)
                    return DirectoryWalk::Kind::link;

                struct stat info;
                return fstatat (folderFd, e.d_name, &info, 0) == 0 && S_ISDIR (info.st_mode) ? DirectoryWalk::Kind::folder
                                                                                             : DirectoryWalk::Kind::file;
            }

            return type == DT_DIR ? DirectoryWalk::Kind::folder : DirectoryWalk::Kind::file;
        }

        int openFolder (int parentFd, const char* name) const
        {
            // Opening relative to the parent's descriptor keeps a walk that must not follow links from
            // being led elsewhere by a folder that was swapped for a link after it was listed.
            return openat (parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == DirectoryWalk::Links::list ? O_NOFOLLOW : 0));
        }

        // Takes over fd. False when the visitor stopped the walk.
        bool listFolder (int fd, const juce::String& path, int depth)
        {
            // On success the DIR owns fd and closedir closes it. On failure fd is still ours,
            // hence the close below.
            std::unique_ptr<DIR, int (*) (DIR*)> dir (fdopendir (fd), closedir);

            if (dir == nullptr)
            {
                ::close (fd);
                outcome.complete = false;
                return true;
            }

            const auto folderFd = dirfd (dir.get());

            for (;;)
            {
                // readdir returns null both at the end of the listing and on an error; only errno
                // tells them apart.
                errno = 0;
                const auto* e = readdir (dir.get());

                if (e == nullptr)
                {
                    if (errno != 0)
                        outcome.complete = false;

                    return true;
                }

                const juce::String name (juce::CharPointer_UTF8 (e->d_name));

                if (isDotOrDotDot (name))
                    continue;

                const auto kind = classify (folderFd, *e);

                if (! visit ({ path, name, kind }))
                {
                    outcome.stopped = true;
                    return false;
                }

                if (kind != DirectoryWalk::Kind::folder || ! mayEnter (depth))
                    continue;

                const auto child = openFolder (folderFd, e->d_name);

                // The sub-folder was already visited; its content is skipped and the walk is
                // marked incomplete.
                if (child < 0)
                {
                    outcome.complete = false;
                    continue;
                }

                // The join avoids a double slash when the folder being listed is the root "/".
                if (! listFolder (child, path == "/" ? path + name : path + "/" + name, depth + 1))
                    return false;
            }
        }

        void start (const juce::File& folder)
        {
            const auto path = folder.getFullPathName();
            // In list mode O_NOFOLLOW also refuses a start folder that is itself a link, as on
            // Windows.
            const auto fd = openFolder (AT_FDCWD, path.toRawUTF8());

            if (fd < 0)
            {
                outcome.complete = false;
                return;
            }

            listFolder (fd, path, 0);
        }
#endif
    };
}

DirectoryWalk::Outcome DirectoryWalk::walk (const juce::File& folder, bool recursive, Links links, const Visitor& visit)
{
    // stopped and complete are set independently, so a walk can be both stopped and incomplete.
    Walker walker { links, recursive, visit, {} };
    walker.start (folder);
    return walker.outcome;
}
