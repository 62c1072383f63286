#include "DirectoryWalk.h"

#if JUCE_WINDOWS

bool DirectoryWalk::walk (const juce::File& folder, bool recursive, const Visitor& visit)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, recursive, "*",
                                                            juce::File::findFilesAndDirectories))
        if (! visit (entry.getFile(), entry.isDirectory()))
            return false;

    return true;
}

#else

#include <dirent.h>
#include <sys/stat.h>

namespace
{
    bool walkPath (const std::string& path, bool recursive, const DirectoryWalk::Visitor& visit, int depth)
    {
        // Linked folders are followed, so a link back up the tree would never end.
        if (depth > 128)
            return true;

        std::unique_ptr<DIR, int (*) (DIR*)> dir (opendir (path.c_str()), closedir);

        if (dir == nullptr)
            return true;

        while (auto* e = readdir (dir.get()))
        {
            const char* name = e->d_name;

            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;

            const auto child = path + "/" + name;
            bool isFolder = e->d_type == DT_DIR;

            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK)
            {
                struct stat info;
                isFolder = stat (child.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
            }

            if (! visit (juce::File (juce::CharPointer_UTF8 (child.c_str())), isFolder))
                return false;

            if (isFolder && recursive && ! walkPath (child, recursive, visit, depth + 1))
                return false;
        }

        return true;
    }
}

bool DirectoryWalk::walk (const juce::File& folder, bool recursive, const Visitor& visit)
{
    auto path = folder.getFullPathName().toStdString();

    if (path.size() > 1 && path.back() == '/')
        path.pop_back();

    return walkPath (path, recursive, visit, 0);
}

#endif
