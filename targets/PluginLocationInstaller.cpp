/*
 * Builds a target's row and supplies what all targets share: names, settings keys and payload
 * paths made from the format and width, the folder searches for VST and VST3 targets, the payload
 * check, and the row's layout and painting. prepare has to run before the folder is used, since it
 * loads storedFolder (product key first, then shared key) and the VST, VST3 and AAX searches read
 * it. A broken payload found by checkArchive ends the program.
 */
#include "targets/PluginLocationInstaller.h"

#include "engine/StagedItem.h"
#include "targets/FindPreviousCopies.h"

// The chooser picks folders and does not let the name be typed or act as a save dialog. The veil
// is built here but becomes a child only in prepare. The toggle starts ticked.
MainContentComponent::PluginLocationInstaller::PluginLocationInstaller (MainContentComponent* ownerComponent)
    : owner (ownerComponent),
      hideSettings (ownerComponent),
      folderChooser ({}, {}, false, true, false, {}, {}, {})
{
    installToggle.setToggleState (true, juce::dontSendNotification);
    installToggle.setWantsKeyboardFocus (false);
    installToggle.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffffffff));

    addAndMakeVisible (folderChooser);
    addAndMakeVisible (installToggle);
}

MainContentComponent::PluginLocationInstaller::~PluginLocationInstaller() = default;

bool MainContentComponent::PluginLocationInstaller::shouldHideSettings()
{
    return false;
}

juce::String MainContentComponent::PluginLocationInstaller::getDisplayName()
{
    // For example "VST3 64bit", or "VST 32bit (not enabled)" for a disabled row.
    return getFormatName() + (is64Bit() ? " 64bit" : " 32bit") + (isEnabled() ? "" : " (not enabled)");
}

juce::String MainContentComponent::PluginLocationInstaller::getKeySuffix()
{
    // For example VST3_64, giving keys InstallLocation_<product>_VST3_64 and
    // InstallLocation_VST3_64.
    return getFormatName() + (is64Bit() ? "_64" : "_32");
}

juce::String MainContentComponent::PluginLocationInstaller::getArchivePath()
{
    // For example "VST 32bit/<product>.dll", which checkArchive must find as an exact entry name.
    return getFormatName() + (is64Bit() ? " 64bit" : " 32bit") + "/" + getItemName();
}

bool MainContentComponent::PluginLocationInstaller::isArchiveFolder()
{
    return false;
}

juce::String MainContentComponent::PluginLocationInstaller::getFilePatterns()
{
    return {};
}

juce::File MainContentComponent::PluginLocationInstaller::joinedPath (const juce::File& base, const juce::StringArray& names)
{
    const auto separator = juce::File::getSeparatorString();
    return juce::File (base.getFullPathName() + separator + names.joinIntoString (separator));
}

bool MainContentComponent::PluginLocationInstaller::isVst3Package (const juce::File& folder)
{
    // The inner binary must carry the bundle's own name, as in X.vst3/Contents/x86_64-win/X.vst3,
    // so a plain folder named like the item is not taken for a package.
    return folder.isDirectory()
           && joinedPath (folder, { "Contents", "x86_64-win", folder.getFileName() }).existsAsFile();
}

bool MainContentComponent::PluginLocationInstaller::hasUsableStoredFolder() const
{
    // A relative path would be taken against whatever the working directory happens to be.
    return storedFolder.isNotEmpty()
           && juce::File::isAbsolutePath (storedFolder)
           && juce::File (storedFolder).isDirectory();
}

juce::File MainContentComponent::PluginLocationInstaller::storedFolderFile() const
{
    // A null file when unusable, so callers can compare against juce::File().
    return hasUsableStoredFolder() ? juce::File (storedFolder) : juce::File();
}

