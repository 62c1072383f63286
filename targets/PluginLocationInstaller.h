#pragma once

#include "ui/MainContentComponent.h"

class StagedItem;

/**
    One thing the installer can put on the machine (the plugin in one format and width, or the
    content library) and, at the same time, its row on the folder page: a checkbox carrying the
    target's name, a status line and the folder the target goes into.

    The concrete targets (targets/FormatVariants.h) answer the virtual questions below; everything
    else is the same for all of them. The main component creates the targets, prepares their rows
    once the agreement is accepted, and hands them to the plan and the runs. The class is defined
    across several files, one a subsystem; each group below names the file that defines it.
*/
class MainContentComponent::PluginLocationInstaller : public juce::Component
{
public:
    //==============================================================================
    // The row (targets/PluginLocationInstaller.cpp)

    // A grey veil over a folder chooser the user should normally leave alone; a click explains why
    // and then uncovers the chooser (targets/HideSettingsComponent.cpp).
    class HideSettingsComponent : public juce::Component
    {
    public:
        explicit HideSettingsComponent (MainContentComponent* owner);
        ~HideSettingsComponent() override;

        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        MainContentComponent* owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HideSettingsComponent)
    };

    explicit PluginLocationInstaller (MainContentComponent* owner);
    ~PluginLocationInstaller() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Sets the row up for the folder page: remembered folder, proposed folder, checkbox text, and
    // the check that the payload carries the target's files (a broken payload ends the program).
    void prepare();

    // The installed plugin file, bundle or library folder inside the chosen folder.
    juce::File targetFile();

    juce::String getProductKey();
    juce::String getSharedKey();

    // The row's state, read by the install engine and by the page. The overlay becomes a child
    // only for targets that hide their folder.
    juce::String storedFolder;
    MainContentComponent* const owner;
    HideSettingsComponent hideSettings;
    juce::FilenameComponent folderChooser;
    juce::ToggleButton installToggle;
    juce::String rowStatus;

    //==============================================================================
    // What a kind of target answers (the base's answers in targets/PluginLocationInstaller.cpp)

    virtual bool shouldHideSettings();
    virtual juce::String getDisplayName();
    virtual juce::String getFormatName() = 0;
    virtual bool is64Bit() = 0;
    virtual juce::File findDefaultFolder() = 0;
    virtual juce::String getKeySuffix();
    virtual juce::String getArchivePath();
    virtual bool isArchiveFolder();
    virtual juce::String getFilePatterns();
    virtual juce::String getItemName() = 0;

    //==============================================================================
    // The folder choice (targets/PluginLocationInstaller.cpp)

    virtual juce::File searchVst3Folder (const juce::File& programFiles);
    virtual juce::File searchVstFolder (const juce::File& programFiles);

    // A folder made of base's full path and further names, joined as text. An empty base (no
    // 64-bit Program Files on a 32-bit system) leaves the names below the file system's root, as
    // Windows takes a path that begins with a separator on the current drive.
    static juce::File joinedPath (const juce::File& base, const juce::StringArray& names);

    // True for a VST3 bundle folder: it holds Contents/x86_64-win/<its own name> as a file.
    static bool isVst3Package (const juce::File& folder);

    //==============================================================================
    // The plan (engine/InstallPlan.cpp)

    // Adds this target's folder, file and bytes when it is ticked.
    void planTarget (juce::Array<juce::File>& directoriesToCreate, juce::Array<juce::File>& filesToCreate,
                     juce::Array<juce::File>& filesToReplace, bool measureSpace, DriveSpaceMap& driveSpace);

    // The bytes installing the target writes, as the payload records them; 0 when not ticked.
    juce::int64 bytesToInstall();

    // The bytes that replacing the item at target frees: what the removal deletes (for a library
    // only the files of its patterns) and what the new copy overwrites, each file once and never
    // through a link.
    juce::int64 bytesFreedByReplacing (const juce::File& target);

    //==============================================================================
    // File operations (engine/FileOperations.cpp)

    // File steps of a run. True: done, or skipped with Ignore; false: the run must stop.
    bool createFolderWithRecovery (const juce::File& folder);
    bool removeExistingTarget();
    bool writeSingleFile();
    bool writeFolder();

    //==============================================================================
    // Runs (engine/InstallRuns.cpp)

    // One target's run; false when the user cancelled or an error stopped it.
    bool installTarget();
    bool uninstallTarget();

protected:
    //==============================================================================
    // The folder choice (targets/PluginLocationInstaller.cpp)

    // The remembered folder when it can be searched: an existing folder given as a full path.
    bool hasUsableStoredFolder() const;
    juce::File storedFolderFile() const;

    // The first entry found below start (folders when kind is 1, files when 2), or a null file.
    juce::File findFirst (const juce::File& start, int kind);

private:
    //==============================================================================
    // The row (targets/PluginLocationInstaller.cpp)

    void checkArchive();

    //==============================================================================
    // File operations (engine/FileOperations.cpp)

    // The new copy is written beside the item's place (see StagedItem) before anything of the
    // earlier copy is touched, so that a damaged payload is found while the earlier copy still works.
    enum class Staging
    {
        ready,
        missing,
        damaged,
        folderFailed,
        failed
    };
    Staging stageNewCopy (juce::String& error);
    std::unique_ptr<StagedItem> newCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginLocationInstaller)
};
