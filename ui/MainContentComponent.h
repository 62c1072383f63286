#pragma once

#include "app/MyLookAndFeel.h"
#include "engine/DriveSpace.h"
#include "payload/HostEnvironment.h"
#include "payload/PayloadChunks.h"
#include "payload/PayloadDirectory.h"
#include "settings/KestrinProperties.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The content of the main window and the owner of everything the installer shows and does: the
    payload, the product and host facts, the settings store, the install targets, the pages, the
    buttons and the setup log.

    The wizard's own classes are nested here (the agreement page, the install targets with their
    rows, the progress panel) and reach the hub through their owner pointer and the public members
    below, never its private fields. The class is defined across several files, one a subsystem;
    each group below names the file that defines it.
*/
class MainContentComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    //==============================================================================
    // Construction, layout and painting (ui/MainContentComponent.cpp)

    MainContentComponent (const juce::String& commandLine, MyLookAndFeel* lookAndFeel,
                          const HostEnvironment& host, const PayloadChunks& payload);
    ~MainContentComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    // The wizard's classes

    class LicenseScreen;             // ui/LicenseScreen.h
    class PluginLocationInstaller;   // targets/PluginLocationInstaller.h

    // The panel that shows how far long work has got: a bar, the percentage and one status line
    // (painted in ui/ProgressComponent.cpp).
    class ProgressComponent : public juce::Component
    {
    public:
        ProgressComponent() = default;
        ~ProgressComponent() override = default;

        void paint (juce::Graphics&) override;

        float progress = 1.0f;
        juce::String statusText;
    };

    //==============================================================================
    // Facts and parts the wizard's classes read

    const HostEnvironment& getHost() const noexcept { return host; }
    const juce::File& getProgramFilesFolder() const noexcept { return programFilesFolder; }
    const juce::File& getProgramFiles64Folder() const noexcept { return programFiles64Folder; }
    const juce::String& getProductName() const noexcept { return productName; }
    const juce::String& getFullName() const noexcept { return fullName; }
    const juce::Drawable* getLogo() const noexcept { return logo.get(); }
    KestrinProperties& getSettings() noexcept { return settings; }
    juce::ComponentAnimator& getAnimator() noexcept { return animator; }
    LicenseScreen* getAgreementPage() const noexcept { return agreementPage.get(); }
    const ProgressComponent& getProgressPanel() const noexcept { return progressPanel; }
    const juce::OwnedArray<PluginLocationInstaller>& getTargets() const noexcept { return targets; }

    //==============================================================================
    // Progress and status (ui/ProgressComponent.cpp)

    // Long work on the message thread reports through these; both keep the window alive by running
    // the event loop for 50 ms after a visible change. showStatus also appends a line to the log.
    void setProgress (float fraction);
    void showStatus (const juce::String& text);

    // The time spent so far inside those 50 ms pumps, which the benchmarks leave out of a run.
    double getMillisecondsInPumps() const noexcept { return millisecondsInPumps; }

    //==============================================================================
    // Payload operations (payload/PayloadOperations.cpp)

    // Opening by name ignores case and takes the first match; the prefix tests respect case. The
    // caller deletes the stream.
    juce::InputStream* openEntryStream (const juce::String& name) const;
    juce::String readEntryText (const juce::String& name) const;
    bool hasEntryWithPrefix (const juce::String& prefix) const;
    juce::uint64 measureEntriesWithPrefix (const juce::String& prefix) const;

    // The payload's entry names in directory order.
    juce::StringArray getEntryNames() const;

    // The first entry whose name equals name ignoring case, or -1.
    int findEntryIndex (const juce::String& name) const;

    // The unpacked size the archive records for an entry.
    juce::int64 getEntrySize (int index) const;

    // Reads an entry whole and checks it against the size and checksum the archive recorded; false
    // when there is no such entry or its bytes are damaged.
    bool readVerifiedEntry (const juce::String& name, juce::MemoryBlock& data) const;

    enum class EntryCopy
    {
        copied,
        damaged,
        writeFailed
    };

    // Streams an entry through inflate into out, block by block, with a running checksum that is
    // compared with what the archive recorded once the entry has been read to its end.
    EntryCopy copyVerifiedEntry (int index, juce::OutputStream& out) const;

    // Writes an entry into file (created, or emptied first). copied means the file holds exactly the
    // entry's checked bytes; writeFailed, that they did not all reach the disk.
    EntryCopy writeEntryToFile (int index, const juce::File& file, bool syncToDisk) const;

    //==============================================================================
    // Unpacking a folder item (engine/ExtractFolderEntries.cpp)

    struct Unpacked
    {
        juce::String error;     // what could not be created; empty on success
        bool damaged = false;   // an entry's bytes were not what the archive recorded (already reported)
    };

    // Unpacks every entry below the archive prefix into the destination folder, in directory order,
    // stopping at the first failure. Nothing is written where the destination's real location does
    // not reach, whatever links lie on the way. With syncToDisk every file is flushed to the disk
    // before the next one is written.
    Unpacked extractFolderEntries (const juce::String& prefix, const juce::File& destination, bool syncToDisk = false);

    //==============================================================================
    // The plan (engine/InstallPlan.cpp)

    // What a run would do: folders to create, files to create, files to replace (to remove when
    // uninstalling), and, when measuring, the space each volume needs and offers.
    DriveSpaceMap computeInstallPlan (juce::Array<juce::File>& directoriesToCreate, juce::Array<juce::File>& filesToCreate,
                                      juce::Array<juce::File>& filesToReplace, bool measureSpace);

    //==============================================================================
    // Page flow and commands (ui/PageFlow.cpp)

    void buttonClicked (juce::Button*) override;
    void handleCommandMessage (int commandId) override;

    // The user asked to quit (Cancel, the window's close button, the system, a termination signal):
    // at once, or, while a run changes files, when that run has ended. A box that merely waits for
    // an answer never holds the quit back, so the system's log-off question is never refused then.
    void requestQuit();

    // Ends the program with an exit code once the event loop has seen the request; work that would
    // wait on the event loop (a search window) must not start after this.
    void endProgram (int exitCode);

    // True once the quit has been asked for: nothing new (a plan, a search, a run) may start.
    bool isProgramEnding() const noexcept { return programEnding; }

    // Megabytes of 1,000,000 bytes, rounded up for positive counts and toward zero otherwise.
    static juce::int64 megabytes (juce::int64 bytes);

    // "1.50 GB" from 1000 MB on, otherwise "999 MB".
    static juce::String formatMegabytes (juce::int64 megabytes);

    // Every file's full path followed by a line break.
    static juce::String joinLines (const juce::Array<juce::File>& files);

    //==============================================================================
    // Setup log and system report (ui/SetupLog.cpp)

    void mouseDown (const juce::MouseEvent&) override;

    // The report about the machine that opens the setup log, lines ending in the separator.
    static juce::String systemReport (const juce::String& separator);

    const juce::String& getSetupLog() const noexcept { return setupLog; }
    juce::String getLogText() const { return logEditor.getText(); }
    bool isLogWindowVisible() const { return logWindow.isVisible(); }

