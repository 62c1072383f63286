#include "ui/MainContentComponent.h"

#include "engine/SafeFileWriter.h"
#include "targets/LibraryInstaller.h"
#include "targets/PlugLocationInstallerAAX_64.h"
#include "targets/PlugLocationInstallerVST3_32.h"
#include "targets/PlugLocationInstallerVST3_64.h"
#include "targets/PlugLocationInstallerVST_32.h"
#include "targets/PlugLocationInstallerVST_64.h"
#include "ui/LicenseScreen.h"

#include <zlib.h>

MainContentComponent::MainContentComponent (const juce::String& commandLineParameters, MyLookAndFeel* laf,
                                            const HostEnvironment& hostEnvironment, const PayloadChunks& payload)
    : host (hostEnvironment),
      commandLine (commandLineParameters),
      settings (hostEnvironment.allUsersDataFolder),
      lookAndFeel (laf)
{
    userName = host.logonName;

    cancelButton.addListener (this);
    installButton.addListener (this);
    uninstallButton.addListener (this);

    addAndMakeVisible (cancelButton);
    addAndMakeVisible (installButton);
    addChildComponent (uninstallButton);
    uninstallButton.setEnabled (false);

    logEditor.setMultiLine (true, true);
    logEditor.setFont (juce::Font (12.0f, juce::Font::plain));
    logWindow.setBounds (100, 100, 400, 400);
    logWindow.setContentNonOwned (&logEditor, false);
    logWindow.setResizable (true, true);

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
    logWindow.clearContentComponent();
}

void MainContentComponent::findProgramFilesFolders()
{
    programFilesFolder = host.programFiles;

    if (! host.operatingSystem64Bit)
        return;

    const auto path = programFilesFolder.getFullPathName();

    if (path.contains ("(x86)"))
    {
        const juce::File without (path.replace (" (x86)", "", true));
        programFiles64Folder = without.isDirectory() ? without : host.standardProgramFiles64;
    }
}

void MainContentComponent::openPayload (const PayloadChunks& payload)
{
    // The build lays the chunks out back to back, so the archive can be read where the executable
    // carries it; only chunks that lie apart are assembled into a block of their own.
    const void* archive = payload.contiguousData();
    const auto size = payload.getTotalSize();

    if (archive == nullptr)
    {
        // Reserving the whole block first keeps the growing stream from holding two copies at once.
        payloadData.preallocate (size);
        payload.writeTo (payloadData);
        archive = payloadData.getData();
    }

    payloadZip = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (archive, size, false), true);
    payloadDirectory = PayloadDirectory (archive, size);

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        setupLog << payloadZip->getEntry (i)->filename << "\n";
}

void MainContentComponent::readProductFacts()
{
    productName = readEntryText ("metaData/productName.txt");

    if (productName.isEmpty())
        failStartupCheck ("missing productName", 2000);

    fullName = readEntryText ("metaData/FullName.txt");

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
    if (hasEntryWithPrefix ("ContentLibrary"))
        targets.add (new LibraryInstaller (this));

    if (hasEntryWithPrefix ("VST 32bit"))
        targets.add (new PlugLocationInstallerVST_32 (this));

    if (hasEntryWithPrefix ("VST 64bit"))
        targets.add (new PlugLocationInstallerVST_64 (this));

    if (hasEntryWithPrefix ("VST3 32bit"))
        targets.add (new PlugLocationInstallerVST3_32 (this));

    targets.add (new PlugLocationInstallerVST3_64 (this));
    targets.add (new PlugLocationInstallerAAX_64 (this));

    for (auto* target : targets)
    {
        addAndMakeVisible (target);

        if (! host.operatingSystem64Bit && target->is64Bit())
            target->setEnabled (false);
    }
}

void MainContentComponent::loadLogo()
{
    std::unique_ptr<juce::InputStream> stream (openEntryStream ("metaData/logo.svg"));

    if (stream != nullptr)
    {
        juce::MemoryOutputStream bytes (256);
        bytes.writeFromInputStream (*stream, -1);
        logo = juce::Drawable::createFromImageData (bytes.getData(), bytes.getDataSize());
    }

    if (logo == nullptr)
    {
        // The display name as white outline text stands in for a logo the payload lacks or that
        // cannot be decoded.
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (lookAndFeel->boldItalicTypeface).withHeight (30.0f), fullName, 0.0f, 30.0f);

        juce::Path outline;
        glyphs.createPath (outline);

        auto fallback = std::make_unique<juce::DrawablePath>();
        fallback->setPath (outline);
        fallback->setFill (juce::Colour (0xffffffff));
        logo = std::move (fallback);
    }

    if (stream == nullptr)
        failStartupCheck ("missing logo", 2004);
}

void MainContentComponent::failStartupCheck (const juce::String& message, int exitCode)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, "Something went wrong", message, "OK", nullptr);
    host.endProgram (exitCode);
}

void MainContentComponent::endProgram (int exitCode)
{
    programEnding = true;
    host.endProgram (exitCode);
}

juce::StringArray MainContentComponent::getEntryNames() const
{
    juce::StringArray names;

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        names.add (payloadZip->getEntry (i)->filename);

    return names;
}

int MainContentComponent::findEntryIndex (const juce::String& name) const
{
    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        if (payloadZip->getEntry (i)->filename.equalsIgnoreCase (name))
            return i;

    return -1;
}