juce::File MainContentComponent::PluginLocationInstaller::findFirst (const juce::File& start, int kind)
{
    juce::Array<juce::File> found;
    // The item name is the pattern, so only that exact name matches. The search is recursive and
    // may show the cancellable search window; after a cancel the first match comes from a partial
    // walk.
    findPreviousCopies (found, kind, start, true, getItemName());
    return found.isEmpty() ? juce::File() : found.getFirst();
}

// Order: a package, then a file, named like the item in the remembered folder; a search below it
// for a package, then a file; the same two searches below Common Files/VST3; the remembered folder
// as is; finally the maker subfolder, which need not exist.
juce::File MainContentComponent::PluginLocationInstaller::searchVst3Folder (const juce::File& programFiles)
{
    const auto preferred = joinedPath (programFiles, { "Common Files", "VST3" });
    const auto maker = joinedPath (programFiles, { "Common Files", "VST3", "Zelvane" });

    if (hasUsableStoredFolder())
    {
        const auto old = storedFolderFile();
        const auto copy = joinedPath (old, { getItemName() });

        if (isVst3Package (copy))
        {
            owner->showStatus ("Package found in old location");
            return old;
        }

        if (copy.existsAsFile())
        {
            owner->showStatus ("File found in old location");
            return old;
        }

        // Only the first matching folder is looked at; if it is no package, the file search
        // follows, even if a later match would have been one.
        if (const auto folder = findFirst (old, juce::File::findDirectories); folder != juce::File() && isVst3Package (folder))
        {
            owner->showStatus ("Package found after search in old location");
            return folder.getParentDirectory();
        }

        if (const auto file = findFirst (old, juce::File::findFiles); file != juce::File())
        {
            owner->showStatus ("File found after search in old location");
            return file.getParentDirectory();
        }
    }

    if (preferred.isDirectory())
    {
        if (const auto folder = findFirst (preferred, juce::File::findDirectories); folder != juce::File() && isVst3Package (folder))
        {
            owner->showStatus ("Package found after search in preferred location");
            return folder.getParentDirectory();
        }

        if (const auto file = findFirst (preferred, juce::File::findFiles); file != juce::File())
        {
            owner->showStatus ("Binary found after search in preferred location");
            return file.getParentDirectory();
        }
    }

    if (hasUsableStoredFolder())
        return storedFolderFile();

    return maker;
}

// The three preferred folders pair by index with their maker subfolders. The order is: the
// remembered folder holding the file, a search below it, searches below each preferred folder, the
// remembered folder as is, then a maker subfolder.
juce::File MainContentComponent::PluginLocationInstaller::searchVstFolder (const juce::File& programFiles)
{
    const juce::Array<juce::File> preferred { joinedPath (programFiles, { "Steinberg", "VSTPlugins" }),
                                              joinedPath (programFiles, { "VSTPlugins" }),
                                              joinedPath (programFiles, { "Common Files", "Steinberg", "VST2" }) };
    juce::Array<juce::File> maker;

    for (auto& folder : preferred)
        maker.add (joinedPath (folder, { "Zelvane" }));

    if (hasUsableStoredFolder())
    {
        const auto old = storedFolderFile();

        if (joinedPath (old, { getItemName() }).existsAsFile())
        {
            owner->showStatus ("File found in old location");
            return old;
        }

        if (const auto file = findFirst (old, juce::File::findFiles); file != juce::File())
            return file.getParentDirectory();
    }

    for (auto& folder : preferred)
        if (folder.isDirectory())
            if (const auto file = findFirst (folder, juce::File::findFiles); file != juce::File())
                return file.getParentDirectory();

    if (hasUsableStoredFolder())
        return storedFolderFile();

    for (auto& folder : maker)
        if (folder.isDirectory())
            return folder;

    // No maker subfolder exists yet, so the one under the first existing preferred folder is
    // proposed, although it is not there.
    for (int i = 0; i < preferred.size(); ++i)
        if (preferred[i].isDirectory())
            return maker[i];

    // Nothing exists at all: with Program Files at C:\Program Files this gives the maker subfolder
    // of C:\Program Files\VSTPlugins.
    return maker[1];
}

