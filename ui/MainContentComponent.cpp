/*
 * Builds the main window's content in a fixed order: the host folders, the payload, the product
 * facts from its metaData texts, the target rows, the agreement page and the logo. A missing
 * required text shows a box and asks the host to end the program with that check's exit code (2000
 * to 2004). Construction carries on afterwards, so every member is still built. paint draws the
 * header, and resized lays out the pages, the buttons and the two-column grid of rows.
 */
#include "ui/MainContentComponent.h"

#include "targets/FormatVariants.h"
#include "ui/LicenseScreen.h"

MainContentComponent::MainContentComponent (const juce::String& commandLineParameters, MyLookAndFeel* laf,
                                            const HostEnvironment& hostEnvironment, const PayloadChunks& payload)
    : host (hostEnvironment),
      commandLine (commandLineParameters),
      settings (hostEnvironment.allUsersDataFolder),
      lookAndFeel (laf)
{
    // This must come before readProductFacts, which writes userName into the setup log.
    userName = host.logonName;

    cancelButton.addListener (this);
    installButton.addListener (this);
    uninstallButton.addListener (this);

    addAndMakeVisible (cancelButton);
    addAndMakeVisible (installButton);
    // Stays hidden and disabled until preparation has finished; it is then shown, and enabled only
    // if the plan finds files to remove.
    addChildComponent (uninstallButton);
    uninstallButton.setEnabled (false);

    logEditor.setMultiLine (true, true);
    logEditor.setFont (juce::Font (12.0f, juce::Font::plain));
    logWindow.setBounds (100, 100, 400, 400);
    // logEditor is a member, so the window must not own it. false keeps the window from resizing
    // to the editor.
    logWindow.setContentNonOwned (&logEditor, false);
    logWindow.setResizable (true, true);

    // openPayload must come before the three calls that read entries.
    findProgramFilesFolders();
    openPayload (payload);
    readProductFacts();
    createTargets();

    agreementText = readEntryText ("metaData/license.txt");

    if (agreementText.isEmpty())
        failStartupCheck ("missing licenseTxt", 2003);

    agreementPage = std::make_unique<LicenseScreen> (agreementText, this);
    addAndMakeVisible (*agreementPage);

    loadLogo();

    addChildComponent (progressPanel);

    setSize (800, 600);
}

MainContentComponent::~MainContentComponent()
{
    // logEditor is declared after logWindow and so is destroyed first; detaching it here leaves
    // the window no pointer to a destroyed editor.
    logWindow.clearContentComponent();
}

void MainContentComponent::findProgramFilesFolders()
{
    programFilesFolder = host.programFiles;

    // On a 32-bit system, programFiles64Folder stays an empty File.
    if (! host.operatingSystem64Bit)
        return;

    const auto path = programFilesFolder.getFullPathName();

    // For example, "…\Program Files (x86)" gives "…\Program Files" if that folder exists. The
    // replacement ignores case. A path without "(x86)" leaves the 64-bit folder empty.
    if (path.contains ("(x86)"))
    {
        const juce::File without (path.replace (" (x86)", "", true));
        programFiles64Folder = without.isDirectory() ? without : host.standardProgramFiles64;
    }
}

void MainContentComponent::readProductFacts()
{
    productName = readEntryText ("metaData/productName.txt");

    if (productName.isEmpty())
        failStartupCheck ("missing productName", 2000);

    fullName = readEntryText ("metaData/FullName.txt");

    // FullName is optional, and the product name stands in for it.
    if (fullName.isEmpty())
        fullName = productName;

    productNameAdd = readEntryText ("metaData/productNameAdd.txt");

    if (productNameAdd.isEmpty())
        failStartupCheck ("missing productNameAdd", 2001);

    productVersion = readEntryText ("metaData/version.txt");

    if (productVersion.isEmpty())
        failStartupCheck ("missing version", 2002);

    setupLog << "username:'" << userName << "'\n"
             << "Version: " << productVersion << "\n"
             << "ProductName: " << productName << "\n"
             << "FullName: " << fullName << "\n"
             << "ProductNameAdd: " << productNameAdd << "\n";
}