juce::int64 MainContentComponent::getEntrySize (int index) const
{
    const auto* entry = payloadZip->getEntry (index);
    return entry != nullptr ? entry->uncompressedSize : 0;
}

juce::InputStream* MainContentComponent::openEntryStream (const juce::String& name) const
{
    const auto index = findEntryIndex (name);
    return index >= 0 ? payloadZip->createStreamForEntry (index) : nullptr;
}

bool MainContentComponent::readVerifiedEntry (const juce::String& name, juce::MemoryBlock& data) const
{
    data.reset();
    const auto index = findEntryIndex (name);

    if (index < 0)
        return false;

    juce::MemoryOutputStream out (data, false);
    return copyVerifiedEntry (index, out) == EntryCopy::copied;
}

MainContentComponent::EntryCopy MainContentComponent::copyVerifiedEntry (int index, juce::OutputStream& out) const
{
    const auto& records = payloadDirectory.getRecords();
    const auto* entry = payloadZip->getEntry (index);

    // An entry the archive's directory does not vouch for cannot be checked, so it counts as damaged.
    if (entry == nullptr || records.size() != payloadZip->getNumEntries() || records.getReference (index).name != entry->filename)
        return EntryCopy::damaged;

    const auto& record = records.getReference (index);
    std::unique_ptr<juce::InputStream> in (payloadZip->createStreamForEntry (index));

    if (in == nullptr)
        return EntryCopy::damaged;

    // Blocks, not the whole entry: a sample of a gigabyte costs no buffer of a gigabyte.
    constexpr int blockSize = 1 << 16;
    juce::HeapBlock<char> block (blockSize);
    uLong crc = crc32 (0L, Z_NULL, 0);
    juce::int64 total = 0;
    bool writing = true;

    for (;;)
    {
        const auto n = in->read (block, blockSize);

        if (n <= 0)
            break;

        total += n;

        if (total > record.uncompressedSize)
            return EntryCopy::damaged;

        crc = crc32 (crc, reinterpret_cast<const Bytef*> (block.get()), (uInt) n);

        // After a failed write the entry is still read to its end: damage outranks a full disk.
        if (writing && ! out.write (block, (size_t) n))
            writing = false;
    }

    if (total != record.uncompressedSize || (juce::uint32) crc != record.crc32)
        return EntryCopy::damaged;

    return writing ? EntryCopy::copied : EntryCopy::writeFailed;
}

MainContentComponent::EntryCopy MainContentComponent::writeEntryToFile (int index, const juce::File& file, bool syncToDisk) const
{
    auto result = EntryCopy::copied;

    const auto outcome = SafeFileWriter::writeWhole (file, getEntrySize (index), syncToDisk,
                                                     [&] (juce::OutputStream& out)
    {
        result = copyVerifiedEntry (index, out);
        return result != EntryCopy::damaged;
    });

    if (outcome == SafeFileWriter::Outcome::sourceFailed)
        return EntryCopy::damaged;

    return outcome == SafeFileWriter::Outcome::written ? EntryCopy::copied : EntryCopy::writeFailed;
}

juce::String MainContentComponent::readEntryText (const juce::String& name) const
{
    std::unique_ptr<juce::InputStream> stream (openEntryStream (name));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

bool MainContentComponent::hasEntryWithPrefix (const juce::String& prefix) const
{
    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
        if (payloadZip->getEntry (i)->filename.startsWith (prefix))
            return true;

    return false;
}

juce::uint64 MainContentComponent::measureEntriesWithPrefix (const juce::String& prefix) const
{
    juce::uint64 total = 0;

    for (int i = 0; i < payloadZip->getNumEntries(); ++i)
    {
        const auto* entry = payloadZip->getEntry (i);

        // The sizes the archive records: what unpacking gives for an intact archive, without the
        // cost of unpacking (every entry is verified against them before it is written).
        if (entry->filename.startsWith (prefix) && ! entry->isSymbolicLink)
            total += (juce::uint64) entry->uncompressedSize;
    }

    return total;
}

void MainContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff001f36));

    g.setFont (juce::Font (16.0f, juce::Font::plain));
    g.setColour (juce::Colour (0x80ffffff));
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

    const auto rowHeight = (h - 200) / 3;

    for (int i = 0; i < targets.size(); ++i)
        targets[i]->setBounds (i % 2 == 0 ? 10 : w / 2 + 5, 110 + (i / 2) * rowHeight, w / 2 - 15, rowHeight - 10);

    progressPanel.setSize (400, 100);
    progressPanel.setCentrePosition (w / 2, h / 2);
}

void MainContentComponent::setProgress (float fraction)
{
    progressPanel.setVisible (fraction < 1.0f);
    progressPanel.progress = fraction;
    progressPanel.repaint();
    pumpEventLoop();
}

void MainContentComponent::showStatus (const juce::String& text)
{
    logEditor.setText (logEditor.getText() + text + "\n", false);
    logEditor.setCaretPosition (std::numeric_limits<int>::max());

    if (text != progressPanel.statusText)
    {
        progressPanel.statusText = text;
        progressPanel.repaint();
        pumpEventLoop();
    }
}

void MainContentComponent::pumpEventLoop()
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    millisecondsInPumps += juce::Time::getMillisecondCounterHiRes() - start;
}