private:
    //==============================================================================
    // Members, in the order they are built (and the reverse order they go)

    HostEnvironment host;

    juce::File programFilesFolder;
    juce::File programFiles64Folder;
    juce::String productName;
    juce::String fullName;
    ProgressComponent progressPanel;
    juce::String setupLog;
    juce::MemoryOutputStream payloadData { 0 };
    std::unique_ptr<juce::ZipFile> payloadZip;
    PayloadDirectory payloadDirectory;
    juce::String commandLine;
    juce::String userName;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton installButton { "Install Now!" };
    juce::TextButton uninstallButton { "Uninstall" };

    // The log window's close button hides it, so the log can be opened again with the same gesture.
    struct SetupLogWindow : juce::DocumentWindow
    {
        SetupLogWindow() : DocumentWindow ("Setup Log", juce::Colour (0xff000000), DocumentWindow::allButtons, true) {}
        void closeButtonPressed() override { setVisible (false); }
    };

    SetupLogWindow logWindow;
    juce::TextEditor logEditor;
    juce::String productNameAdd;
    juce::String productVersion;
    juce::String agreementText;
    std::unique_ptr<juce::Drawable> logo;
    std::unique_ptr<LicenseScreen> agreementPage;
    juce::OwnedArray<PluginLocationInstaller> targets;
    KestrinProperties settings;
    MyLookAndFeel* lookAndFeel;
    juce::ComponentAnimator animator;

    //==============================================================================
    // Start-up (ui/MainContentComponent.cpp, the payload's in payload/PayloadOperations.cpp)

    void findProgramFilesFolders();
    void openPayload (const PayloadChunks& payload);
    void readProductFacts();
    void createTargets();
    void loadLogo();
    void failStartupCheck (const juce::String& message, int exitCode);

    //==============================================================================
    // Progress and status (ui/ProgressComponent.cpp)

    double millisecondsInPumps = 0.0;
    void pumpEventLoop();

    //==============================================================================
    // The plan (engine/InstallPlan.cpp)

    // Visits the targets this Windows can use, moving the progress panel; stops when visit says so.
    bool forEachUsableTarget (const std::function<bool (PluginLocationInstaller&)>& visit);

    //==============================================================================
    // Page flow (ui/PageFlow.cpp)

    // The guards. busy: long work pumps the event loop, so a click must not start more work inside
    // it. filesInProgress: a run is changing files; a quit asked for now waits for its end
    // (quitAfterWork) so that no file operation is cut in half. programEnding: the quit has been
    // asked for.
    bool programEnding = false;
    bool busy = false;
    bool filesInProgress = false;
    bool quitAfterWork = false;
    bool preparationStarted = false;

    void afterPreparation();
    void installClicked();
    void uninstallClicked();
    // Runs install or uninstall over the targets; false when a target was cancelled.
    bool runTargets (bool install);
    void finishWork();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