void MainContentComponent::createTargets()
{
    // The rows are added in this order, which resized maps onto the grid: the first row on the
    // left, the second on the right, and so on.
    if (hasEntryWithPrefix ("ContentLibrary"))
        targets.add (new LibraryInstaller (this));

    if (hasEntryWithPrefix ("VST 32bit"))
        targets.add (new PlugLocationInstallerVST_32 (this));

    if (hasEntryWithPrefix ("VST 64bit"))
        targets.add (new PlugLocationInstallerVST_64 (this));

    if (hasEntryWithPrefix ("VST3 32bit"))
        targets.add (new PlugLocationInstallerVST3_32 (this));

    // The VST3 64-bit and AAX rows exist whatever the payload holds.
    targets.add (new PlugLocationInstallerVST3_64 (this));
    targets.add (new PlugLocationInstallerAAX_64 (this));

    for (auto* target : targets)
    {
        addAndMakeVisible (target);

        // On a 32-bit system the 64-bit rows stay visible but disabled.
        if (! host.operatingSystem64Bit && target->is64Bit())
            target->setEnabled (false);
    }
}

void MainContentComponent::loadLogo()
{
    // openEntryStream leaves deletion to the caller, so the unique_ptr owns the stream here.
    std::unique_ptr<juce::InputStream> stream (openEntryStream ("metaData/logo.svg"));

    if (stream != nullptr)
    {
        juce::MemoryOutputStream bytes (256);
        bytes.writeFromInputStream (*stream, -1);
        // createFromImageData gives null for bytes it cannot parse, which leads to the fallback
        // below.
        logo = juce::Drawable::createFromImageData (bytes.getData(), bytes.getDataSize());
    }

    if (logo == nullptr)
    {
        // The display name as white outline text stands in for a logo the payload lacks or that
        // cannot be decoded.
        juce::GlyphArrangement glyphs;
        // The glyphs are placed on a baseline 30 pixels down, at 30 pixels high.
        glyphs.addLineOfText (juce::Font (lookAndFeel->boldItalicTypeface).withHeight (30.0f), fullName, 0.0f, 30.0f);

        juce::Path outline;
        glyphs.createPath (outline);

        auto fallback = std::make_unique<juce::DrawablePath>();
        fallback->setPath (outline);
        fallback->setFill (juce::Colour (0xffffffff));
        logo = std::move (fallback);
    }

    // A logo that is present but cannot be decoded gets the fallback silently. Only a missing
    // entry fails the check, and that happens after the fallback exists, so paint still has
    // something to draw.
    if (stream == nullptr)
        failStartupCheck ("missing logo", 2004);
}

void MainContentComponent::failStartupCheck (const juce::String& message, int exitCode)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Something went wrong", message, "OK", nullptr);
    host.endProgram (exitCode);
}

void MainContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff001f36));

    g.setFont (juce::Font (16.0f, juce::Font::plain));
    g.setColour (juce::Colour (0x80ffffff));
    // For example, "Standard 1.4.2", centred in a fixed 800-pixel band below the logo.
    g.drawFittedText (productNameAdd + " " + productVersion, 0, 80, 800, 20, juce::Justification::centred, 1);

    if (logo != nullptr)
        logo->drawWithin (g, { 100.0f, 20.0f, 600.0f, 50.0f }, juce::RectanglePlacement::centred, 1.0f);
}

void MainContentComponent::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (agreementPage != nullptr)
        agreementPage->setBounds (0, juce::jmin (h, 100), w, h - juce::jmin (h, 100));

    cancelButton.setBounds (10, h - 90, w / 2 - 15, 80);
    installButton.setBounds (w / 2 + 5, h - 90, w / 2 - 15, 80);
    uninstallButton.setBounds (w - 100, 80, 90, 20);

    // The rows fit three per column between the 110-pixel header and the button strip; a height of
    // 600 gives 133 pixels per row, 123 of them used.
    const auto rowHeight = (h - 200) / 3;

    for (int i = 0; i < targets.size(); ++i)
        targets[i]->setBounds (i % 2 == 0 ? 10 : w / 2 + 5, 110 + (i / 2) * rowHeight, w / 2 - 15, rowHeight - 10);

    progressPanel.setSize (400, 100);
    progressPanel.setCentrePosition (w / 2, h / 2);
}
