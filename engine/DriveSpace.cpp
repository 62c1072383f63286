/*
 * Both functions first climb from the path to its nearest existing ancestor, since a planned file
 * need not exist yet. The volume key joins a drive prefix (Windows) or a mount point to the volume
 * label. The free space comes from the host's hook when set, less the reserve.
 */
#include "DriveSpace.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
    // A planned file and often its folder do not exist yet; the volume is the one that would hold them.
    juce::File nearestExisting (juce::File f)
    {
        while (! f.exists() && f.getParentDirectory() != f)
            f = f.getParentDirectory();

        return f;
    }

#if ! JUCE_WINDOWS
    juce::File mountPointOf (const juce::File& existing)
    {
        struct stat info;

        if (stat (existing.getFullPathName().toRawUTF8(), &info) != 0)
            return existing;

        auto mount = existing;

        // Climbs while the parent has the same device id; the last such folder is the mount point.
        for (auto parent = mount.getParentDirectory(); parent != mount; parent = mount.getParentDirectory())
        {
            struct stat parentInfo;

            if (stat (parent.getFullPathName().toRawUTF8(), &parentInfo) != 0 || parentInfo.st_dev != info.st_dev)
                break;

            mount = parent;
        }

        return mount;
    }
#endif
}

juce::String DriveSpace::driveKey (const juce::File& path)
{
    const auto existing = nearestExisting (path);

#if JUCE_WINDOWS
    return path.getFullPathName().substring (0, 3) + " " + existing.getVolumeLabel();
#else
    return mountPointOf (existing).getFullPathName() + " " + existing.getVolumeLabel();
#endif
}

juce::int64 DriveSpace::measureAvailable (const juce::File& path, const HostEnvironment& host)
{
    const auto existing = nearestExisting (path);
    const auto free = host.bytesFreeOnVolume ? host.bytesFreeOnVolume (existing) : existing.getBytesFreeOnVolume();
    // Free space at or below the reserve gives 0 rather than a negative amount.
    return free > reserve ? free - reserve : 0;
}