void MainContentComponent::PluginLocationInstaller::prepare()
{
    if (shouldHideSettings())
        addAndMakeVisible (hideSettings);

    storedFolder = owner->getSettings().getValue (getProductKey(), {});

    // An empty product key falls back to the shared one, so a folder remembered for another
    // product of the same format and width is offered.
    if (storedFolder.isEmpty())
        storedFolder = owner->getSettings().getValue (getSharedKey(), {});

    // Must follow the storedFolder load; it may open search windows, and for AAX it may untick the
    // toggle. The proposed folder is also added to the chooser's recent list.
    folderChooser.setCurrentFile (findDefaultFolder(), true, juce::dontSendNotification);
    // The text is set once here, so a later enable change does not update the "(not enabled)"
    // suffix.
    installToggle.setButtonText (getDisplayName());

    checkArchive();
}

void MainContentComponent::PluginLocationInstaller::checkArchive()
{
    const auto path = getArchivePath();
    const auto names = owner->getEntryNames();

    // Single-file targets need an exact entry. Folder targets need any entry starting with the
    // path; the trailing slash in "ContentLibrary/" keeps a sibling such as "ContentLibrary2/"
    // from matching.
    if (! isArchiveFolder() && names.contains (path))
        return;

    if (isArchiveFolder() && owner->hasEntryWithPrefix (path))
        return;

    juce::String message;
    // The message lists every payload entry name, so the mismatch can be seen from the report
    // alone.
    message << "Please contact support:\n\npath not found:\n"
            << path << "\n\nzip content:\n";

    for (auto& name : names)
        message << name << "\n";

    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Internal Error", message, "OK", nullptr);
    owner->endProgram (3000);
}

juce::File MainContentComponent::PluginLocationInstaller::targetFile()
{
    // Uses getChildFile on the chooser's folder, unlike the text-joined paths of the searches.
    return folderChooser.getCurrentFile().getChildFile (getItemName());
}

juce::String MainContentComponent::PluginLocationInstaller::getProductKey()
{
    return "InstallLocation_" + owner->getProductName() + "_" + getKeySuffix();
}

juce::String MainContentComponent::PluginLocationInstaller::getSharedKey()
{
    return "InstallLocation_" + getKeySuffix();
}

void MainContentComponent::PluginLocationInstaller::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Example: h = 90 gives t = 60, so the toggle spans y 0 to 30 and the chooser starts at y 65
    // with height 20; jmax and jmin keep sizes non-negative on tiny rows.
    const auto t = (2 * h) / 3;

    folderChooser.setBounds (5, t + 5, juce::jmax (0, w - 10), juce::jmax (0, h - t - 10));
    installToggle.setBounds (juce::jmin (w, 5), 0, w - juce::jmin (w, 5), h - t);
    // Must follow the chooser's setBounds so the veil covers it exactly.
    hideSettings.setBounds (folderChooser.getBounds());
}

void MainContentComponent::PluginLocationInstaller::paint (juce::Graphics& g)
{
    const auto dimmed = ! isEnabled();

    // A disabled row is drawn at half opacity; this layer must be closed by the
    // endTransparencyLayer below.
    if (dimmed)
        g.beginTransparencyLayer (0.5f);

    g.fillAll (juce::Colour (0x40ffffff));

    if (rowStatus.isNotEmpty())
    {
        const auto w = getWidth();
        const auto h = getHeight();
        // The status sits in the middle third, past the checkbox: h = 90 gives y 35 and height 20,
        // starting 35 px from the left on wide rows.
        const auto t = h / 3;

        g.setColour (juce::Colour (0xffffffff));
        g.drawFittedText (rowStatus, juce::jmin (w, 30) + 5, t + 5, juce::jmax (0, w - juce::jmin (w, 30) - 10),
                          juce::jmax (0, h - 2 * t - 10), juce::Justification::centredLeft, 1, 1.0f);
    }

    if (dimmed)
        g.endTransparencyLayer();
}
